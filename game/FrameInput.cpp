#include "FrameInput.h"

#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

FrameInput ReadFrameInput() {
    return {
        .frameTime = GetFrameTime(),
        .fps = ScreenFPS(),
        .lostFocus = GetPaused() != 0,
        .pointerPressed = GetPointerPressed() != 0,
        .pointerX = GetPointerX(),
        .pointerY = GetPointerY(),
        .escapePressed = GetRawKeyPressed(Key::Escape) != 0,
        .invertPressed = GetRawKeyPressed(Key::C) != 0,
        .endBossPressed = GetRawKeyPressed(Key::D) != 0,
        .steering = {},
    };
}

} // namespace zindral
