#pragma once
// The 2D interface's record (title, pause menu, HUD bars, texts and their tweens, the score
// with its flying pop-ups, the scrolling stars) and what the run shows on it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zindral {

struct Colour {
    int red, green, blue;
};

struct ScorePopup {
    uint32_t text = 0;
    int amount = 0;
};

// Engine handles, 0 = none.
struct Hud {
    uint32_t splashSprite = 0;
    uint32_t titleSprite = 0;
    uint32_t fontSolid = 0;
    uint32_t highScoreText = 0;
    uint32_t loadingText = 0;
    uint32_t starsSprite = 0;
    uint32_t pauseBoxSprite = 0, resumeButton = 0, restartButton = 0, quitButton = 0;
    uint32_t optionsButton = 0; // the pause menu's, below the row of the other three
    int pauseFocus = 0;         // the pause menu's button Enter or A chooses
    uint32_t invertUncheckedSprite = 0, invertCheckedSprite = 0;
    uint32_t healthFrameSprite = 0, healthBarSprite = 0;
    uint32_t shieldFrameSprite = 0, shieldBarSprite = 0;
    uint32_t crosshairSprite = 0;
    uint32_t explosionTemplate = 0;
    uint32_t gameOverExplosion = 0;
    uint32_t scoreText = 0, messageText = 0, stageText = 0, gameOverText = 0;
    uint32_t healthFrameTween = 0, healthBarTween = 0, healthResizeTween = 0;
    uint32_t shieldFrameTween = 0, shieldBarTween = 0;
    uint32_t popupTween = 0, messageTween = 0, gameOverScoreTween = 0;

    // The counter; pop-ups add their points when they land in it.
    int score = 0;
    // The score the counter's text shows: the text is laid out again only when it changes.
    std::optional<int> shownScore;
    std::vector<ScorePopup> scorePopups;
    float starsScroll = 0.0f;
};

// The bars' frames and fills: off the canvas's left edge until they slide in to their places.
inline constexpr float kBarHiddenX = -1050.0f;
inline constexpr float kBarFrameX = 20.0f, kBarFillX = 50.0f;
// The score counter's place at the top right, where the final score grows from.
inline constexpr float kScoreCounterX = 1500.0f, kScoreCounterY = 1.0f;
// The row below the centre where stage messages show, pop-ups start and the final score ends.
inline constexpr float kMessageRowY = 700.0f;

void AddScore(Hud& hud, int amount);
void ShowStageMessage(const Hud& hud, int stage);
void ShowBanner(const Hud& hud, const std::string& text, Colour colour);
// The shield's bars slide in from where they are, or out from their places.
void SlideShieldBarsIn(const Hud& hud);
void SlideShieldBarsOut(const Hud& hud);
void UpdateHUD(Hud& hud, float health, float shield);
void ShowFinalScore(Hud& hud);
// Pop-ups still in flight end where the final score now is.
void RetargetPopups(const Hud& hud);

} // namespace zindral
