#pragma once
// Everything the game's frame takes from outside: the player's keys, pointer and game
// controller, the window's focus and the engine's frame timing. Read once at the start of a
// live frame, or taken from a recording, so a recorded session plays back exactly.
#include "Ship.h"

namespace zindral {

struct FrameInput {
    float frameTime = 0.0f; // seconds the last frame took: tweens and animations step by it
    float fps = 60.0f;      // the smoothed frame rate: boosting and braking score by it
    bool lostFocus = false; // the window lost the focus, which pauses a run
    bool pointerPressed = false;
    float pointerX = 0.0f, pointerY = 0.0f; // canvas units
    bool escapePressed = false;
    bool invertPressed = false;  // C: inverts the mouse while flying
    bool endBossPressed = false; // D: ends the boss at once (a testing aid)
    // The menus' moves: an arrow key or the controller's d-pad.
    bool upPressed = false, downPressed = false, leftPressed = false, rightPressed = false;
    bool choosePressed = false; // Enter, or the controller's A
    bool padBackPressed = false, padStartPressed = false;
    // The ship's controls as flown this frame (the player's or the autopilot's); a live frame
    // fills them in while flying, other frames leave them at rest.
    ShipControls steering;
    // A live frame's controller controls, at rest without one. They are not recorded: what they
    // flew is in `steering`.
    ShipControls gamepad;

    // Escape or Start: the pause menu opens (or closes again).
    bool PausePressed() const { return escapePressed || padStartPressed; }
    // Escape or B: back out of a menu.
    bool BackPressed() const { return escapePressed || padBackPressed; }
};

// This frame's input from the engine; the steering stays at rest.
FrameInput ReadFrameInput();

} // namespace zindral
