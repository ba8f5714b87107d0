/*
 * Turns a Mesh into an Assimp scene, exports it as ASCII FBX and then edits the written file so
 * that its time stamp is constant. WriteFbx builds a scene of one node, one mesh and one material,
 * and ToAssimpMesh fills the mesh. The edit has to come last, because it works on the finished
 * text. Errors are reported as exceptions.
 */
#include "ModelFile.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace orbix::mediagen {

namespace {
// The caller takes ownership of the result. Its arrays come from new[] because aiMesh releases
// them itself.
aiMesh* ToAssimpMesh(const Mesh& mesh, const std::string& name) {
    auto* out = new aiMesh();
    out->mName = name;
    out->mMaterialIndex = 0;
    out->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
    out->mNumVertices = static_cast<unsigned>(mesh.vertices.size());
    out->mVertices = new aiVector3D[out->mNumVertices];
    out->mNormals = new aiVector3D[out->mNumVertices];
    out->mTextureCoords[0] = new aiVector3D[out->mNumVertices];
    // Assimp stores texture coordinates as three floats; this marks the third as unused.
    out->mNumUVComponents[0] = 2;
    for (unsigned i = 0; i < out->mNumVertices; ++i) {
        const Vertex& v = mesh.vertices[i];
        out->mVertices[i] = {v.position.x, v.position.y, -v.position.z};
        out->mNormals[i] = {v.normal.x, v.normal.y, -v.normal.z};
        // The engine flips V on import, so store it flipped.
        out->mTextureCoords[0][i] = {v.u, 1.0f - v.v, 0};
    }
    out->mNumFaces = static_cast<unsigned>(mesh.indices.size() / 3);
    out->mFaces = new aiFace[out->mNumFaces];
    for (unsigned f = 0; f < out->mNumFaces; ++f) {
        aiFace& face = out->mFaces[f];
        face.mNumIndices = 3;
        face.mIndices = new unsigned[3];
        // Mirroring reverses the winding, so swap two corners to keep faces outward.
        face.mIndices[0] = mesh.indices[3 * f];
        face.mIndices[1] = mesh.indices[3 * f + 2];
        face.mIndices[2] = mesh.indices[3 * f + 1];
    }
    return out;
}
// The exporter stamps the file with the wall-clock time; pin it so every run writes the
// same bytes.
void PinCreationTime(const std::string& path) {
    // The inner scope closes the input before the same path is opened again for writing. Binary
    // mode on both sides keeps the line ends as they were.
    std::string text;
    {
        std::ifstream in(path, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t block = text.find("CreationTimeStamp:");
    // With no time stamp there is nothing to pin, and the file stays untouched.
    if (block == std::string::npos) return;
    size_t blockEnd = text.find('}', block);
    const std::pair<const char*, const char*> fields[] = {{"Year: ", "2000"}, {"Month: ", "1"},
                                                          {"Day: ", "1"},     {"Hour: ", "0"},
                                                          {"Minute: ", "0"},  {"Second: ", "0"}};
    for (const auto& [key, value] : fields) {
        size_t at = text.find(key, block);
        // Fields past the closing brace belong to something else in the file and must keep their
        // values.
        if (at == std::string::npos || at > blockEnd) continue;
        at += std::char_traits<char>::length(key);
        // The value is replaced up to the end of its line, so its length may change: an hour of 17
        // becomes 0 and the text shrinks by one character. That moves the brace, so blockEnd is
        // looked up again afterwards.
        size_t end = text.find_first_of("\r\n", at);
        text.replace(at, end - at, value);
        blockEnd = text.find('}', block);
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error("cannot rewrite " + path);
}
} // namespace

void WriteFbx(const std::string& path, const Mesh& mesh, const std::string& name,
              const std::string& textureName) {
    // The scene owns everything attached to it below and frees it on return or on an exception.
    // The pointer lists are therefore made with new[], even for one element.
    auto scene = std::make_unique<aiScene>();
    scene->mRootNode = new aiNode();
    scene->mRootNode->mName = name;
    scene->mRootNode->mNumMeshes = 1;
    scene->mRootNode->mMeshes = new unsigned[1]{0};
    scene->mNumMeshes = 1;
    scene->mMeshes = new aiMesh* [1] { ToAssimpMesh(mesh, name) };

    auto* material = new aiMaterial();
    aiString materialName(name + "-material");
    material->AddProperty(&materialName, AI_MATKEY_NAME);
    aiString texture(textureName);
    material->AddProperty(&texture, AI_MATKEY_TEXTURE_DIFFUSE(0));
    aiColor3D white(1, 1, 1);
    material->AddProperty(&white, 1, AI_MATKEY_COLOR_DIFFUSE);
    // The single material has index 0, which is what ToAssimpMesh stores in the mesh.
    scene->mNumMaterials = 1;
    scene->mMaterials = new aiMaterial* [1] { material };

    Assimp::Exporter exporter;
    // The format id "fbxa" selects ASCII FBX; PinCreationTime relies on this, since it searches
    // for readable field names.
    if (exporter.Export(scene.get(), "fbxa", path) != aiReturn_SUCCESS)
        throw std::runtime_error("cannot export " + path + ": " + exporter.GetErrorString());
    PinCreationTime(path);
}

} // namespace orbix::mediagen
