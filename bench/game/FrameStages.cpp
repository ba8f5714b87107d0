#include "FrameStages.h"

#include "common/AllocationCounter.h"
#include "common/GLProbe.h"
#include "core/CpuTime.h"

namespace orbix {

const char* const kFrameStageNames[kFrameStageCount] = {"outside",          "game_logic",  "engine_update",
                                                        "tunnel_collision", "shadow_pass", "objects_3d",
                                                        "particles",        "sprites_2d",  "swap"};

namespace {

struct Mark {
    double engineSeconds;
    uint64_t glCalls, allocations;
};

constexpr int kDeepest = 16;

FrameStageFigures gFigures;
FrameStage gOpen[kDeepest] = {kStageOutside};
int gDepth = 0;
Mark gLast{};
bool gMarked = false;
uint32_t gEntered = 0;

Mark Now() {
    ++gFigures.clockReads;
    const GLProbeFigures& gl = PeekGLProbeFigures();
    return {ThreadCpuSeconds() - gl.driverCpuSeconds, gl.calls, AllocationCount()};
}

// Charges what happened since the last change to the stage open until now.
void ChangeStage() {
    const Mark now = Now();
    if (gMarked) {
        StageFigures& s = gFigures.stages[gOpen[gDepth]];
        s.engineSeconds += now.engineSeconds - gLast.engineSeconds;
        s.glCalls += now.glCalls - gLast.glCalls;
        s.allocations += now.allocations - gLast.allocations;
    }
    gLast = now;
    gMarked = true;
}

} // namespace

StageScope::StageScope(FrameStage stage) {
    gEntered |= 1u << stage;
    if (stage != gOpen[gDepth]) ChangeStage();
    gOpen[++gDepth] = stage;
}

StageScope::~StageScope() {
    if (gOpen[gDepth - 1] != gOpen[gDepth]) ChangeStage();
    --gDepth;
}

FrameStageFigures TakeFrameStageFigures() {
    ChangeStage();
    FrameStageFigures taken = gFigures;
    gFigures = {};
    // The reading that closes this frame opens the next, counted from the GL probe's figures as
    // they will be once taken, which the caller does next.
    gLast.engineSeconds += PeekGLProbeFigures().driverCpuSeconds;
    gLast.glCalls = 0;
    return taken;
}

uint32_t StagesEverEntered() {
    return gEntered;
}

} // namespace orbix

// Link-time wrappers (-Wl,--wrap=<symbol>): the game's and the engine's calls of these
// functions land here and go on to the real ones inside a stage scope.
#define ORBIX_STAGE_WRAP(stage, result, symbol, params, args)                                                \
    extern "C" result __real_##symbol params;                                                                \
    extern "C" result __wrap_##symbol params {                                                               \
        orbix::StageScope scope(stage);                                                                      \
        return __real_##symbol args;                                                                         \
    }

namespace zindral {
struct Game;
}
namespace orbix {
struct ParticleCamera3D;
}

// zindral::UpdateTunnel(Game&)
ORBIX_STAGE_WRAP(orbix::kStageTunnelAndCollision, void, _ZN7zindral12UpdateTunnelERNS_4GameE,
                 (zindral::Game & g), (g))
// orbix::ObjectRayCast(uint32_t, float x6)
ORBIX_STAGE_WRAP(orbix::kStageTunnelAndCollision, uint32_t, _ZN5orbix13ObjectRayCastEjffffff,
                 (uint32_t id, float a, float b, float c, float d, float e, float f), (id, a, b, c, d, e, f))
// orbix::ObjectSphereCast(uint32_t, float x7)
ORBIX_STAGE_WRAP(orbix::kStageTunnelAndCollision, uint32_t, _ZN5orbix16ObjectSphereCastEjfffffff,
                 (uint32_t id, float a, float b, float c, float d, float e, float f, float r),
                 (id, a, b, c, d, e, f, r))
// orbix::ObjectSphereSlide(uint32_t, float x7)
ORBIX_STAGE_WRAP(orbix::kStageTunnelAndCollision, uint32_t, _ZN5orbix17ObjectSphereSlideEjfffffff,
                 (uint32_t id, float a, float b, float c, float d, float e, float f, float r),
                 (id, a, b, c, d, e, f, r))
// orbix::UpdateAllTweens(float)
ORBIX_STAGE_WRAP(orbix::kStageEngineUpdate, void, _ZN5orbix15UpdateAllTweensEf, (float dt), (dt))
// orbix::Update3DParticlesAll(float)
ORBIX_STAGE_WRAP(orbix::kStageParticles, void, _ZN5orbix20Update3DParticlesAllEf, (float dt), (dt))
// orbix::Draw3DParticlesAll(const ParticleCamera3D&)
ORBIX_STAGE_WRAP(orbix::kStageParticles, void, _ZN5orbix18Draw3DParticlesAllERKNS_16ParticleCamera3DE,
                 (const orbix::ParticleCamera3D& camera), (camera))
// orbix::RenderScene3D()
ORBIX_STAGE_WRAP(orbix::kStageObjects3D, void, _ZN5orbix13RenderScene3DEv, (), ())

// The buffer swap is the driver's work (on a software rasteriser, the copy of the finished
// picture to the window), though it is not a call of the GL table.
struct SDL_Window;
extern "C" void __real_SDL_GL_SwapWindow(SDL_Window* window);
extern "C" void __wrap_SDL_GL_SwapWindow(SDL_Window* window) {
    const double started = orbix::ThreadCpuSeconds();
    __real_SDL_GL_SwapWindow(window);
    orbix::ChargeDriverSeconds(orbix::ThreadCpuSeconds() - started);
}
