#pragma once
// The game's settings, state and the engine IDs it holds. The game owns nothing else.
#include <cstdint>
#include <string>
#include <vector>

#include "PieceLayout.h"

namespace zindral {

enum GameStateId : int { kGameOver = 0, kPlaying = 1, kPaused = 2, kReady = 3 };

struct ScorePopup {
    uint32_t text = 0;
    int amount = 0;
};

// One piece of the tunnel with what it carries (all IDs engine handles, 0 = none). The hazard
// and drop fields are filled by the pick-ups and enemies; the builder and the restart free them.
struct TunnelSegment {
    PieceKind kind = PieceKind::CornerA;
    uint32_t pipe = 0;
    Point3 start, end;
    std::vector<uint32_t> coins;
    uint32_t gem = 0;
    uint32_t gemEmitter = 0;
    uint32_t blocker = 0;
    int lightId = 0;
    bool blockerHit = false;
    uint32_t exitBlocker = 0;
    int directionIn = kPlusZ, directionOut = kPlusZ;

    uint32_t mine = 0;
    Point3 minePosition;
    float mineHealth = 100.0f;
    uint32_t mineHealthBar = 0, mineExplosionEmitter = 0, mineExplosionSprite = 0;
    bool mineExploded = false;

    uint32_t enemy = 0;
    Point3 enemyPosition, enemyHome;
    uint32_t enemyMoveTween = 0, enemyTrailEmitter = 0, enemyExplosionEmitter = 0;
    float enemyHealth = 0.0f;
    uint32_t enemyHealthBar = 0;
    bool enemyDestroyed = false;
    float enemyFireInterval = 4.0f, enemyFireTimer = 0.0f;

    uint32_t drop = 0;
    int dropKind = 0;
};

// A projectile in flight: the player's shots and the enemies' pellets.
struct ShotRecord {
    uint32_t object = 0;
    Point3 position;  // where its next sweep starts: the projectile's own position after its last move
    uint32_t emitter = 0;  // its trail; 0 for the disruptor
    bool big = false;      // the disruptor
    int frames = 0;        // frames flown
};

// The boss round's one record (IDs engine handles, 0 = none).
struct BossState {
    float health = 1000.0f;
    uint32_t healthBar = 0;
    uint32_t boss = 0;
    uint32_t shieldSphere = 0;
    bool shieldUp = true;
    float shieldTimer = 0.0f;
    uint32_t exitBlocker = 0;
    uint32_t probe = 0, anchor = 0, aim = 0;
    Point3 savedPosition, savedAngles;
    Point3 position;
    float forwardSpeed = 5.0f;
    int probeDistance = 0;
    uint32_t turnTween = 0;
    uint32_t exhaustLeft = 0, exhaustRight = 0;
    uint32_t carrier = 0;
    bool carrierBurst = false;
    uint32_t deathEmitter = 0, carrierTrail = 0, carrierBurstEmitter = 0;
    float carrierFrames = 0.0f;
    bool carrierActive = false;
    uint32_t disruptorModel = 0;
    bool dropActive = false;
    bool announced = false;
    int phase = 0;
};

struct TunnelTextures {
    uint32_t holodeck = 0, holodeck2 = 0, iron = 0, electronic = 0, bark = 0, stoneWall = 0, wicker = 0;
    uint32_t circleGrid = 0, stoneCladding = 0, stoneCladdingWindows = 0, concrete1 = 0, concrete1Windows = 0;
    uint32_t concrete2 = 0, concrete2Windows = 0, metalPlate = 0, metalPlateWindows = 0;
    uint32_t stoneCladdingBlue = 0, stackedSlabs = 0, cobblestone = 0;
};

// Every 3D object in play is a clone of one of these, parked out of sight.
struct Templates {
    uint32_t corner = 0, straight = 0, bossRoom = 0, longStraight = 0, blocker = 0, mine = 0;
    uint32_t exitBlocker = 0, coin = 0, gem = 0, heart = 0, shield = 0, weapon = 0, disruptor = 0, enemy = 0;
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
    float boostScoreInterval = 0.5f;
    float baseSpeed = 1.5f;
    float maxSpeedOffset = 2.0f;
    float minSpeedOffset = -1.0f;
    float speedOffset = 0.0f;
    int segmentCount = 0;
    int lightCounter = 1;
    int score = 0;
    int buildDirection = kPlusZ;
    Point3 buildCursor;
    int stageDelay = 3;
    float arcAngle = 3.14159f;
    float fireTimer = 0.0f, boostTimer = 0.0f;
    bool alternateCannon = false, disruptorLoaded = false, lastWasStraight = false;
    bool invertMouse = false;  // survives restarts
    bool mouseCaptured = false;
    bool clickConsumed = false;
    bool restartRequested = false;
    bool quitRequested = false;
    bool loading = false;  // Begin is building the world  // the pause menu's QUIT: Loop returns 1 after this frame
    float lastPointerX = 0.0f, lastPointerY = 0.0f;
    // The seed the next tunnel is built with; 0 takes the time. `runSeed` is the one in use.
    unsigned seedOverride = 0;
    unsigned runSeed = 0;
    // The autopilot flies instead of the mouse (tests, benchmarks, `zindral --autopilot`).
    bool autopilot = false;
    // It holds fire all the time instead of only at targets ahead, and keeps to the line of fire
    // (the combat benchmark and the long combat run).
    bool autopilotFiresAlways = false;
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

    // 3D handles made by Begin.
    TunnelTextures textures;
    uint32_t currentTexture = 0;
    Templates templates;
    uint32_t particleImage = 0, explodeParticleImage = 0;
    uint32_t playerSphere = 0;
    uint32_t firstSegmentPipe = 0, secondSegmentPipe = 0;

    std::vector<TunnelSegment> segments;
    std::vector<ScorePopup> scorePopups;
    std::vector<ShotRecord> playerShots, enemyBullets;
    // The one explosion sprite of a rammed blocker; a later ramming replaces it.
    uint32_t blockerExplosionSprite = 0;
    // Emitters whose owner is gone, deleted once their last particle has died.
    std::vector<uint32_t> finishingEmitters;
    BossState boss;
};

GameState& Game();

}  // namespace zindral
