#pragma once
// The ship: an invisible sphere carrying camera 1, steered by the mouse (or the autopilot),
// boosted, braked and backed off by keys, sliding along whatever it touches.
namespace zindral {

// The sphere with the camera fixed to it, at the tunnel's entrance heading +Z.
void CreatePlayer();
// Steering and the keys, first thing in a playing frame.
void SteerAndFire();
// Roll levelling, speed, forward motion and collisions.
void MovePlayer();
// Puts the ship where this frame's slide came to rest.
void SlideShip();

// Mouse capture for steering: the pointer hidden and its movement measured from the canvas
// centre (or by relative motion where the window system provides it).
void CaptureMouse();
void ReleaseMouse();

}  // namespace zindral
