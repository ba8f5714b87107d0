/*
 * Takes one snapshot of the engine's timing, focus, pointer, keys and controller for a live frame,
 * merging arrow keys and d-pad into the same menu moves. GameFrame reads it once and hands it to
 * PlayFrame; a replay gives PlayFrame a recorded one instead.
 */
#include "FrameInput.h"

#include "Gamepad.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

FrameInput ReadFrameInput() {
    // Looked up once, so the presses and the flight controls come from the same controller.
    const int pad = ConnectedGamepad();
    const GamepadPresses presses = ReadGamepadPresses(pad);
    const auto key = [](unsigned code) { return GetRawKeyPressed(code) != 0; };
    return {
        .frameTime = GetFrameTime(),
        .fps = ScreenFPS(),
        .lostFocus = GetPaused() != 0,
        .pointerPressed = GetPointerPressed() != 0,
        .pointerX = GetPointerX(),
        .pointerY = GetPointerY(),
        .escapePressed = key(Key::Escape),
        .invertPressed = key(Key::C),
        .endBossPressed = key(Key::D),
        .upPressed = key(Key::Up) || presses.up,
        .downPressed = key(Key::Down) || presses.down,
        .leftPressed = key(Key::Left) || presses.left,
        .rightPressed = key(Key::Right) || presses.right,
        .choosePressed = key(Key::Enter) || presses.a,
        .padBackPressed = presses.b,
        .padStartPressed = presses.start,
        .steering = {},
        .gamepad = ReadGamepadControls(pad),
    };
}

} // namespace zindral
