#pragma once
// The live run's recording, kept in memory from the frame the run starts until the title comes
// back: its seed, the settings it starts with and every frame's input, stored beside the high
// score when the run makes a new one and dropped otherwise.
#include "ReplayFile.h"

namespace zindral {

struct RunRecording {
    bool active = false;
    // The seed the run's tunnel was built from; the first frame carries it.
    unsigned seed = 0;
    // The stored high score is this run's, with this recording beside it: storing the same score
    // again later stores the longer recording with it.
    bool holdsRecord = false;
    Replay replay;
};

// Starts a run's recording afresh; the frame that starts the run is the first one added.
void StartRunRecording(RunRecording& recording, unsigned seed, bool autopilot, bool invertMouse);
// Adds a finished frame while a run is recorded.
void RecordRunFrame(RunRecording& recording, const FrameInput& input);
// Forgets the run and frees the memory its frames took.
void DropRunRecording(RunRecording& recording);

} // namespace zindral
