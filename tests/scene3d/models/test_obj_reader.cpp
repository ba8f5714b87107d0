// Wavefront OBJ: mirrored into the engine's left-handed space, faces fanned, tokens shared,
// missing normals made, and every fault reported as a warning.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ModelFiles.h"
#include "scene3d/models/ModelReader.h"

namespace orbix::test {
namespace {

// Fixture for OBJ text given inline. Warnings are looked for in `reports.messages` and errors in
// `reports.errors`, and the tests check which of the two a fault lands in.
class ObjReader : public ::testing::Test {
  protected:
    // Writes the text to a file and reads it back. files.Write returns the path with its "raw:"
    // prefix, and the extension in `name` chooses the reader.
    bool Read(const std::string& text, float height = 0, const std::string& name = "model.obj") {
        return ReadModel(files.Write(name, text), height, false, model);
    }
    // at() throws when the read left no mesh, which fails the test instead of reading outside the
    // vector.
    const MeshData& Mesh() const { return model.meshes.at(0); }
    // A missing attribute gives an empty list, so a comparison with expected values fails without
    // a null pointer being followed.
    std::vector<float> Floats(const char* name) const {
        const VertexAttribData* attribute = Attribute(Mesh(), name);
        return attribute ? attribute->floats : std::vector<float>{};
    }

    ModelFiles files;
    ReportCapture reports;
    ModelData model;
};

TEST_F(ObjReader, FiveVertexFaceBecomesThreeTrianglesSharingItsFirstVertex) {
    ASSERT_TRUE(Read("v 0 0 0\nv 1 0 0\nv 2 1 0\nv 1 2 0\nv 0 1 0\nf 1 2 3 4 5\n"));
    EXPECT_EQ(Mesh().vertexCount, 5u);
    // A face of n corners gives n - 2 triangles, here 3. The file's corner order is kept;
    // mirroring Z is what turns counter-clockwise faces clockwise.
    EXPECT_EQ(Mesh().indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 0, 3, 4}));
}

TEST_F(ObjReader, RepeatedTokensShareTheirVertex) {
    const std::string face = "f 1/1/1 2/2/2 3/3/3\n";
    ASSERT_TRUE(Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\nvn 0 0 1\nvn 0 0 1\nvn 0 0 1\n" +
                     face + face));
    // Six corners name three different tokens, so the second face reuses vertices 0, 1 and 2.
    EXPECT_EQ(Mesh().vertexCount, 3u);
    EXPECT_EQ(Mesh().indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 1, 2}));
}

TEST_F(ObjReader, TokensDifferingInOneIndexAreSeparateVertices) {
    // Corner 1/2 shares its position with 1/1 but not its texture coordinate, so it becomes vertex
    // 3. 3/1 and 2/1 are found again as 2 and 1.
    ASSERT_TRUE(Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 1\nf 1/1 2/1 3/1\nf 1/2 3/1 2/1\n"));
    EXPECT_EQ(Mesh().vertexCount, 4u);
    EXPECT_EQ(Mesh().indices, (std::vector<std::uint32_t>{0, 1, 2, 3, 2, 1}));
}

TEST_F(ObjReader, MirrorsZFlipsVAndNormalisesNormals) {
    // Z 3 becomes -3, V 0.75 becomes 1 - 0.75 = 0.25, and the normal (0, 0, 2) is both mirrored
    // and brought to length 1. With two values in the vt line there is no second texture set.
    ASSERT_TRUE(Read("v 1 2 3\nv 4 5 6\nv 7 8 9\nvt 0.25 0.75\nvn 0 0 2\nf 1/1/1 2/1/1 3/1/1\n"));
    EXPECT_EQ(Floats("position"), (std::vector<float>{1, 2, -3, 4, 5, -6, 7, 8, -9}));
    EXPECT_EQ(Floats("uv"), (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(Floats("normal"), (std::vector<float>{0, 0, -1, 0, 0, -1, 0, 0, -1}));
    EXPECT_EQ(Attribute(Mesh(), "uv1"), nullptr);
}

TEST_F(ObjReader, SecondTextureSetFromTheThirdAndFourthValues) {
    // V of the second set is flipped like that of the first: 1 - 0.25 = 0.75.
    ASSERT_TRUE(Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0 0.5 0.25\nf 1/1 2/1 3/1\n"));
    EXPECT_EQ(Floats("uv1"), (std::vector<float>{0.5f, 0.75f, 0.5f, 0.75f, 0.5f, 0.75f}));
}

// A quad lying in the file's XZ plane, counter-clockwise seen from above, as tools write it.
const char* kFloorQuad = "v -1 0 1\nv 1 0 1\nv 1 0 -1\nv -1 0 -1\n";

TEST_F(ObjReader, MissingNormalsAreMadeFacingTheFaceFront) {
    ASSERT_TRUE(Read(std::string(kFloorQuad) + "f 1 2 3 4\n"));
    EXPECT_EQ(Mesh().indices.size(), 6u);
    EXPECT_EQ(Attribute(Mesh(), "uv"), nullptr) << "no texture coordinates are invented";
    std::vector<float> normals = Floats("normal");
    ASSERT_EQ(normals.size(), 12u);
    // In the file the edges (2,0,0) and (2,0,-2) have the cross product (0,4,0), which points up.
    // Mirrored, they are (2,0,0) and (2,0,2) with (0,-4,0), so normals made from mirrored
    // positions need the opposite order to point up here.
    for (size_t v = 0; v < 4; ++v) {
        EXPECT_NEAR(normals[3 * v], 0, 1e-6f);
        EXPECT_NEAR(normals[3 * v + 1], 1, 1e-6f) << "vertex " << v;
        EXPECT_NEAR(normals[3 * v + 2], 0, 1e-6f);
    }
}

TEST_F(ObjReader, TabsCarriageReturnsAndOtherLinesAreTolerated) {
    // The object, material and smoothing lines add nothing to the mesh. The carriage return must
    // not stick to the last index of the face, or that index would not be a number.
    ASSERT_TRUE(Read("# comment\r\no thing\r\nmtllib thing.mtl\r\nv\t0 0 0\r\nv 1 0 0 \r\nv 0 1 0\r\ns "
                     "off\r\nf 1 2 3\r\n"));
    EXPECT_EQ(Mesh().vertexCount, 3u);
    EXPECT_EQ(Mesh().indices.size(), 3u);
}

TEST_F(ObjReader, NumbersAFloatCannotHoldReadAsZero) {
    ASSERT_TRUE(Read("v 1e39 nan -inf\nv 1 0 0\nv 0 1 0\nf 1 2 3\n"));
    // 1e39 is above the largest float, about 3.4e38. A mirrored zero may be -0, which still
    // compares equal to 0. The ZMO reader refuses 1e39 instead.
    EXPECT_EQ(Floats("position"), (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
}

TEST_F(ObjReader, FacesWithFewerThanThreeTokensAreIgnored) {
    // Two corners make no triangle. The line is passed over without failing the read, so one face
    // with 3 indices remains.
    ASSERT_TRUE(Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2\nf 1 2 3\n"));
    EXPECT_EQ(Mesh().indices.size(), 3u);
}

TEST_F(ObjReader, HeightScalesOverTheYExtent) {
    // Y runs from -1 to 4, a span of 5, so height 10 gives a factor of 2 on all three axes. The
    // model is not moved to the ground: its lowest point goes from -1 to -2.
    ASSERT_TRUE(Read("v 0 -1 0\nv 1 4 0\nv 0 0 3\nf 1 2 3\n", 10));
    EXPECT_EQ(Floats("position"), (std::vector<float>{0, -2, 0, 2, 8, 0, 0, 0, -6}));
}

TEST_F(ObjReader, UpperCaseExtensionTakesTheObjReader) {
    ASSERT_TRUE(Read("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n", 0, "MODEL.OBJ"));
    EXPECT_EQ(Mesh().vertexCount, 3u);
    // An empty file brings out the OBJ reader's own message, which shows that an extension in
    // mixed case reaches it too.
    EXPECT_FALSE(Read("", 0, "EMPTY.Obj"));
    EXPECT_EQ(reports.messages.back(),
              "Failed to load object \"raw:" + files.Path("EMPTY.Obj") + "\", file contains no data");
}

// A faulty file and the warning it must give. `name` becomes part of the test's name, so it has to
// be unique and free of punctuation.
struct BrokenObj {
    const char* name;
    std::string text;
    std::string message; // after "Failed to load object "<file>", "
};

void PrintTo(const BrokenObj& c, std::ostream* os) {
    *os << c.name;
}

// Three positions, one texture coordinate and one normal, so the first index out of range is 4 for
// positions and 2 for the others. It has to stay above kBroken, because globals in one file are
// initialised in the order of their definition.
const std::string kTriangle = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvn 0 1 0\n";

// Indices start at 1, so 0 is out of range. Negative ones, which OBJ counts back from the latest
// entry, are refused here. The huge index does not fit into 64 bits and must not wrap round to a
// valid one.
const BrokenObj kBroken[] = {
    {"Empty", "", "file contains no data"},
    {"OnlyBlankLines", "\r\n  \n\n", "file contains no data"},
    {"BlankToken", kTriangle + "f 1 /1/1 3\n", "unexpected blank token in face list"},
    {"PositionIndexTooHigh", kTriangle + "f 1 2 4\n", "position index out of range"},
    {"PositionIndexZero", kTriangle + "f 0 1 2\n", "position index out of range"},
    {"NegativeIndex", kTriangle + "f -1 -2 -3\n", "position index out of range"},
    {"PositionIndexNotANumber", kTriangle + "f 1 2 x\n", "position index out of range"},
    {"TextureIndex", kTriangle + "f 1/1 2/2 3/1\n", "texture coordinate index out of range"},
    {"NormalIndex", kTriangle + "f 1//1 2//1 3//7\n", "normal index out of range"},
    {"NoFaces", kTriangle, "no polygon data found"},
    {"NoPositions", "vt 0 0\nf 1 2 3\n", "no vertex position data found"},
    {"HugeIndex", kTriangle + "f 1 2 99999999999999999999\n", "position index out of range"},
};

class BrokenObjFiles : public ObjReader, public ::testing::WithParamInterface<BrokenObj> {};

TEST_P(BrokenObjFiles, WarnAndLeaveNoMeshes) {
    const BrokenObj& c = GetParam();
    EXPECT_FALSE(Read(c.text));
    EXPECT_TRUE(model.meshes.empty());
    EXPECT_TRUE(reports.errors.empty()) << "the OBJ reader warns, it does not raise errors";
    // One message even where all three corners are bad, as in "NegativeIndex": the first fault
    // ends the read.
    ASSERT_EQ(reports.messages.size(), 1u);
    EXPECT_EQ(reports.messages[0],
              "Failed to load object \"raw:" + files.Path("model.obj") + "\", " + c.message);
}

INSTANTIATE_TEST_SUITE_P(Obj, BrokenObjFiles, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ObjReader, MissingFileIsAWarning) {
    // A missing OBJ file gives a warning, while the ZMO reader reports an error for the same case.
    EXPECT_FALSE(ReadModel("raw:" + files.Path("absent.obj"), 0, false, model));
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(reports.messages.back(),
              "Failed to load object \"raw:" + files.Path("absent.obj") + "\", file not found");
}

} // namespace
} // namespace orbix::test
