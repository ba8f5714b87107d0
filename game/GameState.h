#pragma once
// The game's settings, state and the engine IDs it holds. The game owns nothing else.
#include <cstdint>
#include <string>
#include <vector>

namespace zindral {

enum GameStateId : int { kGameOver = 0, kPlaying = 1, kPaused = 2, kReady = 3 };

struct ScorePopup {
    uint32_t text = 0;
    int amount = 0;
};

struct GameState {
    // Settings and run state.
    int gameState = kReady;
    int stateBeforePause = kReady;
    std::string deviceBaseName;
    // No touch controls and the wider field of view; the Linux desktop is a desktop as Windows is.
    bool OnDesktop() const { return deviceBaseName == "windows" || deviceBaseName == "linux"; }
    float health = 100.0f;
    float shield = 0.0f;
    float fireInterval = 0.6f;
    float baseSpeed = 1.5f;
    int segmentCount = 0;
    int score = 0;
    bool invertMouse = false;  // survives restarts
    bool mouseCaptured = false;
    bool clickConsumed = false;
    bool restartRequested = false;
    bool quitRequested = false;  // the pause menu's QUIT: Loop returns 1 after this frame
    float lastPointerX = 0.0f, lastPointerY = 0.0f;
    float starsScroll = 0.0f;

    // 2D handles made by Begin.
    uint32_t splashSprite = 0;
    uint32_t titleSprite = 0;
    uint32_t fontSolid = 0;
    uint32_t highScoreText = 0;
    uint32_t loadingText = 0;
    uint32_t starsSprite = 0;
    uint32_t pauseBoxSprite = 0, resumeButton = 0, restartButton = 0, quitButton = 0;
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

    std::vector<ScorePopup> scorePopups;
};

GameState& Game();

}  // namespace zindral
