// Tween timing, chains, and what happens to users when images, sprites and texts go away.
#include <gtest/gtest.h>

#include "core/ErrorReport.h"
#include "graphics2d/Image.h"
#include "graphics2d/RenderFixture.h"
#include "graphics2d/SubImageFiles.h"
#include "graphics2d/Text.h"
#include <orbix/Images.h>
#include <orbix/Sprites.h>
#include <orbix/Text.h>
#include <orbix/Tweens.h>

namespace orbix {
namespace {

using Graphics2DLifecycle = test::RenderFixture;

TEST_F(Graphics2DLifecycle, DelayedAlphaTweenWaitsThenFadesAndIsRemoved) {
    uint32_t s = CreateSprite(0);
    uint32_t t = CreateTweenSprite(1.0f);
    // Mode 3 starts slowly: halfway through the time it has covered only a quarter of the range.
    SetTweenSpriteAlpha(t, 255, 0, 3);
    PlayTweenSprite(t, s, 0.5f);
    UpdateAllTweens(0.4f);
    EXPECT_EQ(GetSpriteColorAlpha(s), 255);
    UpdateAllTweens(0.6f); // 0.5 s past the delay, ease-in: 255 - 255 × 0.25 rounded
    EXPECT_EQ(GetSpriteColorAlpha(s), 191);
    // One second has passed in total, and the tween runs until 1.5 s: the 0.5 s delay plus its 1 s
    // duration.
    EXPECT_EQ(GetTweenSpritePlaying(t, s), 1);
    // Overshooting the end by far must stop at the end value, not extrapolate past it, and must
    // drop the playing instance.
    UpdateAllTweens(5.0f);
    EXPECT_EQ(GetSpriteColorAlpha(s), 0);
    EXPECT_EQ(GetTweenSpritePlaying(t, s), 0);
}

TEST_F(Graphics2DLifecycle, DeletingATargetStopsItsTweensAndZeroDurationIsRefused) {
    uint32_t s = CreateSprite(0);
    uint32_t t = CreateTweenSprite(1.0f);
    SetTweenSpriteX(t, 0, 100, 0);
    PlayTweenSprite(t, s, 0);
    DeleteSprite(s);
    UpdateAllTweens(0.5f); // would write into the deleted sprite if the instance survived
    EXPECT_EQ(GetTweenSpritePlaying(t, s), 0);
    EXPECT_EQ(CreateTweenSprite(0.0f), 0u);
    EXPECT_NE(GetLastErrorText().find("duration must be greater than 0"), std::string::npos);
    // The tween outlives its deleted target, so its ID is still known and the report is about the
    // wrong kind, not a missing ID.
    SetTweenTextX(t, 0, 1, 0);
    EXPECT_NE(GetLastErrorText().find("tween ID is not a text tween"), std::string::npos);
}

// A custom tween plays without a target, so a failed lookup of a sprite or text must not be taken
// to mean the custom tween's instance.
TEST_F(Graphics2DLifecycle, CommandsOnAnUnknownSpriteOrTextLeaveCustomTweensAlone) {
    uint32_t t = CreateTweenCustom(1.0f);
    SetTweenCustomFloat1(t, 0, 100, 0);
    PlayTweenCustom(t, 0);
    const uint32_t missing = 4242;
    PauseTweenSprite(t, missing);
    PauseTweenText(t, missing);
    PauseTweenChar(t, missing, 0);
    UpdateTweenSprite(t, missing, 0.5f);
    UpdateTweenText(t, missing, 0.5f);
    UpdateTweenChar(t, missing, 0, 0.5f);
    EXPECT_FLOAT_EQ(GetTweenCustomFloat1(t), 0.0f); // neither paused nor advanced
    // A quarter of the duration gives 25 of 100, which shows that none of the calls above paused
    // the tween or moved it on.
    UpdateAllTweens(0.25f);
    EXPECT_FLOAT_EQ(GetTweenCustomFloat1(t), 25.0f);
    StopTweenSprite(t, missing);
    StopTweenText(t, missing);
    StopTweenChar(t, missing, 0);
    EXPECT_EQ(GetTweenCustomPlaying(t), 1);
}

TEST_F(Graphics2DLifecycle, ChainTimeInsideTheSecondEntrysDelayAppliesNothing) {
    uint32_t s = CreateSprite(0);
    // 7 is neither the first tween's end, 100, nor the second's start, 200, so a write of either
    // would show.
    SetSpritePosition(s, 7, 0);
    uint32_t a = CreateTweenSprite(1.0f), b = CreateTweenSprite(1.0f);
    SetTweenSpriteX(a, 0, 100, 0);
    SetTweenSpriteX(b, 200, 300, 0);
    uint32_t chain = CreateTweenChain();
    AddTweenChainSprite(chain, a, s, 0);
    AddTweenChainSprite(chain, b, s, 0.5f);
    // The first tween fills 0 to 1 s, the delay lasts until 1.5 s and the second tween ends at 1 +
    // 0.5 + 1 = 2.5 s.
    EXPECT_FLOAT_EQ(GetTweenChainEndTime(chain), 2.5f);
    SetTweenChainTime(chain, 1.25f); // not playing: only stored
    EXPECT_FLOAT_EQ(GetSpriteX(s), 7);
    PlayTweenChain(chain);
    SetTweenChainTime(chain, 1.25f);
    EXPECT_FLOAT_EQ(GetSpriteX(s), 7);
    // An entry already counts as playing while its delay runs, before it has written anything.
    EXPECT_EQ(GetTweenSpritePlaying(b, s), 1);
    UpdateTweenChain(chain, 0.75f); // 2.0 s: half way through the second tween
    EXPECT_FLOAT_EQ(GetSpriteX(s), 250);
}

// A chain holds its targets; deleting one must not leave the chain writing into freed memory.
TEST_F(Graphics2DLifecycle, DeletedChainTargetsAreSkippedAndTheChainKeepsItsTiming) {
    uint32_t gone = CreateSprite(0), kept = CreateSprite(0), text = CreateText("abc");
    uint32_t a = CreateTweenSprite(1.0f), b = CreateTweenSprite(1.0f), c = CreateTweenText(1.0f);
    SetTweenSpriteX(a, 0, 100, 0);
    SetTweenSpriteX(b, 200, 300, 0);
    SetTweenTextX(c, 0, 50, 0);
    uint32_t chain = CreateTweenChain();
    AddTweenChainSprite(chain, a, gone, 0);
    AddTweenChainText(chain, c, text, 0);
    AddTweenChainSprite(chain, b, kept, 0);
    // The entries follow one another without delays: the first sprite from 0 to 1 s, the text from
    // 1 to 2 s and the kept sprite from 2 to 3 s. The targets are deleted only after the chain has
    // started.
    PlayTweenChain(chain);
    DeleteSprite(gone);
    DeleteText(text);
    UpdateTweenChain(chain, 0.5f); // inside the deleted sprite's entry
    UpdateTweenChain(chain, 1.0f); // inside the deleted text's entry
    // Deleted entries still take up their time. Were they dropped, the kept sprite's tween would
    // begin too early and the position below would differ.
    EXPECT_FLOAT_EQ(GetTweenChainEndTime(chain), 3.0f);
    EXPECT_EQ(GetTweenSpritePlaying(b, kept), 0);
    UpdateTweenChain(chain, 1.0f); // half way through the kept sprite's entry
    EXPECT_FLOAT_EQ(GetSpriteX(kept), 250);
    EXPECT_EQ(GetTweenSpritePlaying(b, kept), 1);
    SetTweenChainTime(chain, 0.25f); // back over the deleted entries: nothing is written
    EXPECT_FLOAT_EQ(GetSpriteX(kept), 250);
}

TEST_F(Graphics2DLifecycle, DeletedImagesLeaveSpritesUntexturedAndFontsFallBack) {
    uint32_t image = CreateImageColor(10, 20, 30, 255);
    uint32_t s = CreateSprite(image);
    EXPECT_EQ(GetSpriteImageID(s), image);
    DeleteImage(image);
    EXPECT_EQ(GetSpriteImageID(s), 0u);
    Clear();
    DrawFrame(); // draws untextured without touching the freed image

    // This image is both the default font and the text's own font, so deleting it has to clear
    // both references.
    uint32_t font = CreateImageColor(255, 255, 255, 255);
    SetTextDefaultFontImage(font);
    uint32_t t = CreateText("AB");
    SetTextFontImage(t, font);
    DeleteImage(font);
    EXPECT_EQ(DefaultFontImage()->path, "/ascii.png");
    // Changing the string after the deletion makes the text lay out letters again, which needs the
    // fallback font. A width above 0 shows that it found one.
    SetTextString(t, "ABC");
    DrawFrame();
    EXPECT_GT(GetTextTotalWidth(t), 0);
}

TEST_F(Graphics2DLifecycle, DeletingTheDefaultFontImageRebuildsTextsThatDrewWithIt) {
    uint32_t font = CreateImageColor(255, 255, 255, 255);
    SetTextDefaultFontImage(font);
    uint32_t t = CreateText("SCORE"); // no font of its own: its letters come from the default
    DeleteAllImages();                // the game's restart order: images first, then texts
    DrawFrame();                      // must not reach the deleted letters
    EXPECT_EQ(DefaultFontImage()->path, "/ascii.png");
    EXPECT_GT(GetTextTotalWidth(t), 0);
    DeleteAllText();
}

TEST_F(Graphics2DLifecycle, MissingFileGivesThePlaceholderAndReportsIt) {
    // A missing file still yields a usable image ID, with a placeholder 64 wide, so the failure
    // shows only in the error text. A missing sub-image, below, returns 0 instead.
    uint32_t id = LoadImage("raw:/nonexistent/folder/picture.png");
    ASSERT_NE(id, 0u);
    EXPECT_FLOAT_EQ(GetImageWidth(id), 64);
    EXPECT_NE(GetLastErrorText().find("Could not find image: raw:/nonexistent/folder/picture.png"),
              std::string::npos);
    uint32_t sub = LoadSubImage(id, "nothing");
    EXPECT_EQ(sub, 0u);
    EXPECT_EQ(GetLastErrorText(),
              "Error loading sub image - Parent image does not contain sub image nothing");
    SetSortTextures(1);
    EXPECT_EQ(GetLastErrorText(), "SetSortTextures() has been removed from Orbiplex and no longer does "
                                  "anything, it should be removed from "
                                  "your code");
}

TEST(SubImageText, LinesWithOtherThanFourColonsAreSkipped) {
    // Only "a" and "b" have the four colons of name, x, y, width and height. The carriage return
    // after "b" must not disturb its last number.
    auto rects = ParseSubImageText("a:1:2:3:4\nthree:1:2:3\nfive:1:2:3:4:5\nb:1.5:2:3:4.25\r\n",
                                   NumberStyle::kDecimalFraction);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[1].name, "b");
    EXPECT_FLOAT_EQ(rects[1].x, 1.5f);
    EXPECT_FLOAT_EQ(rects[1].height, 4.25f);
    // The integer style drops the fraction, so 1.5 is read as 1.
    auto whole = ParseSubImageText("b:1.5:2:3:4.25", NumberStyle::kIntegerOnly);
    EXPECT_FLOAT_EQ(whole[0].x, 1.0f);
}

} // namespace
} // namespace orbix
