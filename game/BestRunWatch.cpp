#include "BestRunWatch.h"

#include <cstdio>

#include "Game.h"
#include "GameConstants.h"
#include "GameLoop.h"
#include "HighScore.h"
#include "Interface.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

void EndWatching(Game& g) {
    BestRunWatch& watch = g.bestRun;
    watch.player.reset();
    g.session.replaying = false;
    // A recorded QUIT ends the watch, not the program.
    g.session.quitRequested = false;
    g.session.autopilot = watch.viewerAutopilot;
    g.settings.invertMouse = watch.viewerInvertMouse;
    g.session.seedOverride = watch.viewerSeedOverride;
    ReturnToTitle(g);
}

} // namespace

void OfferBestRun(Game& g) {
    BestRunWatch& watch = g.bestRun;
    // Begin follows the deletion of every text, the last title's entry with them.
    watch.entryText = 0;
    watch.offered.reset();
    const Session& session = g.session;
    if (session.replaying || session.recordingToFile || session.autopilot) return;
    StoredBestRun stored = LoadBestRun();
    if (!stored.problem.empty() && stored.problem != watch.reportedProblem)
        std::fprintf(stderr, "zindral: the best run cannot be watched: %s\n", stored.problem.c_str());
    watch.reportedProblem = stored.problem;
    if (!stored.replay) return;
    watch.offered = std::move(stored.replay);
    watch.entryText = MakeCentredText("WATCH BEST RUN", 70, kCanvasCentreX, 950);
}

void WithdrawBestRun(BestRunWatch& watch) {
    if (watch.entryText) DeleteText(watch.entryText);
    watch.entryText = 0;
    watch.offered.reset();
}

bool WatchRequested(const Game& g, const FrameInput& input) {
    const uint32_t entry = g.bestRun.entryText;
    if (!entry || g.session.state != kReady) return false;
    const bool clicked = input.pointerPressed && GetTextHitTest(entry, input.pointerX, input.pointerY);
    return clicked || GetRawKeyPressed(Key::R);
}

void StartWatching(Game& g) {
    BestRunWatch& watch = g.bestRun;
    watch.viewerAutopilot = g.session.autopilot;
    watch.viewerInvertMouse = g.settings.invertMouse;
    watch.viewerSeedOverride = g.session.seedOverride;
    watch.player.emplace(std::move(*watch.offered));
    WithdrawBestRun(watch);
    watch.player->Prepare(g);
    ReturnToTitle(g);
}

bool Watching(const Game& g) {
    return g.bestRun.player.has_value();
}

void WatchFrame(Game& g) {
    ReplayPlayer& player = *g.bestRun.player;
    // The viewer's Escape is read here only: the recording's input is all the run plays. The
    // last recorded frame stays on screen for one frame; a recorded QUIT ends the watch at once.
    if (GetRawKeyPressed(Key::Escape) || player.Over() || player.Loop(g)) EndWatching(g);
}

} // namespace zindral
