#pragma once
// The end of the program when its X display goes away (the X server ended).

namespace orbix {

// Once SDL's video runs on X11: a lost connection to the display ends the process at once, with
// one line on standard error and the status of a hang-up (SIGHUP, no core dump). Xlib's own
// handler calls exit in the middle of a frame, which runs the engine's teardown while its audio
// and streaming threads still use what it frees. Files are never left half written either way:
// every replacing write goes to a temporary file first.
void EndProcessWhenDisplayIsLost();

} // namespace orbix
