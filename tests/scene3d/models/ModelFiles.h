#pragma once
// Writes small model files for a test into a fresh folder and reads them back with ReadModel.
#include <string>

#include "renderer/ReportCapture.h"
#include "scene3d/models/ModelData.h"

namespace orbix::test {

class ModelFiles {
  public:
    ModelFiles();
    ~ModelFiles();
    ModelFiles(const ModelFiles&) = delete;
    ModelFiles& operator=(const ModelFiles&) = delete;

    // Writes `contents` under the folder; returns the "raw:" path the engine reads it by.
    std::string Write(const std::string& name, const std::string& contents) const;
    std::string Path(const std::string& name) const { return folder_ + "/" + name; }
    const std::string& Folder() const { return folder_; }

  private:
    std::string folder_;
};

// Per-axis bounds over every mesh's positions.
struct Extents {
    float min[3] = {1e30f, 1e30f, 1e30f};
    float max[3] = {-1e30f, -1e30f, -1e30f};
    float Size(int axis) const { return max[axis] - min[axis]; }
};
Extents MeshExtents(const ModelData& model);

const VertexAttribData* Attribute(const MeshData& mesh, const std::string& name);

} // namespace orbix::test
