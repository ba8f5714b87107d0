// The engine's ".zmo" text format: a valid object read whole, every reported fault from a
// small broken file, and the cases a loader gets wrong most easily.
#include <gtest/gtest.h>

#include <string>

#include "ModelFiles.h"
#include "scene3d/models/ModelReader.h"

namespace orbix::test {
namespace {

// One mesh whose parts a test replaces; the defaults make a valid triangle.
struct ZmoMesh {
    // Counts and lists are kept as text, so a test can put in what an integer could not hold, such
    // as "1.5" or a negative vertex count.
    std::string vertexCount = "3";
    std::string indexCount = "3";
    // 3 vertices of 3 components need 9 floats. Y runs from -1 to 4, the span of 5 that the height
    // test relies on.
    std::string positionData = "0,-1,0, 1,4,0, 0,0,1";
    std::string indices = "0, 1, 2";

    // Builds the chunk with the counts ahead of the data they govern. A test that replaces one
    // part leaves the rest valid, so the fault it gets comes from that part.
    std::string Text() const {
        return "  Mesh {\n    VertexCount { " + vertexCount + " }\n    IndexCount { " + indexCount +
               " }\n    VertexAttrib {\n      Name { \"position\" }\n      Type { \"float\" }\n"
               "      Components { 3 }\n      Data { " +
               positionData + " }\n    }\n    Indices { " + indices + " }\n  }\n";
    }
};

// Adds the closing bracket itself, so the texts that have to end too early are written out in full
// instead.
std::string ZmoObject(const std::string& body) {
    return "Object {\n" + body + "}\n";
}

// Fixture for ZMO text given inline: the text is written to a file, read into `model`, and faults
// are looked for in `reports`.
class ZmoReader : public ::testing::Test {
  protected:
    // Height 0 leaves the sizes as the file gives them. The name returned by files.Write starts
    // with "raw:", which is why the expected reports quote that prefix.
    bool Read(const std::string& text, float height = 0) {
        return ReadModel(files.Write("model.zmo", text), height, false, model);
    }

    ModelFiles files;
    ReportCapture reports;
    ModelData model;
};

TEST_F(ZmoReader, ReadsPlacementAttributesAndIndicesWithCommentsAndQuotedNames) {
    const std::string text =
        "# made by hand\n"
        "Object {\n"
        "  Position { 1.5, -2, 3 }  # where the object sits\n"
        "  RotationQuat { 0.5,0.5,0.5,0.5 }\n"
        "  Mesh {\n"
        "    VertexCount { 3 }\n"
        "    IndexCount { 3 }\n"
        "    VertexAttrib { Name { \"posi tion\" } Type { \"FLOAT\" } Components { 3 } Data { 0,0,0, 1,0,0, "
        "0,1,0 } }\n"
        "    VertexAttrib { Name { \"color\" } Type { \"ubyte\" } Components { 4 } Normalize { \"yes\" }\n"
        "                   Data { 255,0,0,255, 0,255,0,255, 0,0,255,128 } }\n"
        "    Indices { 0, 2, 1 }\n"
        "  }\n"
        "}\n";
    ASSERT_TRUE(Read(text));
    EXPECT_TRUE(reports.errors.empty());
    // The placement is taken as written: Z stays 3, where the OBJ reader would mirror it.
    EXPECT_EQ(model.position, (std::array<float, 3>{1.5f, -2, 3}));
    EXPECT_EQ(model.rotation, (std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.5f}));
    ASSERT_EQ(model.meshes.size(), 1u);
    const MeshData& mesh = model.meshes[0];
    EXPECT_EQ(mesh.vertexCount, 3u);
    // The index order is kept as it stands in the file.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 2, 1}));
    const VertexAttribData* position = Attribute(mesh, "position");
    ASSERT_NE(position, nullptr) << "whitespace inside quotes is dropped";
    // The file says "FLOAT", so the type is matched without regard to case.
    EXPECT_EQ(position->type, VertexAttribType::Float);
    EXPECT_EQ(position->floats, (std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0}));
    const VertexAttribData* color = Attribute(mesh, "color");
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->type, VertexAttribType::UByte);
    EXPECT_EQ(color->components, 4);
    EXPECT_TRUE(color->normalize);
    // 3 vertices of 4 components make 12 bytes. The last one is 128, which would not fit into a
    // signed byte.
    EXPECT_EQ(color->bytes.size(), 12u);
    EXPECT_EQ(color->bytes[11], 128);
}

// A faulty file and the report it must give. `name` becomes part of the test's name, so it has to
// be unique and free of punctuation.
struct BrokenZmo {
    const char* name;
    std::string text;
    std::string message; // after "Failed to load object "<file>", "
};

void PrintTo(const BrokenZmo& c, std::ostream* os) {
    *os << c.name;
}

// Takes a pointer to the member to replace: With(&ZmoMesh::indices, "0, 1") gives a mesh that is
// valid but for an index list one short of its count.
ZmoMesh With(std::string ZmoMesh::*field, std::string value) {
    ZmoMesh mesh;
    mesh.*field = std::move(value);
    return mesh;
}

// Position takes 3 floats and RotationQuat 4, and the default mesh needs 9, so 10 are too many and
// 6 too few. The long chunk name has 33 characters and is quoted cut to 30. The vertex count of
// 4000000000 still fits an unsigned 32-bit number, so it is accepted as a value and the report is
// about the data that does not follow.
const BrokenZmo kBroken[] = {
    {"NoChunk", "# nothing but a comment\n", "no object data chunk found"},
    {"TooManyFloats", ZmoObject("Position { 1, 2, 3, 4 }\n"),
     "file format error, too many float values in float array \"Position\""},
    {"NotEnoughFloats", ZmoObject("RotationQuat { 1, 0, 0 }\n"),
     "file format error, not enough float values in float array \"RotationQuat\""},
    {"TooManyIndices", ZmoObject(With(&ZmoMesh::indices, "0, 1, 2, 0").Text()),
     "file format error, too many integer values in integer array \"Indices\""},
    {"NotEnoughIndices", ZmoObject(With(&ZmoMesh::indices, "0, 1").Text()),
     "file format error, not enough integer values in integer array \"Indices\""},
    {"TooMuchVertexData", ZmoObject(With(&ZmoMesh::positionData, "0,0,0, 1,0,0, 0,1,0, 5").Text()),
     "file format error, too many float values in float array \"VertexAttrib:Data\""},
    {"NotEnoughVertexData", ZmoObject(With(&ZmoMesh::positionData, "0,0,0, 1,0,0").Text()),
     "file format error, not enough float values in float array \"VertexAttrib:Data\""},
    {"UnexpectedCloseBracket", ZmoObject("Position }\n"),
     "file is incorrectly formatted, chunk name beginning \"Position\" contains an unexpected close bracket "
     "}"},
    {"NameTooLong", ZmoObject("ThisChunkNameIsFarTooLongToBeRead { 1 }\n"),
     "file is incorrectly formatted, chunk name beginning \"ThisChunkNameIsFarTooLongToBeR\" is too long "
     "(max 30)"},
    {"EndInChunkName", "Object {\n  Position", "unexpected end of file, perhaps a missing bracket?"},
    {"EndInChunkBody", "Object {\n  Position { 1, 2, 3 }\n",
     "unexpected end of file reached, possibly missing a closing bracket }"},
    {"EndInSkippedChunk", "Object {\n  Extra { a { b }\n",
     "unexpected end of file reached, possibly missing a closing bracket }"},
    // An index past the vertices would have the renderer read past the vertex data.
    {"IndexOutOfRange", ZmoObject(With(&ZmoMesh::indices, "0, 1, 3").Text()),
     "file format error, index 3 is out of range for a mesh of 3 vertices"},
    // A declared count is never trusted: the data must be there.
    {"HugeVertexCount", ZmoObject(With(&ZmoMesh::vertexCount, "4000000000").Text()),
     "file format error, not enough float values in float array \"VertexAttrib:Data\""},
    {"VerticesWithoutData", ZmoObject("Mesh { VertexCount { 5 } }\n"),
     "file format error, a mesh has 5 vertices but no vertex data"},
    {"PartialTriangle", ZmoObject([] {
         // The list holds the four values that the count asks for, and all are below 3. Neither
         // the length nor the range of the indices is at fault, which leaves the multiple-of-3
         // rule.
         ZmoMesh mesh;
         mesh.indexCount = "4";
         mesh.indices = "0, 1, 2, 0";
         return mesh.Text();
     }()),
     "file format error, index count 4 is not a multiple of 3"},
    {"NotANumber", ZmoObject("Position { 1, two, 3 }\n"),
     "file format error, \"two\" in \"Position\" is not a valid value"},
    {"BeyondFloatRange", ZmoObject("Position { 1e39, 0, 0 }\n"),
     "file format error, \"1e39\" in \"Position\" is not a valid value"},
    {"NegativeCount", ZmoObject(With(&ZmoMesh::vertexCount, "-3").Text()),
     "file format error, \"-3\" in \"VertexCount\" is not a valid value"},
    {"ByteOutOfRange",
     ZmoObject(
         "Mesh { VertexCount { 1 } VertexAttrib { Name { \"color\" } Type { \"ubyte\" } Components { 1 } "
         "Data { 256 } } }\n"),
     "file format error, \"256\" in \"VertexAttrib:Data\" is not a valid value"},
    {"FractionInIndices", ZmoObject(With(&ZmoMesh::indices, "0, 1.5, 2").Text()),
     "file format error, \"1.5\" in \"Indices\" is not a valid value"},
};

// Adds GetParam() to the ZMO fixture, so the one test below runs once for each entry of kBroken.
class BrokenZmoFiles : public ZmoReader, public ::testing::WithParamInterface<BrokenZmo> {};

TEST_P(BrokenZmoFiles, ReportTheFaultAndLeaveNoMeshes) {
    const BrokenZmo& c = GetParam();
    EXPECT_FALSE(Read(c.text));
    // Some faults come up late, such as an index out of range after the positions have been given.
    // The mesh read so far must not stay behind in the model.
    EXPECT_TRUE(model.meshes.empty());
    // back() on an empty list is undefined, so this has to stop the test. The last report is the
    // one compared, which leaves room for others before it.
    ASSERT_FALSE(reports.errors.empty());
    EXPECT_EQ(reports.errors.back(),
              "Failed to load object \"raw:" + files.Path("model.zmo") + "\", " + c.message);
}

INSTANTIATE_TEST_SUITE_P(Zmo, BrokenZmoFiles, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZmoReader, MissingFileIsReportedAsAnError) {
    // Unlike a missing OBJ file, which is a warning, this has to arrive as an error.
    EXPECT_FALSE(ReadModel("raw:" + files.Path("absent.zmo"), 0, false, model));
    EXPECT_EQ(reports.LastError(),
              "Failed to load object \"raw:" + files.Path("absent.zmo") + "\", file not found");
}

TEST_F(ZmoReader, FirstChunkOtherThanObjectGivesAnEmptyModelWithoutAMessage) {
    // The first chunk decides: with "Scene" there, the valid object after it is not read. The read
    // still returns true, so a caller cannot take true to mean that there are meshes.
    EXPECT_TRUE(Read("Scene { Mesh { VertexCount { 3 } } }\n" + ZmoObject(ZmoMesh().Text())));
    EXPECT_TRUE(model.meshes.empty());
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_TRUE(reports.messages.empty());
}

TEST_F(ZmoReader, VertexAttribOutsideAMeshIsSkippedWithANotice) {
    // The notice is captured among the errors although the read succeeds, so an error report alone
    // does not mean that the model was refused. The mesh after the stray chunk is still read.
    EXPECT_TRUE(Read(ZmoObject("VertexAttrib { Name { \"position\" } }\n" + ZmoMesh().Text())));
    EXPECT_EQ(reports.errors,
              std::vector<std::string>{"ZMO format has changed to require a Mesh tag around vertex data"});
    EXPECT_EQ(model.meshes.size(), 1u);
}

TEST_F(ZmoReader, UnknownChunksAreSkippedWithNestedAndQuotedBraces) {
    // The depth inside Extra goes 1, 2, 3 and is back at 1 once `b` and `a` are closed. If quoted
    // brackets counted, the first of them would end the chunk there and the rest would be read as
    // part of the object.
    EXPECT_TRUE(Read(ZmoObject("Extra { a { b { } } \"}}\" }\n" + ZmoMesh().Text())));
    EXPECT_TRUE(reports.errors.empty());
    EXPECT_EQ(model.meshes.size(), 1u);
}

TEST_F(ZmoReader, AttributesOfAnotherTypeOrComponentCountAreDropped) {
    // "a" is dropped for its type and "b" for its 5 components. Their data has to be passed over
    // cleanly, because the position attribute after them is still expected whole.
    const std::string text = ZmoObject(
        "Mesh { VertexCount { 1 }\n"
        "  VertexAttrib { Name { \"a\" } Type { \"double\" } Components { 1 } Data { 1 } }\n"
        "  VertexAttrib { Name { \"b\" } Type { \"float\" } Components { 5 } Data { } }\n"
        "  VertexAttrib { Name { \"position\" } Type { \"float\" } Components { 3 } Data { 1, 2, 3 } } }\n");
    ASSERT_TRUE(Read(text));
    ASSERT_EQ(model.meshes.size(), 1u);
    // Has to stop the test on failure, as the next line reads element 0.
    ASSERT_EQ(model.meshes[0].attributes.size(), 1u);
    EXPECT_EQ(model.meshes[0].attributes[0].name, "position");
}

TEST_F(ZmoReader, HeightScalesEveryMeshByTheFirstMeshsFactor) {
    ZmoMesh second;
    // Y spans 0..1 here, so a factor of its own would be 10. The first mesh's 10 / 5 = 2 is used
    // instead, which takes X 3 to 6 and Y 1 to 2 and keeps the meshes in proportion to each other.
    second.positionData = "0,0,0, 3,0,0, 0,1,0";
    ASSERT_TRUE(Read(ZmoObject(ZmoMesh().Text() + second.Text()), 10)); // first mesh spans Y -1..4
    ASSERT_EQ(model.meshes.size(), 2u);
    // Together the scaled meshes span Y -2..8. The exact comparison holds because multiplying by 2
    // loses nothing in floating point.
    EXPECT_EQ(MeshExtents(model).Size(1), 10.0f);
    EXPECT_EQ(Attribute(model.meshes[1], "position")->floats,
              (std::vector<float>{0, 0, 0, 6, 0, 0, 0, 2, 0}));
}

TEST_F(ZmoReader, UpperCaseExtensionTakesTheZmoReader) {
    ASSERT_TRUE(ReadModel(files.Write("MODEL.ZMO", ZmoObject(ZmoMesh().Text())), 0, false, model));
    EXPECT_EQ(model.meshes.size(), 1u);
    // The message about the missing object chunk is the ZMO reader's own, which shows that the
    // upper-case extension led to it.
    EXPECT_FALSE(ReadModel(files.Write("EMPTY.ZMO", ""), 0, false, model));
    EXPECT_EQ(reports.LastError(),
              "Failed to load object \"raw:" + files.Path("EMPTY.ZMO") + "\", no object data chunk found");
}

} // namespace
} // namespace orbix::test
