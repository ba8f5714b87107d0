#pragma once
#include <string>

#include "Image.h"

namespace orbix::mediagen {

// Interface pictures of the pause menu, the invert-mouse checkbox and the HUD.
Image PauseBoxSprite();
Image MenuButtonSprite(const std::string& label);
Image InvertCheckboxSprite(bool checked);
// Frame around the 950 x 40 bar drawn 30 units right of and 5 units below its corner.
Image HealthBarFrameSprite();
Image CrosshairSprite();

} // namespace orbix::mediagen
