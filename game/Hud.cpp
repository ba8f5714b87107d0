#include "Hud.h"

#include <cmath>

#include "GameConstants.h"
#include "GameState.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

constexpr const char* kHighScoreFile = "zorlhighscore.dat";
constexpr float kOffScreenX = -1050.0f;

} // namespace

void Damage(float amount) {
    GameState& g = Game();
    if (g.shield > 0.0f) {
        // The shield absorbs the whole hit; any excess is lost.
        g.shield -= amount;
        if (g.shield <= 0.0f) {
            g.shield = 0.0f;
            PlayGameSound("sounds/shield-down-sound.wav");
            ShowBanner("SHIELD DEPLETED", {255, 0, 0});
            SetTweenSpriteX(g.shieldFrameTween, 20, kOffScreenX, 4);
            SetTweenSpriteX(g.shieldBarTween, 50, kOffScreenX, 4);
            PlayTweenSprite(g.shieldFrameTween, g.shieldFrameSprite, 0);
            PlayTweenSprite(g.shieldBarTween, g.shieldBarSprite, 0);
        }
        return;
    }
    g.health -= amount;
}

void AddScore(int amount) {
    GameState& g = Game();
    std::string label;
    if (amount > 0) label = "+";
    if (amount != 0) label += std::to_string(amount);
    uint32_t text = CreateText(label);
    SetTextSize(text, 60);
    SetTextAlignment(text, 1);
    SetTextPosition(text, kCanvasCentreX, 700);
    if (amount >= 0) {
        SetTextColor(text, 0, 255, 0, 255);
    } else {
        SetTextColor(text, 255, 0, 0, 255);
    }
    PlayTweenText(g.popupTween, text, 0);
    g.scorePopups.push_back({text, amount});
}

void ShowStageMessage(int stage) {
    GameState& g = Game();
    std::string text = "STAGE " + std::to_string(stage);
    if (stage == 5) text += " - BONUS ROUND!";
    SetTextString(g.stageText, text);
    SetTextPosition(g.stageText, kCanvasCentreX, 700);
    SetTextColorAlpha(g.stageText, 255);
    if (stage == 5) SetTextColor(g.stageText, 255, 255, 0, 255);
    if (stage == 6) SetTextColor(g.stageText, 0, 0, 255, 255);
}

void ShowBanner(const std::string& text, Colour colour) {
    GameState& g = Game();
    SetTextString(g.messageText, text);
    SetTextPosition(g.messageText, kOffCanvas, 500);
    SetTweenTextX(g.messageTween, kOffCanvas, kCanvasCentreX, 8);
    PlayTweenText(g.messageTween, g.messageText, 0);
    SetTextColor(g.messageText, colour.red, colour.green, colour.blue, 255);
}

namespace {

void UpdateHealthBar(GameState& g) {
    // A last hit leaves health at or below zero. The resize tween's bounce would swing the width
    // below zero, which reads as "from the height" and shows a block; the bar empties at once.
    if (g.health <= 0.0f) {
        StopTweenSprite(g.healthResizeTween, g.healthBarSprite);
        SetSpriteSize(g.healthBarSprite, 0, GetSpriteHeight(g.healthBarSprite));
        return;
    }
    if (GetTweenSpritePlaying(g.healthResizeTween, g.healthBarSprite)) return;
    SetTweenSpriteSizeX(g.healthResizeTween, GetSpriteWidth(g.healthBarSprite), g.health * 9.5f, 8);
    if (g.health > 70.0f) SetSpriteColor(g.healthBarSprite, 0, 255, 0, 255);
    if (g.health < 70.0f) {
        SetSpriteColorRed(g.healthBarSprite, 250);
        SetTweenSpriteGreen(g.healthResizeTween, GetSpriteColorGreen(g.healthBarSprite),
                            static_cast<int>(g.health * 3.0f), 0);
    }
    PlayTweenSprite(g.healthResizeTween, g.healthBarSprite, 0);
    UpdateTweenSprite(g.healthResizeTween, g.healthBarSprite, GetFrameTime());
}

// Pop-ups still flying stay; landed ones add their points and go.
void LandScorePopups(GameState& g) {
    for (size_t i = 0; i < g.scorePopups.size();) {
        ScorePopup& popup = g.scorePopups[i];
        if (GetTweenTextPlaying(g.popupTween, popup.text)) {
            ++i;
            continue;
        }
        DeleteText(popup.text);
        g.score += popup.amount;
        g.scorePopups.erase(g.scorePopups.begin() + static_cast<long>(i));
    }
}

// Moves a text up two units and fades it by one step while its alpha is above `floor`.
void RiseAndFade(uint32_t text, int floor) {
    int alpha = GetTextColorAlpha(text);
    if (alpha <= floor) return;
    SetTextColorAlpha(text, alpha - 1);
    SetTextPosition(text, kCanvasCentreX, GetTextY(text) - 2);
}

} // namespace

void UpdateHUD() {
    GameState& g = Game();
    UpdateHealthBar(g);
    SetSpriteScale(g.shieldBarSprite, g.shield / 100.0f, 1.0f);
    SetTextString(g.scoreText, "SCORE: " + std::to_string(g.score));
    LandScorePopups(g);
    RiseAndFade(g.stageText, 0);
    RiseAndFade(g.messageText, 2);
    SetSpriteUVOffset(g.starsSprite, g.starsScroll, 0);
    // One whole turn of the repeating texture is no turn at all.
    g.starsScroll = std::fmod(g.starsScroll + 0.001f, 1.0f);
}

void ShowFinalScore() {
    GameState& g = Game();
    SetTextFontImage(g.scoreText, g.fontSolid);
    SetTextSpacing(g.scoreText, -15);
    SetTextAlignment(g.scoreText, 1);
    g.gameOverScoreTween = CreateTweenText(4);
    SetTweenTextX(g.gameOverScoreTween, 1500, kCanvasCentreX, 8);
    SetTweenTextY(g.gameOverScoreTween, 1, 700, 6);
    SetTweenTextSize(g.gameOverScoreTween, 60, 130, 8);
    PlayTweenText(g.gameOverScoreTween, g.scoreText, 0);
}

int ReadHighScore() {
    // No file yet is the normal first run, not an error.
    if (!GetFileExists(kHighScoreFile)) return 0;
    uint32_t file = OpenToRead(kHighScoreFile);
    int value = ReadInteger(file);
    CloseFile(file);
    return value;
}

void SaveHighScore() {
    GameState& g = Game();
    if (g.score < ReadHighScore()) return;
    uint32_t file = OpenToWrite(kHighScoreFile, 0);
    WriteInteger(file, g.score);
    CloseFile(file);
}

} // namespace zindral
