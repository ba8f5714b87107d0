#pragma once
#include "Image.h"

namespace orbix::mediagen {

// 1920 x 1080 title art; the bands at y 240 (high score) and 800 (prompt) stay calm.
Image TitleScreen();
// The game's icon, a "Z" on a rounded tile, drawn at size x size pixels: the window's (64) and
// the desktop's (the hicolor theme's sizes).
Image AppIcon(int size);
inline constexpr int kAppIconSizes[] = {16, 32, 48, 64, 128, 256};
Image StudioSplashLogo(); // shown fading over black at start-up

} // namespace orbix::mediagen
