/*
 * Loads a model through Assimp and copies the result into ModelData. ReadWithImporter chooses the
 * post-processing steps, has Import run them, turns the imported scene to the engine's axes in
 * place, and then copies names and geometry out of it. The scene lives from Import to the final
 * release, so whatever is needed from it has to be copied in between.
 */
#include "scene3d/models/AssimpReader.h"

#include <assimp/cimport.h>
#include <assimp/config.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>

#include <algorithm>

#include "core/ErrorReport.h"
#include "scene3d/models/AssimpAxes.h"
#include "scene3d/models/AssimpHierarchy.h"
#include "scene3d/models/AssimpMesh.h"
#include "scene3d/models/ModelFileIO.h"

namespace orbix {
namespace {

constexpr std::size_t kMaxTextureNames = 30;

constexpr unsigned kCommonSteps =
    aiProcess_JoinIdenticalVertices | aiProcess_MakeLeftHanded | aiProcess_Triangulate |
    aiProcess_GenSmoothNormals | aiProcess_SplitLargeMeshes | aiProcess_LimitBoneWeights |
    aiProcess_ValidateDataStructure | aiProcess_ImproveCacheLocality | aiProcess_RemoveRedundantMaterials |
    aiProcess_SortByPType | aiProcess_FindDegenerates | aiProcess_FindInvalidData | aiProcess_GenUVCoords |
    aiProcess_TransformUVCoords | aiProcess_OptimizeMeshes | aiProcess_FlipUVs | aiProcess_SplitByBoneCount;
// Bakes the node transforms into the vertices, so the meshes can be taken straight from the
// scene's mesh list without walking the nodes. Assimp does not allow this step together with
// OptimizeGraph, hence two separate sets.
constexpr unsigned kFlattenedSteps = kCommonSteps | aiProcess_PreTransformVertices;
constexpr unsigned kHierarchySteps = kCommonSteps | aiProcess_OptimizeGraph;

bool ReportImportFailure(const std::string& fileName) {
    ReportError("Failed to load object \"" + fileName + "\" - " + aiGetErrorString());
    return false;
}

// Tools write Windows paths; the name is kept with forward slashes.
void ReadTextureNames(const aiScene& scene, ModelData& out) {
    for (unsigned m = 0; m < scene.mNumMaterials && out.textureNames.size() < kMaxTextureNames; ++m) {
        aiString path;
        // A material without a diffuse texture adds no entry, so positions here are not material
        // indices: if materials 0 and 2 have textures and 1 has none, material 2's name is entry
        // 1.
        if (scene.mMaterials[m]->GetTexture(aiTextureType_DIFFUSE, 0, &path) != AI_SUCCESS) continue;
        std::string name = path.C_Str();
        std::replace(name.begin(), name.end(), '\\', '/');
        out.textureNames.push_back(std::move(name));
    }
}

// Imports with the engine's file access and the point and line removal, all steps in one call:
// applying steps to an imported scene separately would release a scene a failed step has
// already released.
const aiScene* Import(const std::string& fileName, unsigned steps) {
    aiPropertyStore* properties = aiCreatePropertyStore();
    aiSetImportPropertyInteger(properties, AI_CONFIG_PP_SBP_REMOVE,
                               aiPrimitiveType_POINT | aiPrimitiveType_LINE);
    aiFileIO files = ModelFileIO();
    const aiScene* scene = aiImportFileExWithProperties(fileName.c_str(), steps, &files, properties);
    // Released before the result is looked at, so a failed import does not leak the store.
    aiReleasePropertyStore(properties);
    return scene;
}

} // namespace

bool ReadWithImporter(const std::string& fileName, bool withChildren, unsigned objectId, ModelData& out) {
    const aiScene* scene = Import(fileName, withChildren ? kHierarchySteps : kFlattenedSteps);
    if (!scene) return ReportImportFailure(fileName);
    // The scene is ours until released.
    AlignToEngineAxes(*const_cast<aiScene*>(scene), !withChildren);
    if (scene->mRootNode) out.name = scene->mRootNode->mName.C_Str();
    ReadTextureNames(*scene, out);
    if (withChildren) {
        ReadHierarchy(*scene, objectId, out);
    } else {
        for (unsigned m = 0; m < scene->mNumMeshes; ++m)
            out.meshes.push_back(ConvertMesh(*scene->mMeshes[m], nullptr, objectId));
    }
    // Has to stay last: the calls above read from the scene's own memory.
    aiReleaseImport(scene);
    return true;
}

} // namespace orbix
