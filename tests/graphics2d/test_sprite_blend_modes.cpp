// The custom blend pair of a sprite, seen on a real window.
#include <gtest/gtest.h>

#include "graphics2d/RenderFixture.h"
#include "renderer/RenderTypes.h"
#include <orbix/Sprites.h>

namespace orbix {
namespace {

using test::ColourNear;
using SpriteBlendModes = test::RenderFixture;

TEST_F(SpriteBlendModes, CustomPairIsUsedInCustomModeAndChangesAtOnce) {
    uint32_t s = CreateSprite(0);
    SetSpriteSize(s, 200, 200);
    SetSpriteColor(s, 255, 128, 0, 255);
    // Multiply: source × destination colour.
    SetSpriteBlendModes(s, kBlendDstColor, kBlendZero);
    SetSpriteTransparency(s, 3);
    Clear(0.5f, 0.5f, 1.0f);
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(100, 100), {128, 64, 0}, 3));

    // Already in custom mode: the new pair applies without setting the mode again; codes past
    // the last blend factor leave it unchanged.
    SetSpriteBlendModes(s, kBlendOne, kBlendOne);
    SetSpriteBlendModes(s, 11, 0);
    Clear(0.0f, 0.0f, 0.5f);
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(100, 100), {255, 128, 128}, 3));

    // A clone keeps the pair.
    uint32_t copy = CloneSprite(s);
    SetSpritePosition(copy, 400, 0);
    Clear(0.0f, 0.5f, 0.0f);
    DrawFrame();
    EXPECT_TRUE(ColourNear(VirtualPixel(500, 100), {255, 255, 0}, 3));
}

} // namespace
} // namespace orbix
