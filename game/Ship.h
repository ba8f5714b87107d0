#pragma once
// The ship: an invisible sphere carrying camera 1, steered by the mouse or a game controller (or
// the autopilot), boosted, braked and backed off, sliding along whatever it touches; its health
// and shield.
#include <cstdint>

namespace zindral {

struct Hud;

// The ship's controls for one frame.
struct ShipControls {
    float dx = 0, dy = 0; // steering, in mouse units: the ship turns by a sixth of a degree per unit
    bool fire = false, boost = false, brake = false, backOff = false;
};

struct Ship {
    uint32_t sphere = 0;
    float health = 100.0f;
    float shield = 0.0f;
    float baseSpeed = 1.5f;
    float speedOffset = 0.0f;
    // Boost and brake pay or cost points each time it reaches the interval.
    float boostTimer = 0.0f;
    ShipControls controls;
    bool mouseCaptured = false;
    float lastPointerX = 0.0f, lastPointerY = 0.0f;
};

// The sphere with the camera fixed to it, at the tunnel's entrance heading +Z.
void CreateShip(Ship& ship);
// Mouse capture for steering: the pointer hidden and its movement measured from the canvas
// centre (or by relative motion where the window system provides it).
void CaptureMouse(Ship& ship);
void ReleaseMouse();

// The frame's steering and backing off, by `ship.controls`.
void TurnShip(Ship& ship);
// Boost and brake by `ship.controls`, with their points (timed by `fps`, the frame rate);
// none while the piece count is 12.
void BoostAndBrake(Ship& ship, Hud& hud, int segmentCount, float fps);
// Roll levelling, speed and forward motion; returns what the ship's slide touched (0: nothing).
uint32_t MoveShip(Ship& ship);
// Puts the ship where this frame's slide came to rest.
void SlideShip(const Ship& ship);
// The shield takes a whole hit while it lasts (announcing its end); else the health does.
void Damage(Ship& ship, Hud& hud, float amount);

} // namespace zindral
