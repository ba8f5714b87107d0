#pragma once
// Building the 2D interface start-up shows: the backdrop, the pause menu, the invert checkbox,
// the health and shield bars, the crosshair, the texts and their tweens.
#include <string>

#include "Hud.h"

namespace zindral {

// A text centred on (x, y).
uint32_t MakeCentredText(const std::string& text, float size, float x, float y);
// Everything but the splash and the title; the checkbox shows the current invert setting.
void BuildInterface(Hud& hud, bool invertMouse);
// The ticked or the empty box at its place, the other one parked off the canvas.
void ShowInvertCheckbox(const Hud& hud, bool invertMouse);
void ShowPauseMenu(const Hud& hud, bool visible);

} // namespace zindral
