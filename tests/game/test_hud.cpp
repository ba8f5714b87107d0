// The HUD operations on screen: damage with the shield, score pop-ups, the health bar's
// colour rules and the high-score file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "GameLoop.h"
#include "GameOnOwnDisplay.h"
#include "HighScore.h"
#include "Hud.h"
#include "support/WriteLimit.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

using Hud = GameOnOwnDisplay<1920, 1080>;

// Runs two equal hits of 10 in sequence. The first meets a shield of 5, which stops at 0 instead
// of going to -5 and passes none of the remaining 5 on. The second relies on that empty shield to
// reach the health.
TEST_F(Hud, TheShieldAbsorbsTheWholeHitAndAnnouncesItsEnd) {
    Game& g = game;
    g.ship.shield = 5;
    Damage(g.ship, g.hud, 10);
    EXPECT_EQ(g.ship.shield, 0.0f);
    EXPECT_EQ(g.ship.health, 100.0f) << "the excess of the hit is lost";
    EXPECT_EQ(GetTextString(g.hud.messageText), "SHIELD DEPLETED");
    EXPECT_EQ(GetTextColorRed(g.hud.messageText), 255);
    EXPECT_EQ(GetTextColorGreen(g.hud.messageText), 0);
    // No frame has run since the hit, so the tween must have been started by Damage itself.
    EXPECT_EQ(GetTweenSpritePlaying(g.hud.shieldBarTween, g.hud.shieldBarSprite), 1);

    Damage(g.ship, g.hud, 10);
    EXPECT_EQ(g.ship.health, 90.0f) << "without a shield the health takes the hit";
}

// Follows two pop-ups from AddScore to the counter. AddScore appends them in call order, so index
// 0 is the -10 and index 1 the +25. No run is started, so the test calls UpdateHUD itself between
// batches of frames.
TEST_F(Hud, ScorePopupsShowTheirSignAndColourAndLandInTheCounterLater) {
    Game& g = game;
    AddScore(g.hud, -10);
    AddScore(g.hud, 25);
    ASSERT_EQ(g.hud.scorePopups.size(), 2u);
    // The text ids are copied out because the list is emptied when the pop-ups land, and one id is
    // still needed to check that its text is gone.
    const uint32_t minus = g.hud.scorePopups[0].text, plus = g.hud.scorePopups[1].text;
    EXPECT_EQ(GetTextString(minus), "-10");
    EXPECT_EQ(GetTextColorRed(minus), 255);
    EXPECT_EQ(GetTextColorGreen(minus), 0);
    EXPECT_EQ(GetTextString(plus), "+25");
    EXPECT_EQ(GetTextColorRed(plus), 0);
    EXPECT_EQ(GetTextColorGreen(plus), 255);

    UpdateHUD(g.hud, g.ship.health, g.ship.shield);
    EXPECT_EQ(g.hud.score, 0) << "the counter waits for the pop-ups";
    Frames(60);
    UpdateHUD(g.hud, g.ship.health, g.ship.shield);
    EXPECT_EQ(g.hud.score, 0);
    EXPECT_GT(GetTextX(plus), 960.0f) << "pop-ups fly towards the counter";
    // By now 210 frames have passed and both pop-ups have arrived. The single update after them
    // adds -10 and +25 to 0, giving 15, and removes both.
    Frames(150);
    UpdateHUD(g.hud, g.ship.health, g.ship.shield);
    EXPECT_EQ(g.hud.score, 15);
    EXPECT_TRUE(g.hud.scorePopups.empty());
    EXPECT_EQ(GetTextExists(plus), 0);
    EXPECT_EQ(GetTextString(g.hud.scoreText), "SCORE: 0") << "the text follows on the next update";
    UpdateHUD(g.hud, g.ship.health, g.ship.shield);
    EXPECT_EQ(GetTextString(g.hud.scoreText), "SCORE: 15");
}

TEST_F(Hud, HealthBarTurnsRedAndTweensGreenBelowSeventyOnly) {
    Game& g = game;
    struct Case {
        // The order of the rows matters: 70 keeps whatever colour the bar had, so it reads green
        // only because 100 ran before it. After 65 it would still be red. For 65 the green is 65 x
        // 3 = 195.
        float health;
        int red, green; // the bar's colour once the resize tween has run
    };
    // Above 70: green. At exactly 70: no colour step runs, so the colour stays. Below: red 250
    // and green tweened to health x 3.
    for (Case c : {Case{100, 0, 255}, Case{70, 0, 255}, Case{65, 250, 195}}) {
        g.ship.health = c.health;
        UpdateHUD(g.hud, g.ship.health, g.ship.shield);
        Frames(30);
        EXPECT_EQ(GetSpriteColorRed(g.hud.healthBarSprite), c.red) << "health " << c.health;
        EXPECT_EQ(GetSpriteColorGreen(g.hud.healthBarSprite), c.green) << "health " << c.health;
        // The width is 9.5 per point of health and, unlike the colour, has no step at 70: 950, 665
        // and 617.5 for the three rows.
        EXPECT_EQ(GetSpriteWidth(g.hud.healthBarSprite), c.health * 9.5f) << "health " << c.health;
    }
}

// Tells a rewritten file from an untouched one even when the contents are equal: a save renames a
// new temporary over the old file, so the inode changes. If stat fails, the zeroed struct makes
// this return 0.
ino_t Inode(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

TEST_F(Hud, AnEqualFinalScoreRewritesTheHighScoreAndALowerOneDoesNot) {
    Game& g = game;
    const ino_t before = Inode(HighScorePath());
    g.hud.score = 1000;
    SaveHighScore(g.hud.score);
    EXPECT_EQ(Inode(HighScorePath()), before) << "a lower score leaves the file alone";
    EXPECT_EQ(ReadHighScore(), 1234);

    // Reading back 1234 would look the same whether or not the save wrote anything, so only the
    // inode shows that it did.
    g.hud.score = 1234;
    SaveHighScore(g.hud.score);
    EXPECT_NE(Inode(HighScorePath()), before) << "an equal score is written again";
    EXPECT_EQ(ReadHighScore(), 1234);

    g.hud.score = 5000;
    SaveHighScore(g.hud.score);
    EXPECT_EQ(ReadHighScore(), 5000);
}

// The write folder is full: the save at game over fails, says so in one line and keeps the
// stored score; the run's score stays on screen and no frame after tries again.
TEST_F(Hud, AFailedSaveSaysSoOnceKeepsTheStoredScoreAndTheScoreStaysOnScreen) {
    Game& g = game;
    Click(300, 500); // start the run
    ASSERT_EQ(g.session.state, kPlaying);
    g.hud.score = 5000;
    std::vector<std::string> errors;
    SetErrorCallback([&](const std::string& message) { errors.push_back(message); });
    {
        // The limit covers the game over and the 260 frames after it, so a second attempt to save
        // would fail too and add another error. It ends with the block, before the screenshot is
        // written.
        orbix::test::WriteLimit full(0);
        g.ship.health = 0;
        Frame();
        ASSERT_EQ(g.session.state, kGameOver);
        Frames(260);
    }
    // The callback holds a reference to the local list of errors, so it is removed before that
    // list goes out of scope.
    SetErrorCallback(nullptr);
    ASSERT_EQ(errors.size(), 1u) << errors.back();
    EXPECT_EQ(errors[0], "Failed to write file " + HighScorePath().string() + ": File too large");
    EXPECT_EQ(ReadHighScore(), 1234);
    EXPECT_EQ(GetTextString(g.hud.scoreText), "SCORE: 5000");
    const PixelBuffer picture = CaptureFrame();
    SaveScreenshot(picture, "game-over-save-failed.png");
    const auto green = [](const uint8_t* p) { return p[1] > 200 && p[0] < 90 && p[2] < 90; };
    // The counted area is centred on 960, 700, where the score text comes to rest after a game
    // over.
    EXPECT_GT(CountPixels(picture, 460, 620, 1460, 780, green), 2000) << "the final score in the middle";
}

// A run ended by closing the window, QUIT or a termination signal keeps a record; a finished
// run stored its score at game over, and the title holds no run.
TEST_F(Hud, EndingTheGameStoresTheScoreOfARunStillInPlay) {
    // A pause alone does not decide whether the score is stored: stateBeforePause separates a
    // paused run from a paused title. The score of 5000 beats the stored 1234 in each row, so only
    // the state can hold the save back.
    Game& g = game;
    const struct {
        const char* name;
        int state, stateBeforePause;
        bool stored;
    } cases[] = {
        {"flying", kPlaying, kReady, true},
        {"paused while flying", kPaused, kPlaying, true},
        {"paused on the title", kPaused, kReady, false},
        {"game over", kGameOver, kReady, false},
        {"title", kReady, kReady, false},
    };
    for (const auto& c : cases) {
        // Puts the stored score back, since a row that saves leaves 5000 behind. The inode is
        // taken after this write, which may itself replace the file.
        WriteHighScore(1234);
        const ino_t before = Inode(HighScorePath());
        g.session.state = c.state;
        g.session.stateBeforePause = c.stateBeforePause;
        g.hud.score = 5000;
        SaveRunInPlay(g);
        EXPECT_EQ(ReadHighScore(), c.stored ? 5000 : 1234) << c.name;
        if (!c.stored) {
            EXPECT_EQ(Inode(HighScorePath()), before) << c.name << ": the file is left alone";
        }
    }
    g.session.state = kReady;
    g.hud.score = 0;
}

TEST_F(Hud, FinalScoreMovesTheCounterToTheCentreAndGrowsIt) {
    Game& g = game;
    Click(300, 500); // start the run
    g.ship.health = 0;
    Frame();
    ASSERT_EQ(g.session.state, kGameOver);
    EXPECT_EQ(GetTextString(g.hud.gameOverText), "GAME OVER!");
    // The fade needs 255 frames, so 260 lets it finish with a few to spare, and the counter has
    // reached its place by then too.
    Frames(260);
    EXPECT_EQ(GetTextX(g.hud.scoreText), 960.0f);
    EXPECT_EQ(GetTextY(g.hud.scoreText), 700.0f);
    EXPECT_EQ(GetTextColorAlpha(g.hud.gameOverText), 255) << "fades in over 255 frames";
}

TEST_F(Hud, StageMessagesRiseAndFade) {
    // No frames run here, so a single UpdateHUD call accounts for both the movement and the fade,
    // which takes one step of alpha from 255 to 254.
    Game& g = game;
    ShowStageMessage(g.hud, 5);
    EXPECT_EQ(GetTextString(g.hud.stageText), "STAGE 5 - BONUS ROUND!");
    EXPECT_EQ(GetTextColorRed(g.hud.stageText), 255);
    EXPECT_EQ(GetTextColorAlpha(g.hud.stageText), 255);
    UpdateHUD(g.hud, g.ship.health, g.ship.shield);
    EXPECT_EQ(GetTextColorAlpha(g.hud.stageText), 254);
    EXPECT_EQ(GetTextY(g.hud.stageText), 698.0f);
}

} // namespace
} // namespace zindral::test
