// Broken and hostile model files through the whole reader: truncated, random, flipped bytes,
// huge counts and deep nesting. None may crash, hang or grow memory without bound; each either
// fails with a report or yields meshes whose every count is backed by data.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "FbxFixtures.h"
#include "ModelFiles.h"
#include "scene3d/models/ModelReader.h"

// A request the allocator cannot meet throws std::bad_alloc, which the importer catches, as
// in the game's build; the sanitizer would otherwise end the process instead.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1";
}

namespace orbix::test {
namespace {

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The importer library leaks parts of what it built when it gives up on a damaged file; that is
// its memory, not ours, and it is not counted against the readers here.
class ImporterLeaksIgnored {
  public:
#if defined(__SANITIZE_ADDRESS__)
    ImporterLeaksIgnored() {
        __lsan_disable();
    }
    ~ImporterLeaksIgnored() {
        __lsan_enable();
    }
#endif
};

long PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// Sanitizer shadow memory included; a reader that believed a declared count would go far past it.
constexpr long kMemoryCeilingMegabytes = 1024;

class HostileModels : public ::testing::Test {
  protected:
    void TearDown() override { EXPECT_LT(PeakResidentMegabytes(), kMemoryCeilingMegabytes); }

    // Reads the bytes as a model file of that extension and checks what comes back.
    void Check(const std::string& bytes, const std::string& extension, const std::string& label) {
        SCOPED_TRACE(label);
        const std::string path = files.Write("hostile." + extension, bytes);
        for (bool withChildren : {false, true}) {
            ModelData model;
            reports.errors.clear();
            bool read = false;
            {
                ImporterLeaksIgnored ignored;
                read = ReadModel(path, 0, withChildren, model);
            }
            if (!read) {
                EXPECT_TRUE(model.meshes.empty());
                EXPECT_FALSE(reports.errors.empty() && reports.messages.empty()) << "a failure is reported";
                continue;
            }
            for (const MeshData& mesh : model.meshes)
                ExpectBacked(mesh);
            for (const NodeData& node : model.nodes)
                for (int m : node.meshes)
                    ASSERT_LT(static_cast<size_t>(m), model.meshes.size());
        }
    }

    static void ExpectBacked(const MeshData& mesh) {
        for (const VertexAttribData& a : mesh.attributes) {
            size_t values = a.type == VertexAttribType::Float ? a.floats.size() : a.bytes.size();
            ASSERT_EQ(values, static_cast<size_t>(mesh.vertexCount) * a.components) << a.name;
        }
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::uint32_t index : mesh.indices)
            ASSERT_LT(index, mesh.vertexCount);
    }

    // Valid files of every reader to cut and damage.
    std::vector<std::pair<std::string, std::string>> Seeds() {
        std::vector<std::pair<std::string, std::string>> seeds = {
            {"zmo",
             "Object {\n Position { 1, 2, 3 }\n Mesh {\n  VertexCount { 3 }\n  IndexCount { 3 }\n"
             "  VertexAttrib { Name { \"position\" } Type { \"float\" } Components { 3 } Data { 0,0,0, "
             "1,0,0, 0,1,0 } }\n"
             "  VertexAttrib { Name { \"color\" } Type { \"ubyte\" } Components { 4 } Normalize { \"yes\" }\n"
             "                 Data { 1,2,3,4, 5,6,7,8, 9,10,11,12 } }\n  Indices { 0, 1, 2 }\n }\n}\n"},
            {"obj",
             "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nvt 0 0\nvt 1 1\nvn 0 0 1\nf 1/1/1 2/2/1 3/1/1 4/2/1\n"},
        };
        const Box box = {{-1, 0, 1}, {1, 4, 3}};
        for (FbxEncoding encoding : {FbxEncoding::Ascii, FbxEncoding::Binary7400, FbxEncoding::Binary7500}) {
            ExportScene(*BoxScene(box, "box.png"), encoding, files.Path("seed.fbx"));
            seeds.emplace_back("fbx", ReadBytes(files.Path("seed.fbx")));
        }
#ifdef ORBIX_MEDIA_DIR
        for (const char* model : {"coin-model.fbx", "pipe-model.fbx"})
            seeds.emplace_back("fbx", ReadBytes(std::string(ORBIX_MEDIA_DIR) + "/models/" + model));
#endif
        return seeds;
    }

    ModelFiles files;
    ReportCapture reports;
};

TEST_F(HostileModels, TruncatedFiles) {
    for (const auto& [extension, bytes] : Seeds()) {
        ASSERT_FALSE(bytes.empty());
        for (int step = 0; step < 24; ++step) {
            size_t cut = bytes.size() * step / 24;
            Check(bytes.substr(0, cut), extension, extension + " cut at " + std::to_string(cut));
        }
    }
}

TEST_F(HostileModels, FlippedBytes) {
    std::mt19937 random(1234);
    for (const auto& [extension, bytes] : Seeds()) {
        for (int variant = 0; variant < 24; ++variant) {
            std::string damaged = bytes;
            for (int flips = 0; flips < 1 + variant % 8; ++flips)
                damaged[random() % damaged.size()] = static_cast<char>(random());
            Check(damaged, extension, extension + " variant " + std::to_string(variant));
        }
    }
}

TEST_F(HostileModels, RandomBytesUnderEveryReader) {
    std::mt19937 random(99);
    for (const char* extension :
         {"zmo", "obj", "fbx", "FBX", "dae", "ply", "stl", "3ds", "x", "gltf", "glb", "off"}) {
        for (size_t size : {1u, 7u, 64u, 1000u, 20000u}) {
            std::string bytes(size, '\0');
            for (char& c : bytes)
                c = static_cast<char>(random());
            Check(bytes, extension, std::string(extension) + " of " + std::to_string(size) + " random bytes");
        }
    }
}

TEST_F(HostileModels, HugeDeclaredCounts) {
    const std::string mesh =
        " VertexAttrib { Name { \"position\" } Type { \"float\" } Components { 3 } Data { 0,0,0 } }\n";
    const std::pair<const char*, std::string> cases[] = {
        {"zmo", "Object { Mesh { VertexCount { 4294967295 } IndexCount { 4294967295 }\n" + mesh +
                    " Indices { 0 } } }"},
        {"zmo",
         "Object { Mesh { VertexCount { 1 } IndexCount { 3 }\n" + mesh + " Indices { 0, 0, 4294967295 } } }"},
        {"zmo", "Object { Mesh { VertexCount { 99999999999999999999 } } }"},
        {"zmo", "Object { Mesh { VertexCount { 1 } VertexAttrib { Components { 4294967295 } Type { \"float\" "
                "} Data { 1 } } } }"},
        {"obj", "v 0 0 0\nv 1e999 -1e999 nan\nv 0 1 0\nf 1 2 3\nf 1 2 4294967297\n"},
        {"obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0 0 0 0 0 0\nf 1 2 3 " + std::string(200000, '1') + "\n"},
        {"fbx",
         "; FBX 7.4.0 project file\nFBXHeaderExtension:  {\n\tFBXVersion: 7400\n}\nObjects:  {\n"
         "\tGeometry: 1, \"Geometry::\", \"Mesh\" {\n\t\tVertices: *4000000000 {\n\t\t\ta: 0,0,0\n\t\t}\n"
         "\t\tPolygonVertexIndex: *4000000000 {\n\t\t\ta: 0,1,-3\n\t\t}\n\t}\n}\n"},
    };
    for (const auto& [extension, text] : cases)
        Check(text, extension, text.substr(0, 80));
}

TEST_F(HostileModels, DeepNesting) {
    const int kDepth = 200000;
    std::string open;
    for (int i = 0; i < kDepth; ++i)
        open += "X { ";
    Check("Object { " + open, "zmo", "unclosed nesting");
    Check("Object { " + open + std::string(kDepth, '}') + " }", "zmo", "closed nesting");
    Check("Objects: { " + open, "fbx", "unclosed FBX nesting");
}

} // namespace
} // namespace orbix::test
