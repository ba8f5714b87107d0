/*
 * Gives a test its own temporary folder, removed with its contents when the object goes away, and
 * offers helpers to inspect a loaded model.
 */
#include "ModelFiles.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace orbix::test {

ModelFiles::ModelFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "orbix-models-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so afterwards the pattern holds the real folder
    // name.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    folder_ = pattern;
}

ModelFiles::~ModelFiles() {
    std::error_code ignored;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(folder_, ignored);
}

std::string ModelFiles::Write(const std::string& name, const std::string& contents) const {
    std::ofstream out(Path(name), std::ios::binary);
    out << contents;
    return "raw:" + Path(name);
}

Extents MeshExtents(const ModelData& model) {
    Extents e;
    for (const MeshData& mesh : model.meshes) {
        const VertexAttribData* position = Attribute(mesh, "position");
        if (!position) continue;
        // Steps by the attribute's component count and stops when fewer than three floats remain.
        for (size_t i = 0; i + 3 <= position->floats.size(); i += position->components)
            for (int axis = 0; axis < 3; ++axis) {
                e.min[axis] = std::min(e.min[axis], position->floats[i + axis]);
                e.max[axis] = std::max(e.max[axis], position->floats[i + axis]);
            }
    }
    return e;
}

const VertexAttribData* Attribute(const MeshData& mesh, const std::string& name) {
    for (const VertexAttribData& attribute : mesh.attributes)
        if (attribute.name == name) return &attribute;
    return nullptr;
}

} // namespace orbix::test
