/*
 * Drives the display during a run: the health and shield bars, the score, stage messages and
 * banners. UpdateHUD is the per-frame step; the other functions set a text or tween going, and
 * later updates fade the messages and collect landed pop-ups. Points take a longer way round:
 * AddScore only launches a pop-up, hud.score changes when that pop-up's tween has ended, and the
 * counter's text follows on the next update. The Hud passed in holds the state, and its handles
 * must have been made first.
 */
#include "Hud.h"

#include <cmath>

#include "GameConstants.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

void UpdateHealthBar(const Hud& hud, float health) {
    // A last hit leaves health at or below zero. The resize tween's bounce would swing the width
    // below zero, which reads as "from the height" and shows a block; the bar empties at once.
    if (health <= 0.0f) {
        // Stopped first, so that a resize still playing cannot write its own width over the zero.
        StopTweenSprite(hud.healthResizeTween, hud.healthBarSprite);
        SetSpriteSize(hud.healthBarSprite, 0, GetSpriteHeight(hud.healthBarSprite));
        return;
    }
    // A resize under way is left to finish; a hit during it shows in the next one, which starts
    // from the width reached.
    if (GetTweenSpritePlaying(hud.healthResizeTween, hud.healthBarSprite)) return;
    // Health 100 gives 950, the width the bar was built with; 40 gives 380.
    SetTweenSpriteSizeX(hud.healthResizeTween, GetSpriteWidth(hud.healthBarSprite), health * 9.5f, 8);
    if (health > 70.0f) SetSpriteColor(hud.healthBarSprite, 0, 255, 0, 255);
    // Below 70 the green follows health, 50 giving 150 and 10 giving 30. At exactly 70 neither
    // branch runs and the colour stays.
    if (health < 70.0f) {
        SetSpriteColorRed(hud.healthBarSprite, 250);
        SetTweenSpriteGreen(hud.healthResizeTween, GetSpriteColorGreen(hud.healthBarSprite),
                            static_cast<int>(health * 3.0f), 0);
    }
    PlayTweenSprite(hud.healthResizeTween, hud.healthBarSprite, 0);
    UpdateTweenSprite(hud.healthResizeTween, hud.healthBarSprite, GetFrameTime());
}

// Pop-ups still flying stay; landed ones add their points and go.
void LandScorePopups(Hud& hud) {
    // The header has no increment because erase moves the next pop-up into place i.
    for (size_t i = 0; i < hud.scorePopups.size();) {
        ScorePopup& popup = hud.scorePopups[i];
        if (GetTweenTextPlaying(hud.popupTween, popup.text)) {
            ++i;
            continue;
        }
        DeleteText(popup.text);
        // The amount is read before the erase, which leaves `popup` referring to something else.
        hud.score += popup.amount;
        hud.scorePopups.erase(hud.scorePopups.begin() + static_cast<long>(i));
    }
}

// Moves a text up two units and fades it by one step while its alpha is above `floor`.
void RiseAndFade(uint32_t text, int floor) {
    // From 255 down to a floor of 0 takes 255 calls and lifts the text 510 units.
    int alpha = GetTextColorAlpha(text);
    if (alpha <= floor) return;
    SetTextColorAlpha(text, alpha - 1);
    SetTextPosition(text, kCanvasCentreX, GetTextY(text) - 2);
}

} // namespace

// A negative amount brings its own minus sign from to_string; zero flies as an empty text and adds
// nothing.
void AddScore(Hud& hud, int amount) {
    std::string label;
    if (amount > 0) label = "+";
    if (amount != 0) label += std::to_string(amount);
    uint32_t text = CreateText(label);
    SetTextSize(text, 60);
    SetTextAlignment(text, 1);
    SetTextPosition(text, kCanvasCentreX, kMessageRowY);
    if (amount >= 0) {
        SetTextColor(text, 0, 255, 0, 255);
    } else {
        SetTextColor(text, 255, 0, 0, 255);
    }
    PlayTweenText(hud.popupTween, text, 0);
    hud.scorePopups.push_back({text, amount});
}

// Resetting place and alpha restarts the rise and fade. Stage 5 turns the text yellow and stage 6
// blue again; other stages keep the colour they find.
void ShowStageMessage(const Hud& hud, int stage) {
    std::string text = "STAGE " + std::to_string(stage);
    if (stage == 5) text += " - BONUS ROUND!";
    SetTextString(hud.stageText, text);
    SetTextPosition(hud.stageText, kCanvasCentreX, kMessageRowY);
    SetTextColorAlpha(hud.stageText, 255);
    if (stage == 5) SetTextColor(hud.stageText, 255, 255, 0, 255);
    if (stage == 6) SetTextColor(hud.stageText, 0, 0, 255, 255);
}

void ShowBanner(const Hud& hud, const std::string& text, Colour colour) {
    SetTextString(hud.messageText, text);
    SetTextPosition(hud.messageText, kOffCanvas, 500);
    SetTweenTextX(hud.messageTween, kOffCanvas, kCanvasCentreX, 8);
    PlayTweenText(hud.messageTween, hud.messageText, 0);
    SetTextColor(hud.messageText, colour.red, colour.green, colour.blue, 255);
}

void SlideShieldBarsIn(const Hud& hud) {
    // Starting from the present x avoids a jump when the bars are still sliding out.
    SetTweenSpriteX(hud.shieldFrameTween, GetSpriteX(hud.shieldFrameSprite), kBarFrameX, 8);
    SetTweenSpriteX(hud.shieldBarTween, GetSpriteX(hud.shieldBarSprite), kBarFillX, 8);
    PlayTweenSprite(hud.shieldFrameTween, hud.shieldFrameSprite, 0);
    PlayTweenSprite(hud.shieldBarTween, hud.shieldBarSprite, 0);
}

void SlideShieldBarsOut(const Hud& hud) {
    SetTweenSpriteX(hud.shieldFrameTween, kBarFrameX, kBarHiddenX, 4);
    SetTweenSpriteX(hud.shieldBarTween, kBarFillX, kBarHiddenX, 4);
    PlayTweenSprite(hud.shieldFrameTween, hud.shieldFrameSprite, 0);
    PlayTweenSprite(hud.shieldBarTween, hud.shieldBarSprite, 0);
}

void UpdateHUD(Hud& hud, float health, float shield) {
    UpdateHealthBar(hud, health);
    SetSpriteScale(hud.shieldBarSprite, shield / 100.0f, 1.0f);
    // An empty shownScore differs from any number, so even a first score of 0 is written.
    if (hud.shownScore != hud.score) {
        SetTextString(hud.scoreText, "SCORE: " + std::to_string(hud.score));
        hud.shownScore = hud.score;
    }
    // Runs after the text is set, so points landing now are shown by the next call.
    LandScorePopups(hud);
    RiseAndFade(hud.stageText, 0);
    RiseAndFade(hud.messageText, 2);
    SetSpriteUVOffset(hud.starsSprite, hud.starsScroll, 0);
    // One whole turn of the repeating texture is no turn at all.
    hud.starsScroll = std::fmod(hud.starsScroll + 0.001f, 1.0f);
}

void ShowFinalScore(Hud& hud) {
    SetTextFontImage(hud.scoreText, hud.fontSolid);
    SetTextSpacing(hud.scoreText, -15);
    SetTextAlignment(hud.scoreText, 1);
    // Each call makes a new tween and overwrites the previous handle.
    hud.gameOverScoreTween = CreateTweenText(4);
    SetTweenTextX(hud.gameOverScoreTween, kScoreCounterX, kCanvasCentreX, 8);
    SetTweenTextY(hud.gameOverScoreTween, kScoreCounterY, kMessageRowY, 6);
    SetTweenTextSize(hud.gameOverScoreTween, 60, 130, 8);
    PlayTweenText(hud.gameOverScoreTween, hud.scoreText, 0);
}

// Takes the score text's place at the moment of the call, so that text must already be where
// pop-ups should end.
void RetargetPopups(const Hud& hud) {
    SetTweenTextX(hud.popupTween, kCanvasCentreX, GetTextX(hud.scoreText), 8);
    SetTweenTextY(hud.popupTween, kMessageRowY, GetTextY(hud.scoreText), 4);
}

} // namespace zindral
