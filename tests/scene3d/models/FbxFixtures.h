#pragma once
// Small model files made by the importer library's own exporter, the way other tools write
// them: right-handed, +Y up unless a test edits the header.
#include <memory>
#include <string>
#include <vector>

#include <assimp/scene.h>

namespace orbix::test {

struct Box {
    float min[3];
    float max[3];
};

// A box mesh (8 corners, 12 triangles, one texture channel) named `name`.
aiMesh* BoxMesh(const Box& box, const std::string& name);
// One material per entry of `textures`, each with that diffuse texture (none when empty).
void AddMaterials(aiScene& scene, const std::vector<std::string>& textures);
// A scene of one box on its root node, with one textured material.
std::unique_ptr<aiScene> BoxScene(const Box& box, const std::string& texture);

enum class FbxEncoding { Ascii, Binary7400, Binary7500 };

// Writes the scene as ASCII FBX 7.5, or that file re-encoded as binary FBX. Fails the calling
// test when the export fails.
void ExportScene(const aiScene& scene, FbxEncoding encoding, const std::string& path);

// Replaces the value of one "P:" property line of an ASCII FBX file.
void SetFbxProperty(const std::string& path, const std::string& property, const std::string& value);

} // namespace orbix::test
