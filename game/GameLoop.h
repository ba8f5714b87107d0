#pragma once

namespace zindral {

// One frame of the game's state machine; always ends with the tween update and Sync.
int Loop();
// Frees everything and ends the process with status 0.
[[noreturn]] void End();

}  // namespace zindral
