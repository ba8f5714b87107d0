#pragma once
// The stored best score and, beside it, the recording of the run that made it ("bestrun.rec"),
// kept a matching pair in the write folder under a lock shared with other copies of the game.
#include <optional>
#include <string>

#include "ReplayFile.h"
#include "RunRecording.h"

namespace zindral {

// The stored best score; a missing or empty file reads as 0.
int ReadHighScore();
// Stores the run's score when it is at least the stored one (an equal score is written again).
// When it beats the stored score, or equals it and `run` already holds the record, the run's
// recording replaces the stored one, which goes even when there is no recording to take its
// place. A failed save is reported once and keeps the stored files; a recording that fails
// to save never costs the score.
void SaveHighScore(int score, RunRecording* run = nullptr);

struct StoredBestRun {
    std::optional<Replay> replay;
    // Without a replay: why the stored one cannot be watched, in one line (empty when there is
    // none at all).
    std::string problem;
};

// The stored best run, when it is a readable recording of the stored high score.
StoredBestRun LoadBestRun();

} // namespace zindral
