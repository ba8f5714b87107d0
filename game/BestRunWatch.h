#pragma once
// WATCH BEST RUN on the title: the stored best run played back from its start to its end in
// place of the player, then the title again. The viewer's Escape leaves early; nothing else the
// viewer does reaches the run, and a replay stores no score.
#include <cstdint>
#include <optional>
#include <string>

#include "SessionReplay.h"

namespace zindral {

struct BestRunWatch {
    // While the title offers it: the stored best run and the entry's text.
    std::optional<Replay> offered;
    uint32_t entryText = 0;
    // The stored best run playing back.
    std::optional<ReplayPlayer> player;
    // The viewer's own settings, given back when the watch ends.
    bool viewerAutopilot = false, viewerInvertMouse = false;
    unsigned viewerSeedOverride = 0;
    // The last problem with the stored recording that was reported, so a title built again over
    // the same damaged file does not repeat it.
    std::string reportedProblem;
};

// At the end of Begin: the title offers WATCH BEST RUN when a valid best run is stored, and
// names in one line a stored one that cannot be watched. A replay, a session recorded to a file
// and the autopilot (which never waits on the title) offer none.
void OfferBestRun(Game& g);
// The run starts: the title's entry goes, with the recording it offered.
void WithdrawBestRun(BestRunWatch& watch);
// A click on the entry, or R, on the waiting title.
bool WatchRequested(const Game& g, const FrameInput& input);
// Rebuilds the world from the best run's seed and settings and plays it from its first frame.
void StartWatching(Game& g);
bool Watching(const Game& g);
// One frame of the watch: the next recorded frame, or, once the recording is over or on the
// viewer's Escape, the viewer's title again with the viewer's settings.
void WatchFrame(Game& g);

} // namespace zindral
