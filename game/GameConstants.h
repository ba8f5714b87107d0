#pragma once
// Values more than one part of the game must agree on.

namespace zindral {

// The virtual canvas every 2D position is given on, whatever the screen.
inline constexpr int kCanvasWidth = 1920, kCanvasHeight = 1080;
inline constexpr float kCanvasCentreX = kCanvasWidth / 2.0f, kCanvasCentreY = kCanvasHeight / 2.0f;

// The framed window's size when the command line names none.
inline constexpr int kDefaultWindowWidth = 1280, kDefaultWindowHeight = 720;

// Where 3D objects out of play wait (templates, a picked-up disruptor, a lowered shield): far
// beyond the fog and the camera's range.
inline constexpr float kParkedInWorld = 10000.0f;
// Where a hidden 2D sprite waits, and where the banner slides in from: off the canvas's top left.
inline constexpr float kOffCanvas = -1000.0f;

// The ship's sphere: what shots, pellets and the carrier's burst meet.
inline constexpr float kShipBodyRadius = 5.0f;
// The clearance the ship's slide keeps from walls and whatever else it touches: wider than its
// body, which only the projectiles and the burst meet.
inline constexpr float kShipSlideRadius = 10.0f;

} // namespace zindral
