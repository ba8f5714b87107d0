#pragma once
#include <string>

namespace zindral {

// Builds the screen, the splash, the title with the stored high score and the HUD.
void Begin();

}  // namespace zindral
