#pragma once
// Commands on the game window: full screen and framed sizes, title, resizing, orientation
// flags, the system cursor and the platform's name.
#include <string>

#include <orbix/Window.h>

namespace orbix {

// Back to the start-up window state (engine reset): flags, cursor, title.
void ResetWindowState();

} // namespace orbix
