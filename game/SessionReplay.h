#pragma once
// Recording a session as it is played, and playing a recording back in place of the player.
#include "ReplayFile.h"

namespace zindral {

struct Game;

// The game's frame as Loop runs it, then that frame's input into the recording (frames run
// while the game is still loading are redraws, not play, and are left out).
int RecordingLoop(Game& g, ReplayWriter& writer);

class ReplayPlayer {
  public:
    explicit ReplayPlayer(Replay replay) : replay_(std::move(replay)) {}
    // Before Begin: the recorded first seed, autopilot and invert settings, and the input taken
    // from the recording.
    void Prepare(Game& g) const;
    // The next recorded frame (a redraw while loading plays none); 1 once the recording is over.
    int Loop(Game& g);
    // Every recorded frame has been played.
    bool Over() const { return next_ == replay_.frames.size(); }

  private:
    Replay replay_;
    size_t next_ = 0;
};

} // namespace zindral
