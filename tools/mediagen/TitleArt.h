#pragma once
#include "Image.h"

namespace orbix::mediagen {

// 1920 x 1080 title art; the bands at y 240 (high score) and 800 (prompt) stay calm.
Image TitleScreen();
Image WindowIcon();       // 64 x 64
Image StudioSplashLogo(); // shown fading over black at start-up

} // namespace orbix::mediagen
