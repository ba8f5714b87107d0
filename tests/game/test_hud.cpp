// The HUD operations on screen: damage with the shield, score pop-ups, the health bar's
// colour rules and the high-score file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "GameOnOwnDisplay.h"
#include "GameState.h"
#include "Hud.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

using Hud = GameOnOwnDisplay<1920, 1080>;

TEST_F(Hud, TheShieldAbsorbsTheWholeHitAndAnnouncesItsEnd) {
    GameState& g = Game();
    g.shield = 5;
    Damage(10);
    EXPECT_EQ(g.shield, 0.0f);
    EXPECT_EQ(g.health, 100.0f) << "the excess of the hit is lost";
    EXPECT_EQ(GetTextString(g.messageText), "SHIELD DEPLETED");
    EXPECT_EQ(GetTextColorRed(g.messageText), 255);
    EXPECT_EQ(GetTextColorGreen(g.messageText), 0);
    EXPECT_EQ(GetTweenSpritePlaying(g.shieldBarTween, g.shieldBarSprite), 1);

    Damage(10);
    EXPECT_EQ(g.health, 90.0f) << "without a shield the health takes the hit";
}

TEST_F(Hud, ScorePopupsShowTheirSignAndColourAndLandInTheCounterLater) {
    GameState& g = Game();
    AddScore(-10);
    AddScore(25);
    ASSERT_EQ(g.scorePopups.size(), 2u);
    const uint32_t minus = g.scorePopups[0].text, plus = g.scorePopups[1].text;
    EXPECT_EQ(GetTextString(minus), "-10");
    EXPECT_EQ(GetTextColorRed(minus), 255);
    EXPECT_EQ(GetTextColorGreen(minus), 0);
    EXPECT_EQ(GetTextString(plus), "+25");
    EXPECT_EQ(GetTextColorRed(plus), 0);
    EXPECT_EQ(GetTextColorGreen(plus), 255);

    UpdateHUD();
    EXPECT_EQ(g.score, 0) << "the counter waits for the pop-ups";
    Frames(60);
    UpdateHUD();
    EXPECT_EQ(g.score, 0);
    EXPECT_GT(GetTextX(plus), 960.0f) << "pop-ups fly towards the counter";
    Frames(150);
    UpdateHUD();
    EXPECT_EQ(g.score, 15);
    EXPECT_TRUE(g.scorePopups.empty());
    EXPECT_EQ(GetTextExists(plus), 0);
    EXPECT_EQ(GetTextString(g.scoreText), "SCORE: 0") << "the text follows on the next update";
    UpdateHUD();
    EXPECT_EQ(GetTextString(g.scoreText), "SCORE: 15");
}

TEST_F(Hud, HealthBarTurnsRedAndTweensGreenBelowSeventyOnly) {
    GameState& g = Game();
    struct Case {
        float health;
        int red, green;  // the bar's colour once the resize tween has run
    };
    // Above 70: green. At exactly 70: no colour step runs, so the colour stays. Below: red 250
    // and green tweened to health x 3.
    for (Case c : {Case{100, 0, 255}, Case{70, 0, 255}, Case{65, 250, 195}}) {
        g.health = c.health;
        UpdateHUD();
        Frames(30);
        EXPECT_EQ(GetSpriteColorRed(g.healthBarSprite), c.red) << "health " << c.health;
        EXPECT_EQ(GetSpriteColorGreen(g.healthBarSprite), c.green) << "health " << c.health;
        EXPECT_EQ(GetSpriteWidth(g.healthBarSprite), c.health * 9.5f) << "health " << c.health;
    }
}

ino_t Inode(const std::filesystem::path& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_ino;
}

TEST_F(Hud, AnEqualFinalScoreRewritesTheHighScoreAndALowerOneDoesNot) {
    GameState& g = Game();
    const ino_t before = Inode(HighScorePath());
    g.score = 1000;
    SaveHighScore();
    EXPECT_EQ(Inode(HighScorePath()), before) << "a lower score leaves the file alone";
    EXPECT_EQ(ReadHighScore(), 1234);

    g.score = 1234;
    SaveHighScore();
    EXPECT_NE(Inode(HighScorePath()), before) << "an equal score is written again";
    EXPECT_EQ(ReadHighScore(), 1234);

    g.score = 5000;
    SaveHighScore();
    EXPECT_EQ(ReadHighScore(), 5000);
}

TEST_F(Hud, FinalScoreMovesTheCounterToTheCentreAndGrowsIt) {
    GameState& g = Game();
    Click(300, 500);  // start the run
    g.health = 0;
    Frame();
    ASSERT_EQ(g.gameState, kGameOver);
    EXPECT_EQ(GetTextString(g.gameOverText), "GAME OVER!");
    Frames(260);
    EXPECT_EQ(GetTextX(g.scoreText), 960.0f);
    EXPECT_EQ(GetTextY(g.scoreText), 700.0f);
    EXPECT_EQ(GetTextColorAlpha(g.gameOverText), 255) << "fades in over 255 frames";
}

TEST_F(Hud, StageMessagesRiseAndFade) {
    GameState& g = Game();
    ShowStageMessage(5);
    EXPECT_EQ(GetTextString(g.stageText), "STAGE 5 - BONUS ROUND!");
    EXPECT_EQ(GetTextColorRed(g.stageText), 255);
    EXPECT_EQ(GetTextColorAlpha(g.stageText), 255);
    UpdateHUD();
    EXPECT_EQ(GetTextColorAlpha(g.stageText), 254);
    EXPECT_EQ(GetTextY(g.stageText), 698.0f);
}

}  // namespace
}  // namespace zindral::test
