/*
 * Holds one run's frames in memory: a start replaces whatever was there, frames are appended only
 * while it is active, and dropping it restores the inactive default.
 */
#include "RunRecording.h"

namespace zindral {

void StartRunRecording(RunRecording& recording, unsigned seed, bool autopilot, bool invertMouse) {
    recording = {.active = true,
                 .seed = seed,
                 .holdsRecord = false,
                 .replay = {.autopilot = autopilot, .invertMouse = invertMouse, .score = {}, .frames = {}}};
}

void RecordRunFrame(RunRecording& recording, const FrameInput& input) {
    if (!recording.active) return;
    // Later frames carry 0, which playback takes as no new seed.
    const unsigned seed = recording.replay.frames.empty() ? recording.seed : 0;
    recording.replay.frames.push_back({.seed = seed, .input = input});
}

void DropRunRecording(RunRecording& recording) {
    recording = {};
}

} // namespace zindral
