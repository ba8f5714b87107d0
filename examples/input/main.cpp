// Input: what the keyboard, the mouse, touches and joysticks report, shown as it changes. The
// ring follows the pointer (the mouse, or the first finger); the square moves with the arrow
// keys or the first joystick's stick. Works the same with no joystick plugged in. Escape quits.
#include <cstdio>
#include <string>

#include <orbix/Orbix.h>

#include "ExampleLoop.h"

namespace {

// printf into a std::string, for the lines of the panel.
template <class... Values> std::string Line(const char* format, Values... values) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return std::string(buffer) + "\n";
}

std::string KeyboardLines(std::string& typed) {
    using namespace orbix;
    typed += GetCharBuffer(); // the characters typed since the last frame
    if (typed.size() > 24) typed.erase(0, typed.size() - 24);
    return Line("Keys: last code %d, Space %s, Shift %s", GetRawLastKey(),
                GetRawKeyState(Key::Space) ? "down" : "up", GetRawKeyState(Key::Shift) ? "down" : "up") +
           Line("Typed: %s", typed.c_str());
}

std::string MouseLines() {
    using namespace orbix;
    return Line("Mouse: %.0f, %.0f  buttons L%d M%d R%d  wheel %.0f", GetRawMouseX(), GetRawMouseY(),
                GetRawMouseLeftState(), GetRawMouseMiddleState(), GetRawMouseRightState(),
                GetRawMouseWheel()) +
           Line("Pointer: %.0f, %.0f %s", GetPointerX(), GetPointerY(), GetPointerState() ? "pressed" : "");
}

std::string TouchLines() {
    using namespace orbix;
    std::string lines = Line("Touches: %d", GetRawTouchCount(1));
    for (uint32_t touch = GetRawFirstTouchEvent(1); touch; touch = GetRawNextTouchEvent())
        lines += Line("  at %.0f, %.0f for %.1f s", GetRawTouchCurrentX(touch), GetRawTouchCurrentY(touch),
                      GetRawTouchTime(touch));
    return lines;
}

std::string JoystickLines() {
    using namespace orbix;
    std::string lines;
    for (int slot = 1; slot <= 4; ++slot) {
        if (!GetRawJoystickExists(slot)) {
            lines += Line("Joystick %d: none", slot);
            continue;
        }
        lines += Line("Joystick %d: %s%s", slot, GetRawJoystickName(slot).c_str(),
                      GetRawJoystickConnected(slot) ? "" : " (unplugged)") +
                 Line("  stick %.2f, %.2f  A%d B%d X%d Y%d", GetRawJoystickX(slot), GetRawJoystickY(slot),
                      GetRawJoystickButtonState(slot, JoystickButton::A),
                      GetRawJoystickButtonState(slot, JoystickButton::B),
                      GetRawJoystickButtonState(slot, JoystickButton::X),
                      GetRawJoystickButtonState(slot, JoystickButton::Y));
    }
    return lines;
}

} // namespace

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360, .depthBuffer = false})) return 1;
    SetWindowTitle("Input");
    SetVirtualResolution(640, 360);
    SetClearColor(20, 40, 30);

    const uint32_t panel = CreateText("");
    SetTextSize(panel, 14);
    SetTextPosition(panel, 10, 10);
    const uint32_t ring = LoadSprite("sprites/crosshair-sprite.png");
    SetSpriteSize(ring, 48, 48);
    SetSpriteColor(ring, 255, 230, 80, 255);
    const uint32_t square = CreateSprite(0);
    SetSpriteSize(square, 30, 30);
    SetSpriteColor(square, 90, 160, 255, 255);
    SetSpritePosition(square, 480, 250);

    std::string typed;
    while (loop.Running()) {
        SetTextString(panel, KeyboardLines(typed) + MouseLines() + TouchLines() + JoystickLines());
        // Positions are in virtual units, the same as the sprites'.
        SetSpritePositionByOffset(ring, GetPointerX(), GetPointerY());
        // The arrow keys, or else the first joystick's stick (with its dead zone).
        float dx = GetDirectionX(), dy = GetDirectionY();
        if (dx == 0 && dy == 0 && GetRawJoystickExists(1)) dx = GetRawJoystickX(1), dy = GetRawJoystickY(1);
        SetSpritePosition(square, GetSpriteX(square) + dx * 200 * GetFrameTime(),
                          GetSpriteY(square) + dy * 200 * GetFrameTime());
        loop.Sync();
    }
    CloseApplication();
    return 0;
}
