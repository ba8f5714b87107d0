/*
 * Reads the axis and unit entries of a scene's metadata, combines them into one correction matrix
 * and applies it to the root node or to the mesh data itself. When no usable entry changes
 * anything, the scene is left untouched. The matrix is first built for right-handed space and
 * converted before it meets the left-handed scene.
 */
#include "scene3d/models/AssimpAxes.h"

#include <assimp/scene.h>

#include <cmath>
#include <cstring>
#include <optional>

namespace orbix {
namespace {

// Widens the four accepted number types to double, so callers need not know how an entry was
// stored. A missing table, key or value, or another type, gives none.
std::optional<double> MetaNumber(const aiMetadata* meta, const char* key) {
    if (!meta) return std::nullopt;
    const aiMetadataEntry* entry = nullptr;
    for (unsigned i = 0; i < meta->mNumProperties && !entry; ++i)
        if (std::strcmp(meta->mKeys[i].C_Str(), key) == 0) entry = &meta->mValues[i];
    if (!entry || !entry->mData) return std::nullopt;
    switch (entry->mType) {
    case AI_INT32:
        return *static_cast<const int32_t*>(entry->mData);
    case AI_UINT64:
        return static_cast<double>(*static_cast<const uint64_t*>(entry->mData));
    case AI_FLOAT:
        return *static_cast<const float*>(entry->mData);
    case AI_DOUBLE:
        return *static_cast<const double*>(entry->mData);
    default:
        return std::nullopt;
    }
}

// The unit vector along a stated axis; none for values that name no axis.
std::optional<aiVector3D> AxisVector(const aiMetadata* meta, const char* axisKey, const char* signKey) {
    std::optional<double> axis = MetaNumber(meta, axisKey), sign = MetaNumber(meta, signKey);
    // Checked before the cast below, because the axis value becomes an index into a
    // three-component vector. A NaN fails here too.
    if (!axis || !sign || (*axis != 0 && *axis != 1 && *axis != 2) || std::abs(*sign) != 1)
        return std::nullopt;
    aiVector3D v(0, 0, 0);
    v[static_cast<unsigned>(*axis)] = static_cast<ai_real>(*sign);
    return v;
}

// The correction in the file's right-handed space, or none.
std::optional<aiMatrix4x4> FileFix(const aiMetadata* meta) {
    aiMatrix4x4 fix;
    std::optional<aiVector3D> right = AxisVector(meta, "CoordAxis", "CoordAxisSign"),
                              up = AxisVector(meta, "UpAxis", "UpAxisSign"),
                              front = AxisVector(meta, "FrontAxis", "FrontAxisSign");
    // Only a proper rotation is applied: a set of axes that would mirror the model is ignored.
    if (right && up && front && std::abs((*right ^ *up) * *front - 1) < 1e-6f) {
        // The axes form the rows, so each new coordinate is the point's distance along one of
        // them. With right (1,0,0), up (0,0,1) and front (0,-1,0), the point (0,0,5) becomes
        // (0,5,0).
        fix = aiMatrix4x4(right->x, right->y, right->z, 0, up->x, up->y, up->z, 0, front->x, front->y,
                          front->z, 0, 0, 0, 0, 1);
    }
    std::optional<double> unit = MetaNumber(meta, "UnitScaleFactor");
    // The range also rules out zero and negative factors, which would flatten or mirror the model.
    if (unit && std::isfinite(*unit) && *unit > 1e-6 && *unit < 1e6) {
        aiMatrix4x4 scale;
        aiMatrix4x4::Scaling(aiVector3D(static_cast<ai_real>(*unit)), scale);
        fix = scale * fix;
    }
    if (fix.IsIdentity()) return std::nullopt;
    return fix;
}

void TransformDirections(aiVector3D* vectors, unsigned count, const aiMatrix3x3& rotation) {
    if (!vectors) return;
    for (unsigned i = 0; i < count; ++i)
        vectors[i] = rotation * vectors[i];
}

} // namespace

void AlignToEngineAxes(aiScene& scene, bool flattened) {
    if (!scene.mRootNode) return;
    std::optional<aiMatrix4x4> fileFix = FileFix(scene.mMetaData);
    if (!fileFix) return;
    // The same correction seen through the Z mirror that made the scene left-handed.
    aiMatrix4x4 mirror;
    // This mirror is its own inverse: the product below takes a point back to right-handed space,
    // corrects it there and mirrors it again.
    aiMatrix4x4::Scaling(aiVector3D(1, 1, -1), mirror);
    const aiMatrix4x4 fix = mirror * *fileFix * mirror;
    if (!flattened) {
        // Multiplied from the left, the correction acts after the root's own transform and so
        // reaches every node below it.
        scene.mRootNode->mTransformation = fix * scene.mRootNode->mTransformation;
        return;
    }
    // Directions turn without the unit scale.
    aiMatrix3x3 rotation(fix);
    // The unit scale is uniform, so the length of the first column holds for all three. Once it is
    // divided out a pure rotation remains, which suits normals as well as tangents.
    const ai_real length =
        std::sqrt(rotation.a1 * rotation.a1 + rotation.b1 * rotation.b1 + rotation.c1 * rotation.c1);
    for (unsigned row = 0; row < 3; ++row)
        for (unsigned column = 0; column < 3; ++column)
            rotation[row][column] /= length;
    for (unsigned m = 0; m < scene.mNumMeshes; ++m) {
        aiMesh& mesh = *scene.mMeshes[m];
        for (unsigned v = 0; v < mesh.mNumVertices; ++v)
            mesh.mVertices[v] = fix * mesh.mVertices[v];
        TransformDirections(mesh.mNormals, mesh.mNumVertices, rotation);
        TransformDirections(mesh.mTangents, mesh.mNumVertices, rotation);
        TransformDirections(mesh.mBitangents, mesh.mNumVertices, rotation);
    }
}

} // namespace orbix
