#include "HighScore.h"

#include "SavedFile.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {
namespace {

constexpr const char* kHighScoreFile = "zorlhighscore.dat";
constexpr const char* kBestRunFile = "bestrun.rec";

// Whether the score is stored now: a write that failed was reported and kept the old file.
bool WriteHighScore(int score) {
    ReplaceFile(kHighScoreFile, [score](uint32_t file) { WriteInteger(file, score); });
    return ReadHighScore() == score;
}

// The old recording goes first, so a new one that fails to save leaves none rather than the run
// of another score.
void WriteBestRun(int score, RunRecording* run) {
    DeleteFile(kBestRunFile);
    if (!run || !run->active || run->replay.frames.empty()) return;
    run->holdsRecord = true;
    run->replay.score = score;
    ReplaceFile(kBestRunFile, [run](uint32_t file) {
        WriteReplay(run->replay, [file](const std::string& line) { WriteLine(file, line); });
    });
}

} // namespace

int ReadHighScore() {
    // No file yet is the normal first run, not an error.
    if (!GetFileExists(kHighScoreFile)) return 0;
    uint32_t file = OpenToRead(kHighScoreFile);
    int value = ReadInteger(file);
    CloseFile(file);
    return value;
}

void SaveHighScore(int score, RunRecording* run) {
    // Copies of the game sharing a write folder may save at the same moment: the read, the
    // comparison and the writes happen under one lock, so the higher score is the one kept and
    // the recording beside it is that score's run. The score is written first and the recording
    // only once the score is stored; the recording names its score, so a stale one is never
    // taken for the run of the score kept.
    WithFileLocked(kHighScoreFile, [score, run] {
        const int stored = ReadHighScore();
        const bool newRecord = score > stored || (score == stored && run && run->holdsRecord);
        if (score >= stored && WriteHighScore(score) && newRecord) WriteBestRun(score, run);
    });
}

StoredBestRun LoadBestRun() {
    if (!GetFileExists(kBestRunFile)) return {};
    const std::string path = GetWritePath() + GetFolder() + kBestRunFile;
    LoadedReplay loaded = LoadReplay(path);
    if (!loaded.replay) return {.replay = {}, .problem = loaded.error};
    const Replay& replay = *loaded.replay;
    const int stored = ReadHighScore();
    if (!replay.score || replay.frames.empty())
        return {.replay = {}, .problem = "\"" + path + "\": not the recording of a run's score"};
    if (*replay.score != stored)
        return {.replay = {},
                .problem = "\"" + path + "\" is the run of a score of " + std::to_string(*replay.score) +
                           ", not of the high score " + std::to_string(stored)};
    return {.replay = std::move(loaded.replay), .problem = {}};
}

} // namespace zindral
