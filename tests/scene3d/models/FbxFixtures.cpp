/*
 * Builds box scenes in the importer library's structures, exports them as FBX and edits single
 * properties in the exported text. Arrays and objects are allocated with plain new because the
 * aiScene that receives them frees them. A binary file starts as ASCII at the same path and is
 * then overwritten, so SetFbxProperty applies only to a file exported as ASCII.
 */
#include "FbxFixtures.h"

#include <assimp/Exporter.hpp>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "FbxBinary.h"

namespace orbix::test {

// The caller owns the mesh until it is placed in a scene.
aiMesh* BoxMesh(const Box& box, const std::string& name) {
    auto* mesh = new aiMesh();
    mesh->mName = name;
    mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    mesh->mNumVertices = 8;
    mesh->mVertices = new aiVector3D[8];
    mesh->mTextureCoords[0] = new aiVector3D[8];
    mesh->mNumUVComponents[0] = 2;
    for (unsigned corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 of the corner number choose max over min on x, y and z. Corner 5 is
        // binary 101, so it lies at max x, min y, max z and has texture coordinates (1, 0).
        const unsigned bit[3] = {corner & 1, (corner >> 1) & 1, (corner >> 2) & 1};
        mesh->mVertices[corner] =
            aiVector3D(bit[0] ? box.max[0] : box.min[0], bit[1] ? box.max[1] : box.min[1],
                       bit[2] ? box.max[2] : box.min[2]);
        mesh->mTextureCoords[0][corner] =
            aiVector3D(static_cast<float>(bit[0]), static_cast<float>(bit[1]), 0);
    }
    // Counter-clockwise seen from outside, corners numbered by their x, y, z bits.
    static const unsigned kTriangles[12][3] = {{0, 2, 3}, {0, 3, 1}, {4, 5, 7}, {4, 7, 6},
                                               {0, 1, 5}, {0, 5, 4}, {2, 6, 7}, {2, 7, 3},
                                               {0, 4, 6}, {0, 6, 2}, {1, 3, 7}, {1, 7, 5}};
    mesh->mNumFaces = 12;
    mesh->mFaces = new aiFace[12];
    for (unsigned f = 0; f < 12; ++f) {
        mesh->mFaces[f].mNumIndices = 3;
        // Each face frees its own index array, so the arrays cannot be shared.
        mesh->mFaces[f].mIndices = new unsigned[3]{kTriangles[f][0], kTriangles[f][1], kTriangles[f][2]};
    }
    return mesh;
}

// Sets the scene's material array outright, so call it once per scene. A mesh's material index is
// a position in `textures`.
void AddMaterials(aiScene& scene, const std::vector<std::string>& textures) {
    scene.mNumMaterials = static_cast<unsigned>(textures.size());
    scene.mMaterials = new aiMaterial*[textures.size()];
    unsigned m = 0;
    for (const std::string& texture : textures) {
        auto* material = new aiMaterial();
        aiString name("material" + std::to_string(m));
        material->AddProperty(&name, AI_MATKEY_NAME);
        if (!texture.empty()) {
            aiString path(texture);
            material->AddProperty(&path, AI_MATKEY_TEXTURE_DIFFUSE(0));
        }
        scene.mMaterials[m++] = material;
    }
}

std::unique_ptr<aiScene> BoxScene(const Box& box, const std::string& texture) {
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode("box");
    scene->mRootNode->mNumMeshes = 1;
    scene->mRootNode->mMeshes = new unsigned[1]{0};
    scene->mNumMeshes = 1;
    scene->mMeshes = new aiMesh* [1] { BoxMesh(box, "box-mesh") };
    AddMaterials(*scene, {texture});
    return scene;
}

namespace {

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// The exporter's own binary files carry 64-bit offsets under a header its importer reads as
// 32-bit, so binary fixtures are re-encoded from its ASCII output instead.
void ExportScene(const aiScene& scene, FbxEncoding encoding, const std::string& path) {
    Assimp::Exporter exporter;
    // A failed assertion leaves only this function; the caller carries on.
    ASSERT_EQ(exporter.Export(&scene, "fbxa", path), aiReturn_SUCCESS) << exporter.GetErrorString();
    if (encoding == FbxEncoding::Ascii) return;
    // The text must be read completely before the next line truncates the same file.
    std::string binary = AsciiFbxToBinary(ReadText(path), encoding == FbxEncoding::Binary7400 ? 7400 : 7500);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << binary;
}

// The name goes into the regular expression as it stands, so it must not contain pattern
// characters.
void SetFbxProperty(const std::string& path, const std::string& property, const std::string& value) {
    std::string text = ReadText(path);
    // P: "Name", "type", "label", "", value
    std::regex line("(P: \"" + property + "\", \"[^\"]*\", \"[^\"]*\", \"[^\"]*\", )[^\\r\\n]*");
    std::smatch found;
    ASSERT_TRUE(std::regex_search(text, found, line)) << property << " not in " << path;
    // Keeps the captured start of the line and replaces the rest up to the line break: with value
    // "2", a line ending in `"", 1` then ends in `"", 2`. Only the first match changes.
    text = found.prefix().str() + found[1].str() + value + found.suffix().str();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace orbix::test
