#include "SessionReplay.h"

#include "Game.h"
#include "GameLoop.h"

namespace zindral {

int RecordingLoop(Game& g, ReplayWriter& writer) {
    const int quit = Loop(g);
    if (!g.session.loading) writer.Add(g.session.runSeed, g.input);
    return quit;
}

void ReplayPlayer::Prepare(Game& g) const {
    g.session.replaying = true;
    g.session.autopilot = replay_.autopilot;
    g.settings.invertMouse = replay_.invertMouse;
    if (!replay_.frames.empty()) g.session.seedOverride = replay_.frames.front().seed;
}

int ReplayPlayer::Loop(Game& g) {
    if (g.session.loading) return zindral::Loop(g);
    if (Over()) return 1;
    const ReplayFrame& frame = replay_.frames[next_++];
    // The run that starts in this frame builds its tunnel from the recorded seed.
    if (frame.seed) g.session.seedOverride = frame.seed;
    return ReplayLoop(g, frame.input);
}

} // namespace zindral
