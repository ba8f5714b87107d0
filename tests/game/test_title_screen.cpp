// The title slice as a player meets it: splash, title with the stored high score, the invert
// checkbox, the pause menu, starting a run and restarting.
#include <gtest/gtest.h>

#include "GameOnOwnDisplay.h"
#include "SoundBank.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "tween/TweenRunner.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

constexpr int kEscape = 27;

// Takes a pixel's bytes as red, green, blue. The upper limits on red and blue keep white text out:
// a pixel of 255, 255, 255 passes the green test but fails on the other two.
bool IsGreen(const uint8_t* p) {
    return p[1] > 200 && p[0] < 90 && p[2] < 90;
}
// Needs all three channels above 200, so the green of the high score does not count as bright.
bool IsBright(const uint8_t* p) {
    return p[0] > 200 && p[1] > 200 && p[2] > 200;
}

using TitleScreen = GameOnOwnDisplay<1920, 1080>;

TEST_F(TitleScreen, SplashFadesForFourSecondsThenTheTitleShowsTheStoredHighScore) {
    // Begin ran in SetUp: the splash took four seconds of frames and is now fully faded.
    EXPECT_NEAR(Timer(), 4.0f, 0.3f) << "the splash fades over 4 s before the title";
    EXPECT_EQ(GetSpriteColorAlpha(game.hud.splashSprite), 0);
    EXPECT_EQ(game.session.state, kReady);
    EXPECT_TRUE(game.session.OnDesktop()) << "this platform is a desktop";
    EXPECT_EQ(GetTextString(game.hud.highScoreText), "HIGH SCORE: 1234");
    EXPECT_EQ(GetTextString(game.hud.loadingText), "READY TO START!");

    PixelBuffer title = CaptureFrame();
    SaveScreenshot(title, "title.png");
    // The high score is green, centred on (960, 240); the prompt is white around y 800.
    EXPECT_GT(CountPixels(title, 560, 200, 1360, 290, IsGreen), 2000);
    EXPECT_EQ(CountPixels(title, 0, 200, 400, 290, IsGreen), 0) << "centred, not left-aligned";
    // The area behind the prompt may have bright pixels of its own, so the count is taken with the
    // prompt shown and again with it hidden, and the difference is what the prompt itself draws.
    // With 5000 bright pixels behind it, the first count would have to exceed 7000.
    const int promptPixels = CountPixels(title, 460, 760, 1460, 860, IsBright);
    SetTextVisible(game.hud.loadingText, 0);
    PixelBuffer withoutPrompt = CaptureFrame();
    EXPECT_GT(promptPixels - CountPixels(withoutPrompt, 460, 760, 1460, 860, IsBright), 2000);
}

// The checkbox is two sprites, and the one that matches the setting stands at (1400, 920) while
// the other is parked at -1000. The test therefore reads positions, not visibility, to tell which
// one the player sees.
TEST_F(TitleScreen, InvertCheckboxTogglesWithoutStartingTheRunAndBack) {
    Game& g = game;
    ASSERT_EQ(GetSpriteX(g.hud.invertUncheckedSprite), 1400.0f);
    ASSERT_EQ(GetSpriteX(g.hud.invertCheckedSprite), -1000.0f);
    // A sprite's position is its top left corner, so half the size is added to hit the middle.
    const float cx = 1400 + GetSpriteWidth(g.hud.invertUncheckedSprite) / 2;
    const float cy = 920 + GetSpriteHeight(g.hud.invertUncheckedSprite) / 2;

    Click(cx, cy);
    EXPECT_TRUE(g.settings.invertMouse);
    EXPECT_EQ(g.session.state, kReady) << "the checkbox does not start the run";
    EXPECT_EQ(GetSpriteX(g.hud.invertCheckedSprite), 1400.0f);
    EXPECT_EQ(GetSpriteY(g.hud.invertCheckedSprite), 920.0f);
    EXPECT_EQ(GetSpriteX(g.hud.invertUncheckedSprite), -1000.0f);
    EXPECT_EQ(GetSpriteY(g.hud.invertUncheckedSprite), -1000.0f);

    // The same point now lies on the checked sprite, which took the unchecked one's place, so this
    // click tests the way back.
    Click(cx, cy);
    EXPECT_FALSE(g.settings.invertMouse);
    EXPECT_EQ(g.session.state, kReady);
    EXPECT_EQ(GetSpriteX(g.hud.invertUncheckedSprite), 1400.0f);
    EXPECT_EQ(GetSpriteX(g.hud.invertCheckedSprite), -1000.0f);
}

TEST_F(TitleScreen, EscapeOpensThePauseMenuAndResumeReturnsToTheWaitingTitle) {
    Game& g = game;
    PressKey(kEscape);
    ASSERT_EQ(g.session.state, kPaused);
    // Resuming goes back to this state, which is why a pause on the title must not end in a
    // running game.
    EXPECT_EQ(g.session.stateBeforePause, kReady);
    for (uint32_t sprite : {g.hud.pauseBoxSprite, g.hud.resumeButton, g.hud.restartButton, g.hud.quitButton})
        EXPECT_EQ(GetSpriteVisible(sprite), 1);
    PixelBuffer menu = CaptureFrame();
    SaveScreenshot(menu, "pause-menu.png");
    // The resume button is drawn over the box, left of centre.
    EXPECT_GT(CountPixels(menu, 620, 300, 780, 380, IsBright), 100);
    // The box covers the title's green high score rather than sliding under it.
    EXPECT_EQ(CountPixels(menu, 560, 200, 1360, 290, IsGreen), 0);

    // The middle of the area sampled above for the resume button: (620 + 780) / 2 = 700 and (300 +
    // 380) / 2 = 340.
    Click(700, 340);
    EXPECT_EQ(g.session.state, kReady) << "still waiting for the click that starts the run";
    for (uint32_t sprite : {g.hud.pauseBoxSprite, g.hud.resumeButton, g.hud.restartButton, g.hud.quitButton})
        EXPECT_EQ(GetSpriteVisible(sprite), 0);
    EXPECT_EQ(GetTextExists(g.hud.loadingText), 1);
}

TEST_F(TitleScreen, AClickElsewhereStartsTheRun) {
    Game& g = game;
    // The id is kept from before the click, because the start of the run deletes the sprite and
    // the check below must ask about that very one.
    const uint32_t checkbox = g.hud.invertUncheckedSprite;
    Click(300, 500);
    ASSERT_EQ(g.session.state, kPlaying);
    EXPECT_TRUE(g.ship.mouseCaptured);
    EXPECT_EQ(GetSpriteExists(checkbox), 0);
    EXPECT_EQ(GetTextExists(g.hud.loadingText), 0);
    EXPECT_EQ(GetTextExists(g.hud.highScoreText), 0);
    EXPECT_EQ(GetSpriteExists(g.hud.titleSprite), 0);
    EXPECT_EQ(GetSpriteVisible(g.hud.crosshairSprite), 1);
    EXPECT_EQ(GetTextString(g.hud.stageText), "STAGE 1");
    EXPECT_EQ(GetMusicPlayingOGG(Music().main), 1);

    // The health bar waits one second, then slides in over two.
    EXPECT_EQ(GetSpriteX(g.hud.healthFrameSprite), -1050.0f);
    // One second of waiting and two of sliding make 3 s; the extra 0.2 s lets the slide finish, so
    // the end positions can be compared exactly.
    Seconds(3.2f);
    EXPECT_EQ(GetSpriteX(g.hud.healthFrameSprite), 20.0f);
    EXPECT_EQ(GetSpriteX(g.hud.healthBarSprite), 50.0f);
}

TEST_F(TitleScreen, TheStarsCoverTheWholeCanvasDuringTheRun) {
    Click(300, 500);
    ASSERT_EQ(game.session.state, kPlaying);
    Frames(30);
    PixelBuffer run = CaptureFrame();
    SaveScreenshot(run, "run-stars.png");
    auto lit = [](const uint8_t* p) { return p[0] + p[1] + p[2] > 0; };
    // Both lower corners show the starfield, also beyond the first 1024 pixels of each side.
    EXPECT_GT(CountPixels(run, 20, 600, 900, 1060, lit), 1000);
    // This area begins at column 1100, so a starfield only 1024 pixels wide would leave it black
    // and fail here even if the left side passed.
    EXPECT_GT(CountPixels(run, 1100, 600, 1900, 1060, lit), 1000);
}

TEST_F(TitleScreen, RestartFromThePauseMenuKeepsTheInvertSetting) {
    Game& g = game;
    // Turns the setting on before the restart, so that a restart falling back to the unchecked
    // default would show.
    Click(1400 + GetSpriteWidth(g.hud.invertUncheckedSprite) / 2, 920 + 10);
    ASSERT_TRUE(g.settings.invertMouse);
    PressKey(kEscape);
    Click(975, 340); // restart: the splash and the title come again
    EXPECT_EQ(g.session.state, kReady);
    EXPECT_TRUE(g.settings.invertMouse);
    // The rebuilt title has to place its two checkbox sprites by the kept setting; a kept flag
    // with the unchecked box on show would mislead the player.
    EXPECT_EQ(GetSpriteX(g.hud.invertCheckedSprite), 1400.0f);
    EXPECT_EQ(GetSpriteX(g.hud.invertUncheckedSprite), -1000.0f);
    EXPECT_EQ(GetTextString(g.hud.loadingText), "READY TO START!");
}

// The game's start-up with no stored high score, with the engine's reports collected. The callback
// is set before the base SetUp because the start-up runs inside it, and reports made there would
// otherwise be missed.
class FreshInstall : public GameOnOwnDisplay<1920, 1080> {
  protected:
    int StoredHighScore() const override { return -1; }
    void SetUp() override {
        SetErrorCallback([this](const std::string& message) { errors.push_back(message); });
        GameOnOwnDisplay::SetUp();
    }
    // The callback captures this fixture, so it is removed before the fixture and its list go
    // away.
    void TearDown() override { SetErrorCallback(nullptr); }

    std::vector<std::string> errors;
};

TEST_F(FreshInstall, WithoutAHighScoreFileTheTitleShowsZeroSilently) {
    EXPECT_EQ(GetTextString(game.hud.highScoreText), "HIGH SCORE: 0");
    EXPECT_EQ(game.session.state, kReady);
    // The message after the check is evaluated only when the check fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(errors.empty()) << "a first start is not an error: " << errors.front();
}

} // namespace
} // namespace zindral::test
