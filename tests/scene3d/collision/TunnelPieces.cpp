/*
 * Flattens a model's indexed meshes into one corner list, in index order, which the tunnel tests
 * turn into a collision tree.
 */
#include "TunnelPieces.h"

#include <gtest/gtest.h>

#include "scene3d/models/ModelReader.h"

namespace orbix::test {

Corners TunnelPieceCorners(const std::string& file) {
    ModelData model;
    if (!ReadModel(std::string("raw:") + ORBIX_MEDIA_DIR + "/models/" + file, 0, false, model)) {
        ADD_FAILURE() << "cannot read " << file;
        return {};
    }
    Corners corners;
    for (const MeshData& mesh : model.meshes) {
        const VertexAttribData* position = nullptr;
        for (const VertexAttribData& a : mesh.attributes) {
            if (a.name == "position" && a.type == VertexAttribType::Float && a.components >= 3) position = &a;
        }
        // A mesh without float positions of three or more components adds no corners and raises no
        // failure.
        if (!position) continue;
        const int n = position->components;
        for (uint32_t index : mesh.indices) {
            // Vertices lie n floats apart: with n = 4, index 2 starts at float 8 and its fourth
            // component is ignored.
            const float* p = &position->floats[static_cast<size_t>(index) * n];
            corners.push_back(Vec3{p[0], p[1], p[2]} * kTunnelScale);
        }
    }
    return corners;
}

} // namespace orbix::test
