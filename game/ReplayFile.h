#pragma once
// The recording of a session or of one run, frame by frame (`zindral --record FILE`,
// `--replay FILE`, the best run kept beside the high score): a text file that starts with the
// line "zindral-replay 2", the autopilot and invert settings it starts with and, for a run that
// made a score, that score; then a "seed" line whenever a tunnel is built from a new seed and one
// "frame" line per frame.
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "FrameInput.h"

namespace zindral {

struct ReplayFrame {
    // Non-zero: the tunnel built before or during this frame takes this seed.
    unsigned seed = 0;
    FrameInput input;
};

struct Replay {
    bool autopilot = false;
    bool invertMouse = false;
    // The score the recorded run ended with; a session's recording has none.
    std::optional<int> score;
    std::vector<ReplayFrame> frames; // the first one always carries a seed
};

struct LoadedReplay {
    std::optional<Replay> replay;
    // Without a replay: one line naming the file (and the line) and what is wrong with it.
    std::string error;
};

LoadedReplay LoadReplay(const std::string& path);

// The text of a whole recording, handed over line by line without line ends.
void WriteReplay(const Replay& replay, const std::function<void(const std::string&)>& writeLine);

// Writes a recording as the session goes, each frame flushed, so a session that ends badly
// still leaves the frames up to its end.
class ReplayWriter {
  public:
    // Creates the file and writes the header; empty when that worked, else the file named with
    // what went wrong.
    std::string Open(const std::string& path, bool autopilot, bool invertMouse);
    // One frame; the seed line comes first when `runSeed` is not the last one written. A write
    // that fails reports once on standard error and ends the recording.
    void Add(unsigned runSeed, const FrameInput& input);

  private:
    std::ofstream out_;
    std::string path_;
    unsigned lastSeed_ = 0;
};

} // namespace zindral
