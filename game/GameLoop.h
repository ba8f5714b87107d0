#pragma once
// The game's frame: the state machine over the title (ready), the run in play, the pause menu
// and the game-over screen, with the restart; on the title, the best run watched instead.
#include "FrameInput.h"
#include "Game.h"

namespace zindral {

// One frame of the game's state machine; always ends with the tween update and Sync (a frame of
// the watched best run steps the engine by the recorded frame time instead). Returns 1 once the
// player chose QUIT.
int Loop(Game& g);
// The same frame without the engine's Sync, for a caller that runs the engine's stages itself.
int GameFrame(Game& g);
// The frame on given input instead of the engine's (a replay; GameFrame hands it the live one).
int PlayFrame(Game& g, const FrameInput& input);
// A recorded frame played back: PlayFrame, then the engine's frame stepped by the recorded
// frame time.
int ReplayLoop(Game& g, const FrameInput& input);
// Deletes what a run made that the delete-all commands of the restart do not reach: the
// tunnel with its hazards and gem lights, projectiles, emitters, tweens and the boss record.
void ReleaseRun(Game& g);
// Back to the title without storing anything: what the run made goes, its counters start again
// and Begin builds the title and a first tunnel anew. The invert setting survives, as do the
// loaded sounds.
void ReturnToTitle(Game& g);
// Stores the score of a run still in play (flying, or paused while flying); a finished run
// stored its score at game over.
void SaveRunInPlay(Game& g);
// Stores the score of a run still in play, then frees every engine object; the application
// module then closes the engine and the window.
void End(Game& g);

} // namespace zindral
