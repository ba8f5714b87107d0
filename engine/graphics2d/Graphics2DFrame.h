#pragma once
// Where the frame cycle calls the 2D side: start-up, the update stage, the two 2D passes
// around the 3D scene, the debug print text, and reset.
#include <cstdint>

#include <orbix/Print.h>

namespace orbix {

// Makes the default font images and the debug print text (after the renderer is up).
void StartGraphics2D();
// Animated images, sprite animation (by the frame time) and texts.
void UpdateGraphics2D(float frameTime, double now);
// 2D items deeper than the 3D scene depth, drawn before the 3D scene; true when any was drawn.
bool RenderGraphics2DBehind3D();
// 2D items at or in front of the 3D scene depth, drawn after it.
void RenderGraphics2DFront();
// Shows the text printed this frame (and empties the print buffer); after the front pass.
void RenderDebugPrint();
// Deletes every image, sprite, text, tween and chain and restores the defaults.
void ResetGraphics2D();

// The frame cycle calls this after a change of virtual resolution.
void ResizeDebugPrintForVirtualWidth(int virtualWidth);

} // namespace orbix
