// The draw manager's sort and vertex arrays follow the number of sprites drawn: they grow at
// once, shrink some frames after a burst is gone, and stay put while the count is steady.
#include <gtest/gtest.h>

#include <vector>

#include "core/ErrorReport.h"
#include "graphics2d/Graphics2DFrame.h"
#include "graphics2d/SpriteDrawManager.h"
#include <orbix/Sprites.h>

namespace orbix::test {
namespace {

class SpriteManagerArrays : public ::testing::Test {
  protected:
    void TearDown() override { DeleteAllSprites(); }

    // Sprites without an image at the top-left corner: on screen, nothing to load.
    static std::vector<uint32_t> MakeSprites(int n, int depth = 10) {
        std::vector<uint32_t> ids(n);
        for (uint32_t& id : ids) {
            id = CreateSprite(0);
            SetSpriteDepth(id, depth);
        }
        return ids;
    }
    static void DrawFrames(int frames) {
        for (int i = 0; i < frames; ++i) {
            RenderGraphics2DBehind3D();
            RenderGraphics2DFront();
        }
    }
    static SpriteDrawManager& Manager() { return SpriteManager(); }
};

TEST_F(SpriteManagerArrays, GrowAtOnceAndShrinkAfterABurstIsDeleted) {
    std::vector<uint32_t> ids = MakeSprites(3000);
    DrawFrames(1);
    EXPECT_GE(Manager().SortCapacity(), 3000u);
    EXPECT_GE(Manager().VertexCapacity(), 3000u);
    for (size_t i = 100; i < ids.size(); ++i)
        DeleteSprite(ids[i]);

    // Not at once: a count that drops for a moment keeps its arrays.
    DrawFrames(20);
    EXPECT_GE(Manager().SortCapacity(), 3000u);
    EXPECT_GE(Manager().VertexCapacity(), 3000u);
    DrawFrames(100);
    EXPECT_GE(Manager().SortCapacity(), 100u);
    EXPECT_LE(Manager().SortCapacity(), 200u);
    EXPECT_GE(Manager().VertexCapacity(), 100u);
    EXPECT_LE(Manager().VertexCapacity(), 200u);

    // A new burst is taken at once, in the same frame.
    MakeSprites(2000);
    DrawFrames(1);
    EXPECT_GE(Manager().SortCapacity(), 2100u);
    EXPECT_GE(Manager().VertexCapacity(), 2100u);
}

TEST_F(SpriteManagerArrays, EveryEntryGoneStillReleasesTheArrays) {
    std::vector<uint32_t> ids = MakeSprites(2000);
    DrawFrames(1);
    for (uint32_t id : ids)
        DeleteSprite(id);
    DrawFrames(220);
    EXPECT_LE(Manager().SortCapacity(), 2u);
    EXPECT_LE(Manager().VertexCapacity(), 2u);
}

// Counts that stay the same, or passes of very different sizes drawn every frame, never
// reallocate: the vertex array serves the busier pass.
TEST_F(SpriteManagerArrays, SteadyCountsNeverReallocate) {
    struct Case {
        int front, behind;
    };
    for (Case c : {Case{1000, 0}, Case{1000, 10}, Case{10, 1000}, Case{1, 1}}) {
        MakeSprites(c.front);
        MakeSprites(c.behind, GetGlobal3DSceneDepth() + 1);
        DrawFrames(1);
        const size_t sortCapacity = Manager().SortCapacity(), vertexCapacity = Manager().VertexCapacity();
        EXPECT_GE(vertexCapacity, static_cast<size_t>(std::max(c.front, c.behind)));
        for (int frame = 0; frame < 400; ++frame) {
            DrawFrames(1);
            ASSERT_EQ(Manager().SortCapacity(), sortCapacity)
                << c.front << "/" << c.behind << " frame " << frame;
            ASSERT_EQ(Manager().VertexCapacity(), vertexCapacity)
                << c.front << "/" << c.behind << " frame " << frame;
        }
        DeleteAllSprites();
    }
}

// Vertex space is capped: sprites beyond one full draw reuse it.
TEST_F(SpriteManagerArrays, VertexArrayStopsAtFifteenThousandQuads) {
    MakeSprites(20000);
    DrawFrames(1);
    EXPECT_EQ(Manager().VertexCapacity(), 15000u);
    EXPECT_GE(Manager().SortCapacity(), 20000u);
}

} // namespace
} // namespace orbix::test
