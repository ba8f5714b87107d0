#pragma once
// The recording of a session, frame by frame (`zindral --record FILE`, `--replay FILE`): a text
// file that starts with the line "zindral-replay 2" and the autopilot setting, then a "seed"
// line whenever a tunnel is built from a new seed and one "frame" line per frame.
#include <fstream>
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
    std::vector<ReplayFrame> frames; // the first one always carries a seed
};

struct LoadedReplay {
    std::optional<Replay> replay;
    // Without a replay: one line naming the file (and the line) and what is wrong with it.
    std::string error;
};

LoadedReplay LoadReplay(const std::string& path);

// Writes a recording as the session goes, each frame flushed, so a session that ends badly
// still leaves the frames up to its end.
class ReplayWriter {
  public:
    // Creates the file and writes the header; empty when that worked, else the file named with
    // what went wrong.
    std::string Open(const std::string& path, bool autopilot);
    // One frame; the seed line comes first when `runSeed` is not the last one written. A write
    // that fails reports once on standard error and ends the recording.
    void Add(unsigned runSeed, const FrameInput& input);

  private:
    std::ofstream out_;
    std::string path_;
    unsigned lastSeed_ = 0;
};

} // namespace zindral
