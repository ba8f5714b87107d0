// Every other format goes through the scene importer: FBX as other tools write it (binary and
// ASCII, metres or centimetres, Z up, Windows texture paths), failures with the importer's
// reason, and the file access through the engine's file layer.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>

#include "FbxFixtures.h"
#include "ModelFiles.h"
#include "platform/linux/files/FilePaths.h"
#include "scene3d/models/ModelReader.h"

namespace orbix::test {
namespace {

// In the file: 2 wide, 4 high, 2 deep, in front of the origin (+Z, right-handed).
const Box kBox = {{-1, 0, 1}, {1, 4, 3}};

// Fixture for the import tests. A test exports a scene to disk, may patch the written file, then
// reads it into `model`. gtest builds a new fixture for each test, so the model and the captured
// reports carry nothing over.
class Importer : public ::testing::Test {
  protected:
    // Exports the box in `format` and returns the file's path (not yet read).
    std::string WriteBox(FbxEncoding encoding, const std::string& name,
                         const std::string& texture = "box.png", const Box& box = kBox) {
        ExportScene(*BoxScene(box, texture), encoding, files.Path(name));
        return files.Path(name);
    }
    // With height 0 the model keeps the size that the file's unit gives it; another height
    // rescales it. "raw:" marks a full path, so the name is not looked up under the media folders.
    bool Read(const std::string& path, float height = 0) {
        return ReadModel("raw:" + path, height, false, model);
    }

    // The array references let a test pass braced lists. The tolerance is absolute, so a test on a
    // model scaled up a hundredfold passes a larger one.
    void ExpectExtents(const float (&min)[3], const float (&max)[3], float tolerance = 1e-4f) {
        Extents e = MeshExtents(model);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(e.min[axis], min[axis], tolerance) << "axis " << axis;
            EXPECT_NEAR(e.max[axis], max[axis], tolerance) << "axis " << axis;
        }
    }

    ModelFiles files;
    ReportCapture reports;
    ModelData model;
};

// Joins the fixture's helpers with GetParam(), so one test body runs for each encoding.
class FbxEncodings : public Importer, public ::testing::WithParamInterface<FbxEncoding> {};

TEST_P(FbxEncodings, LoadAtTheirSizeMirroredIntoTheEngineSpace) {
    ASSERT_TRUE(Read(WriteBox(GetParam(), "box.fbx")));
    EXPECT_TRUE(reports.errors.empty());
    ASSERT_EQ(model.meshes.size(), 1u);
    // Z is mirrored: the box lies behind the origin in the left-handed space.
    ExpectExtents({-1, 0, -3}, {1, 4, -1});
    EXPECT_EQ(model.textureNames, std::vector<std::string>{"box.png"});
    const MeshData& mesh = model.meshes[0];
    // Six faces of two triangles with three indices each: 6 * 2 * 3 = 36.
    EXPECT_EQ(mesh.indices.size(), 36u);
    // An index equal to vertexCount is already one past the last vertex.
    for (std::uint32_t index : mesh.indices)
        ASSERT_LT(index, mesh.vertexCount);
    ASSERT_NE(Attribute(mesh, "uv"), nullptr);
    const VertexAttribData* normal = Attribute(mesh, "normal");
    ASSERT_NE(normal, nullptr) << "normals are made when the file has none";
    // The floats are packed as x, y, z for one vertex after another, hence the step of three.
    for (size_t i = 0; i < normal->floats.size(); i += 3)
        EXPECT_NEAR(std::hypot(normal->floats[i], normal->floats[i + 1], normal->floats[i + 2]), 1.0f, 1e-5f);
}

// Picks the name by the enumerator's value, so the table has to keep the order of FbxEncoding.
// gtest makes the result part of the test's name, where it takes letters, digits and underscores
// and no duplicates.
std::string EncodingName(const ::testing::TestParamInfo<FbxEncoding>& info) {
    static const char* const kNames[] = {"Ascii", "Binary7400", "Binary7500"};
    return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Fbx, FbxEncodings,
                         ::testing::Values(FbxEncoding::Ascii, FbxEncoding::Binary7400,
                                           FbxEncoding::Binary7500),
                         EncodingName);

// The engine's unit is the centimetre, as in the game's own models.
TEST_F(Importer, FileInMetresIsScaledToCentimetres) {
    std::string path = WriteBox(FbxEncoding::Ascii, "metres.fbx");
    // Patched after the export and before the read. 100 centimetres to a unit turns the box's
    // width of 2 into 200 and its height of 4 into 400.
    SetFbxProperty(path, "UnitScaleFactor", "100");
    ASSERT_TRUE(Read(path));
    ExpectExtents({-100, 0, -300}, {100, 400, -100}, 1e-2f);
}

TEST_F(Importer, FileInCentimetresKeepsItsNumbers) {
    std::string path = WriteBox(FbxEncoding::Ascii, "centimetres.fbx");
    // One centimetre to a unit is a factor of 1, so the numbers change in nothing but the sign of
    // Z.
    SetFbxProperty(path, "UnitScaleFactor", "1");
    ASSERT_TRUE(Read(path));
    ExpectExtents({-1, 0, -3}, {1, 4, -1});
}

TEST_F(Importer, HeightOverridesTheUnit) {
    std::string path = WriteBox(FbxEncoding::Ascii, "metres.fbx");
    SetFbxProperty(path, "UnitScaleFactor", "100");
    // The box is 4 high and 10 is asked for, so the factor is 10 / 4 = 2.5: X 1 becomes 2.5 and Z
    // 3 becomes -7.5. The file's own factor of 100 must not be multiplied in as well.
    ASSERT_TRUE(Read(path, 10));
    ExpectExtents({-2.5f, 0, -7.5f}, {2.5f, 10, -2.5f});
}

// Z up, X right, -Y towards the viewer: the box's file Z becomes height, its file Y depth.
TEST_F(Importer, ZUpFileStandsUp) {
    std::string path = WriteBox(FbxEncoding::Ascii, "zup.fbx");
    SetFbxProperty(path, "UpAxis", "2");
    SetFbxProperty(path, "FrontAxis", "1");
    SetFbxProperty(path, "FrontAxisSign", "-1");
    ASSERT_TRUE(Read(path));
    // File Z 1..3 becomes Y 1..3. File Y 0..4 runs away from the viewer, which is Z 0..-4 in a
    // right-handed space, and the mirror into the left-handed one makes that 0..4.
    ExpectExtents({-1, 1, 0}, {1, 3, 4});
}

TEST_F(Importer, AxesThatWouldMirrorTheModelAreIgnored) {
    std::string path = WriteBox(FbxEncoding::Ascii, "mirror.fbx");
    // Flipping the sign of one axis alone changes the handedness of the whole set. The read still
    // succeeds and places the box as if the axes had not been touched.
    SetFbxProperty(path, "CoordAxisSign", "-1");
    ASSERT_TRUE(Read(path));
    ExpectExtents({-1, 0, -3}, {1, 4, -1});
}

TEST_F(Importer, TexturePathsKeepTheirCaseWithForwardSlashes) {
    // Backslashes turn into slashes, while the drive letter, the space and the capitals stay. Case
    // has to survive because file names on Linux are case-sensitive.
    ASSERT_TRUE(Read(WriteBox(FbxEncoding::Binary7400, "paths.fbx", "C:\\Art\\Textures\\Box Wood.PNG")));
    EXPECT_EQ(model.textureNames, std::vector<std::string>{"C:/Art/Textures/Box Wood.PNG"});
}

TEST_F(Importer, UpToThirtyTextureNamesInMaterialOrder) {
    // 32 boxes side by side, each with its own material; the second material has no texture.
    auto scene = std::make_unique<aiScene>();
    // One material goes without a texture, so 32 meshes offer 31 names, one more than the limit of
    // thirty.
    constexpr unsigned kMeshes = 32;
    // The scene owns what is hung on it: its destructor frees the node, the meshes and their
    // arrays. They have to come from new and must not be deleted here.
    scene->mRootNode = new aiNode("boxes");
    scene->mRootNode->mNumMeshes = kMeshes;
    scene->mRootNode->mMeshes = new unsigned[kMeshes];
    scene->mNumMeshes = kMeshes;
    scene->mMeshes = new aiMesh*[kMeshes];
    std::vector<std::string> textures;
    for (unsigned m = 0; m < kMeshes; ++m) {
        // The boxes are 1 wide and start 3 apart, so no two of them touch.
        const float x = 3.0f * m;
        scene->mMeshes[m] = BoxMesh({{x, 0, 0}, {x + 1, 1, 1}}, "box" + std::to_string(m));
        scene->mMeshes[m]->mMaterialIndex = m;
        scene->mRootNode->mMeshes[m] = m;
        // The empty name keeps its place in the list, so entry m stays in step with mMaterialIndex
        // m.
        textures.push_back(m == 1 ? "" : "t" + std::to_string(m) + ".png");
    }
    AddMaterials(*scene, textures);
    ExportScene(*scene, FbxEncoding::Binary7500, files.Path("materials.fbx"));
    ASSERT_TRUE(Read(files.Path("materials.fbx")));
    std::vector<std::string> expected = {"t0.png"};
    // t0 and t2 to t30 make 1 + 29 = 30 names. The material without a texture takes up no place,
    // and t31 falls off the end.
    for (unsigned m = 2; expected.size() < 30; ++m)
        expected.push_back("t" + std::to_string(m) + ".png");
    EXPECT_EQ(model.textureNames, expected);
}

TEST_F(Importer, OldFbxFailsWithTheImportersReason) {
    std::string path = files.Path("old.fbx");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read.
    std::ofstream(path) << "; FBX 6.1.0 project file\n"
                           "FBXHeaderExtension:  {\n\tFBXHeaderVersion: 1003\n\tFBXVersion: 6100\n}\n"
                           "Objects:  {\n}\n";
    EXPECT_FALSE(Read(path));
    EXPECT_TRUE(model.meshes.empty());
    ASSERT_EQ(reports.errors.size(), 1u);
    const std::string prefix = "Failed to load object \"raw:" + path + "\" - ";
    // rfind from position 0 can match at the start alone, so this tests for a prefix. The
    // importer's reason follows a dash, where the OBJ and ZMO reports use a comma.
    EXPECT_EQ(reports.errors[0].rfind(prefix, 0), 0u) << reports.errors[0];
    EXPECT_GT(reports.errors[0].size(), prefix.size()) << "the importer's reason follows";
}

TEST_F(Importer, MissingFileGivesOneReportWithTheImportersReason) {
    // Without "raw:" the name goes through the folder lookup, and the report quotes it as the
    // caller gave it.
    EXPECT_FALSE(ReadModel("models/absent-model.fbx", 0, false, model));
    ASSERT_EQ(reports.errors.size(), 1u) << "the file layer's probe stays quiet";
    EXPECT_EQ(reports.errors[0].rfind("Failed to load object \"models/absent-model.fbx\" - ", 0), 0u);
}

TEST_F(Importer, UpperCaseFbxExtensionTakesTheImporter) {
    ASSERT_TRUE(Read(WriteBox(FbxEncoding::Binary7400, "BOX.FBX")));
    EXPECT_EQ(model.meshes.size(), 1u);
}

TEST_F(Importer, RelativeNamesAreFoundInTheWriteFolderFirstThenTheReadFolder) {
    const std::string root = files.Folder();
    // The folders have to be set before ReadFolder() and WriteFolder() are used below.
    BuildFoldersFrom(root + "/game", root + "/data");
    // The path is joined by plain concatenation, so ReadFolder() has to end in a slash. The lookup
    // puts "media/" in front of the relative name "models/box.fbx".
    std::filesystem::create_directories(ReadFolder() + "media/models");
    WriteBox(FbxEncoding::Binary7400, "shipped.fbx");
    std::filesystem::rename(files.Path("shipped.fbx"), ReadFolder() + "media/models/box.fbx");
    ASSERT_TRUE(ReadModel("models/box.fbx", 0, false, model));
    ExpectExtents({-1, 0, -3}, {1, 4, -1});

    // Ten times the first box, so the extents tell which of the two files was read.
    const Box big = {{-10, 0, 10}, {10, 40, 30}};
    WriteBox(FbxEncoding::Binary7400, "written.fbx", "box.png", big);
    std::filesystem::create_directories(WriteFolder() + "media/models");
    std::filesystem::rename(files.Path("written.fbx"), WriteFolder() + "media/models/box.fbx");
    // The read folder still holds its own copy under this name, so getting the larger box proves
    // that the write folder is searched first. It also shows that the result of the earlier read
    // is not reused.
    ASSERT_TRUE(ReadModel("models/box.fbx", 0, false, model));
    ExpectExtents({-10, 0, -30}, {10, 40, -10});
}

} // namespace
} // namespace orbix::test
