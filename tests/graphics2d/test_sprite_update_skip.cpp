// The frame's sprite update is skipped while no animation plays; every way a sprite starts
// or stops playing (play, stop, clone, delete, end of a one-shot run) must keep that right.
#include <gtest/gtest.h>

#include "core/ErrorReport.h"
#include "graphics2d/Graphics2DFrame.h"
#include "graphics2d/Sprite.h"
#include <orbix/Images.h>
#include <orbix/Sprites.h>

namespace orbix::test {
namespace {

class SpriteUpdateSkip : public ::testing::Test {
  protected:
    void SetUp() override {
        for (uint32_t& image : images_)
            image = CreateImageColor(255, 255, 255, 255);
    }
    void TearDown() override {
        DeleteAllSprites();
        for (uint32_t image : images_)
            DeleteImage(image);
        EXPECT_EQ(PlayingSpriteCount(), 0u);
    }
    uint32_t AnimatedSprite() {
        uint32_t id = CreateSprite(images_[0]);
        for (uint32_t image : images_)
            AddSpriteAnimationFrame(id, image);
        return id;
    }
    // Ten frames a second, stepped a tenth of a second (and a little) at a time.
    static void Step() { UpdateGraphics2D(0.11f, 0); }

    uint32_t images_[4] = {};
};

TEST_F(SpriteUpdateSkip, CloneOfAPlayingSpriteKeepsAnimatingAfterTheOriginalIsDeleted) {
    uint32_t original = AnimatedSprite();
    PlaySprite(original, 10, 1);
    uint32_t clone = CloneSprite(original);
    DeleteSprite(original);
    ASSERT_EQ(GetSpritePlaying(clone), 1);
    const int before = GetSpriteCurrentFrame(clone);
    Step();
    EXPECT_NE(GetSpriteCurrentFrame(clone), before);
}

TEST_F(SpriteUpdateSkip, StoppedAndFinishedSpritesLeaveOthersAnimating) {
    uint32_t stopped = AnimatedSprite(), oneShot = AnimatedSprite(), looping = AnimatedSprite();
    PlaySprite(stopped, 10, 1);
    StopSprite(stopped);
    StopSprite(stopped); // stopping twice must not count twice
    PlaySprite(oneShot, 10, 0);
    PlaySprite(looping, 10, 1);
    for (int i = 0; i < 6; ++i)
        Step();
    EXPECT_EQ(GetSpritePlaying(oneShot), 0);
    EXPECT_EQ(GetSpriteCurrentFrame(oneShot), 4);
    const int before = GetSpriteCurrentFrame(looping);
    Step();
    EXPECT_NE(GetSpriteCurrentFrame(looping), before);
    EXPECT_EQ(PlayingSpriteCount(), 1u);
    DeleteSprite(looping);
    EXPECT_EQ(PlayingSpriteCount(), 0u);
}

} // namespace
} // namespace orbix::test
