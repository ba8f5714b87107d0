#pragma once
// The clear that starts a frame's picture, on the window or on the stand-in that takes its
// place. With letterbox bars the surface is cleared to the border colour and, when the canvas
// has a colour of its own, a rectangle of the canvas's size fills it with the clear colour
// (the clear itself cannot be limited to the canvas).
namespace orbix {

class Renderer;

void ClearCanvas(Renderer& renderer);

} // namespace orbix
