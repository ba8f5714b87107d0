#pragma once
// Where the engine's CPU time goes within a frame. A stage is open while a scope of it lives;
// the engine's CPU time (the thread's CPU time less the time inside GL calls), the GL calls and
// the heap allocations are charged to the innermost open stage, so a stage nested in another
// (a collision cast in the game's logic) is taken out of the outer one. Engine and game
// functions the benchmark does not call itself are timed by link-time wrappers (see
// CMakeLists.txt).
#include <cstdint>

namespace orbix {

enum FrameStage : int {
    kStageOutside, // the benchmark's own bookkeeping between stages
    kStageGameLogic,
    kStageEngineUpdate, // tweens, sprite animation, the event pump
    kStageTunnelAndCollision,
    kStageShadowPass,
    kStageObjects3D,
    kStageParticles,
    kStageSprites2D, // sprites, text and the debug print, behind and in front of the scene
    kStageSwap,      // present, sound, input and joysticks
    kFrameStageCount
};

extern const char* const kFrameStageNames[kFrameStageCount];

struct StageFigures {
    double engineSeconds = 0;
    uint64_t glCalls = 0, allocations = 0;
};

struct FrameStageFigures {
    StageFigures stages[kFrameStageCount];
    // Readings of the thread's CPU clock the stage changes took (the GL probe's are apart).
    uint64_t clockReads = 0;
};

class StageScope {
  public:
    explicit StageScope(FrameStage stage);
    ~StageScope();
    StageScope(const StageScope&) = delete;
    StageScope& operator=(const StageScope&) = delete;
};

// The figures since the last call, then zero. Call with no scope open, just before
// TakeGLProbeFigures.
FrameStageFigures TakeFrameStageFigures();
// One bit per stage that a scope ever opened: a wrapped function that is never entered has been
// renamed, and its stage would read zero.
uint32_t StagesEverEntered();

} // namespace orbix
