// Every model the game ships, read the way the game reads it: by its relative name through the
// read folder, with the extents and orientation the tunnel and the items rely on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>

#include "ModelFiles.h"
#include "platform/linux/files/FilePaths.h"
#include "scene3d/models/ModelReader.h"

namespace orbix::test {
namespace {

// Model units times this give world units: a piece 250 long in its file is 375 long in the game.
constexpr float kPipeScale = 1.5f; // the game's permanent scale on every tunnel piece

// Loaded once per file with the read folder at the generated media.
const ModelData& MediaModel(const std::string& file) {
    // References into a std::map stay valid when later files are added, so callers may hold on to
    // the result.
    static std::map<std::string, ModelData> cache;
    // The initialiser of a static runs once, so the folders are set on the first call and before
    // the first read below. The bool exists to give the lambda something to initialise.
    static const bool kFoldersBuilt = [] {
        const std::filesystem::path media(ORBIX_MEDIA_DIR);
        BuildFoldersFrom((media.parent_path() / "zindral").string(),
                         (std::filesystem::temp_directory_path() / "orbix-media-models").string());
        return true;
    }();
    (void)kFoldersBuilt;
    auto it = cache.find(file);
    if (it == cache.end()) {
        ModelData model;
        // ASSERT needs a function returning void, so a failed load is noted here and cached as it
        // is. Tests that go on to use the model therefore check its meshes for empty first.
        EXPECT_TRUE(ReadModel("models/" + file, 0, false, model)) << file;
        it = cache.emplace(file, std::move(model)).first;
    }
    return it->second;
}

// One shipped model and what the game expects of it. The limits apply to the longest side after
// `scale`: for 374 to 376 in the world, straight-pipe.fbx must measure between about 249.3 and
// 250.7 in its file.
struct MediaCase {
    const char* file;
    const char* texture;
    float scale;              // the game's permanent scale for it
    float minWorld, maxWorld; // largest extent in world units
};

// gtest finds this through the argument's namespace, so it has to stay beside MediaCase. Failures
// then show the file name instead of raw bytes.
void PrintTo(const MediaCase& c, std::ostream* os) {
    *os << c.file;
}

// The straight tunnel pieces may be off by one unit around multiples of 375 (1125 is three of
// them, 2250 is six), since a larger error would show where pieces meet. The items have wider
// ranges.
const MediaCase kModels[] = {
    {"pipe-model.fbx", "stone-cladding-texture.jpg", kPipeScale, 370, 520},
    {"straight-pipe.fbx", "stone-cladding-windows-texture.png", kPipeScale, 374, 376},
    {"roundabout-model.fbx", "stone-cladding-texture.jpg", kPipeScale, 1124, 1126},
    {"boss-room-large-2-model.fbx", "boss-texture.png", kPipeScale, 2249, 2251},
    {"blocker-model.fbx", "stone-cladding-texture.jpg", 0.8f, 150, 250},
    {"exit-blocker.fbx", "damagedwall-texture.jpg", 1, 150, 400},
    {"coin-model.fbx", "coin-texture.jpg", 1, 10, 25},
    {"gem-model.fbx", "gem-texture.png", 0.7f, 10, 25},
    {"heart-model.fbx", "heart-texture.png", 1, 10, 25},
    {"shield-model.fbx", "shield-texture.png", 1, 10, 25},
    {"weapon-model.fbx", "weapon-texture.jpg", 1, 10, 25},
    {"boss-drop-model.fbx", "boss-drop-texture.png", 1, 10, 30},
    {"mine-model.fbx", "weapon-texture.jpg", 1, 17, 24},
    {"enemy-ship1.fbx", "enemy-ship1-texture.jpg", 2.5f, 15, 40},
    {"wasp-hunter.fbx", "wasp-hunter-texture.jpg", 1, 80, 300},
};

class MediaModels : public ::testing::TestWithParam<MediaCase> {};

TEST_P(MediaModels, LoadWholeWithTheirTextureAndSize) {
    const MediaCase& c = GetParam();
    const ModelData& model = MediaModel(c.file);
    ASSERT_FALSE(model.meshes.empty()) << c.file;
    // Comparing the whole list also refuses an additional texture name.
    EXPECT_EQ(model.textureNames, std::vector<std::string>{c.texture});
    for (const MeshData& mesh : model.meshes) {
        ASSERT_GT(mesh.vertexCount, 0u);
        // Three indices make a triangle, so a remainder would mean an incomplete one.
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        for (std::uint32_t index : mesh.indices)
            ASSERT_LT(index, mesh.vertexCount);
        ASSERT_NE(Attribute(mesh, "uv"), nullptr);
        const VertexAttribData* normal = Attribute(mesh, "normal");
        ASSERT_NE(normal, nullptr);
        for (size_t i = 0; i < normal->floats.size(); i += 3)
            ASSERT_NEAR(std::hypot(normal->floats[i], normal->floats[i + 1], normal->floats[i + 2]), 1.0f,
                        1e-4f);
    }
    Extents e = MeshExtents(model);
    // The longest side counts whichever axis it lies on, so this checks size and not orientation.
    float largest = std::max({e.Size(0), e.Size(1), e.Size(2)}) * c.scale;
    EXPECT_GE(largest, c.minWorld);
    EXPECT_LE(largest, c.maxWorld);
}

INSTANTIATE_TEST_SUITE_P(Game, MediaModels, ::testing::ValuesIn(kModels), [](const auto& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    // gtest takes letters, digits and underscores in a name, so "enemy-ship1.fbx" becomes
    // "enemy_ship1". The cast is needed because isalnum is undefined for negative char values.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return name;
});

// Bounds of the vertices in one plane, in world units. They start inverted, so the first vertex
// sets both ends. With no vertices the middle works out as (1e30 - 1e30) / 2 = 0, which looks like
// a centred ring, so `vertices` has to be checked before Centre() is used.
struct Ring {
    size_t vertices = 0;
    float min[3] = {1e30f, 1e30f, 1e30f}, max[3] = {-1e30f, -1e30f, -1e30f};
    // The middle of its bounds: seams repeat vertices, so an average would lean towards them.
    float Centre(int axis) const { return (min[axis] + max[axis]) / 2; }
};

// The vertices lying in the plane across `axis` at `planeWorld` (world units).
Ring RingAt(const ModelData& model, int axis, float planeWorld) {
    Ring ring;
    for (const MeshData& mesh : model.meshes) {
        const VertexAttribData* position = Attribute(mesh, "position");
        // The condition leaves out an incomplete triple at the end.
        for (size_t i = 0; i + 3 <= position->floats.size(); i += 3) {
            const float* p = &position->floats[i];
            // Compared after scaling, so 0.1 is in world units: for a plane at 375, file values
            // from about 249.93 to 250.07 count.
            if (std::abs(p[axis] * kPipeScale - planeWorld) > 0.1f) continue;
            ++ring.vertices;
            for (int k = 0; k < 3; ++k) {
                ring.min[k] = std::min(ring.min[k], p[k] * kPipeScale);
                ring.max[k] = std::max(ring.max[k], p[k] * kPipeScale);
            }
        }
    }
    return ring;
}

struct PipeCase {
    const char* file;
    float length; // along local -X from the entry at the origin
};

void PrintTo(const PipeCase& c, std::ostream* os) {
    *os << c.file;
}

class StraightPieces : public ::testing::TestWithParam<PipeCase> {};

// The extents show that nothing sticks out past either end, and the rings that both openings are
// centred on the X axis. Together they let pieces laid end to end line up.
TEST_P(StraightPieces, RunFromTheOriginAlongMinusX) {
    const PipeCase& c = GetParam();
    const ModelData& model = MediaModel(c.file);
    ASSERT_FALSE(model.meshes.empty());
    Extents e = MeshExtents(model);
    EXPECT_NEAR(e.max[0] * kPipeScale, 0, 0.1f);
    EXPECT_NEAR(e.min[0] * kPipeScale, -c.length, 0.1f);
    for (float plane : {0.0f, -c.length}) {
        Ring ring = RingAt(model, 0, plane);
        // This has to stop the test, because an empty ring would pass both centre checks below.
        ASSERT_GT(ring.vertices, 8u) << "opening at x " << plane;
        EXPECT_NEAR(ring.Centre(1), 0, 0.5f);
        EXPECT_NEAR(ring.Centre(2), 0, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Tunnel, StraightPieces,
                         ::testing::Values(PipeCase{"straight-pipe.fbx", 375},
                                           PipeCase{"roundabout-model.fbx", 1125},
                                           PipeCase{"boss-room-large-2-model.fbx", 2250}),
                         [](const auto& info) {
                             // The length serves as the name ("375", "1125", "2250"), so two
                             // pieces of equal length would clash.
                             return std::to_string(static_cast<int>(info.param.length));
                         });

TEST(CornerPiece, EntersAlongPlusZAndLeavesAlongPlusXAtTheNextLatticePoint) {
    const ModelData& model = MediaModel("pipe-model.fbx");
    ASSERT_FALSE(model.meshes.empty());
    Extents e = MeshExtents(model);
    EXPECT_NEAR(e.min[2] * kPipeScale, 0, 0.1f) << "nothing behind the entry";
    EXPECT_NEAR(e.max[0] * kPipeScale, 375, 0.1f) << "nothing past the exit";
    // The entry lies in the plane Z = 0 around X 0, the exit in the plane X = 375 around Z 375. A
    // corner thus turns the tunnel and moves it on by 375 along both axes.
    Ring entry = RingAt(model, 2, 0);
    ASSERT_GT(entry.vertices, 8u);
    EXPECT_NEAR(entry.Centre(0), 0, 0.5f);
    EXPECT_NEAR(entry.Centre(1), 0, 0.5f);
    Ring exit = RingAt(model, 0, 375);
    ASSERT_GT(exit.vertices, 8u);
    EXPECT_NEAR(exit.Centre(1), 0, 0.5f);
    EXPECT_NEAR(exit.Centre(2), 375, 0.5f);
}

TEST(MediaHeights, HeightRescalesAGeneratedModel) {
    MediaModel("coin-model.fbx"); // builds the folders
    // A model of its own, so the rescaled copy does not end up in the cache that other tests read.
    ModelData model;
    ASSERT_TRUE(ReadModel("models/coin-model.fbx", 50, false, model));
    EXPECT_NEAR(MeshExtents(model).Size(1), 50, 1e-3f);
}

} // namespace
} // namespace orbix::test
