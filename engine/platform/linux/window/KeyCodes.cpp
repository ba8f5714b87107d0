/*
 * Translates SDL's physical key positions into the engine's key codes through one array indexed by
 * scancode. The array is built on the first lookup and does not change afterwards; entries nobody
 * sets stay 0, which means the key has no code.
 */
#include "KeyCodes.h"

#include <array>

namespace orbix {
namespace {

struct KeyTable {
    std::array<unsigned short, SDL_NUM_SCANCODES> codes{};

    // Maps a run of neighbouring scancodes to consecutive codes, both ends included. Starting at
    // 'A' (65), the third scancode of the run gets 67. It only suits keys that SDL numbers without
    // gaps.
    void Range(int firstScancode, int lastScancode, int firstCode) {
        for (int s = firstScancode; s <= lastScancode; ++s)
            codes[s] = static_cast<unsigned short>(firstCode + s - firstScancode);
    }

    KeyTable() {
        Range(SDL_SCANCODE_A, SDL_SCANCODE_Z, 'A');
        // SDL places 0 after 9, on the top row and on the keypad alike, so each zero is set on its
        // own.
        Range(SDL_SCANCODE_1, SDL_SCANCODE_9, '1');
        codes[SDL_SCANCODE_0] = '0';
        Range(SDL_SCANCODE_F1, SDL_SCANCODE_F12, 112);
        // SDL's F13 does not follow F12 directly, hence a second run; the codes do continue, from
        // 123 for F12 to 124.
        Range(SDL_SCANCODE_F13, SDL_SCANCODE_F24, 124);
        Range(SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, 97);
        codes[SDL_SCANCODE_KP_0] = 96;
        // Left and right modifiers share one code here, as do both Enter keys, so the result
        // cannot tell the sides apart.
        const std::pair<SDL_Scancode, int> singles[] = {
            {SDL_SCANCODE_BACKSPACE, 8},
            {SDL_SCANCODE_TAB, 9},
            {SDL_SCANCODE_RETURN, 13},
            {SDL_SCANCODE_KP_ENTER, 13},
            {SDL_SCANCODE_LSHIFT, 16},
            {SDL_SCANCODE_RSHIFT, 16},
            {SDL_SCANCODE_LCTRL, 17},
            {SDL_SCANCODE_RCTRL, 17},
            {SDL_SCANCODE_LALT, 18},
            {SDL_SCANCODE_RALT, 18},
            {SDL_SCANCODE_PAUSE, 19},
            {SDL_SCANCODE_CAPSLOCK, 20},
            {SDL_SCANCODE_ESCAPE, 27},
            {SDL_SCANCODE_SPACE, 32},
            {SDL_SCANCODE_PAGEUP, 33},
            {SDL_SCANCODE_PAGEDOWN, 34},
            {SDL_SCANCODE_END, 35},
            {SDL_SCANCODE_HOME, 36},
            {SDL_SCANCODE_LEFT, 37},
            {SDL_SCANCODE_UP, 38},
            {SDL_SCANCODE_RIGHT, 39},
            {SDL_SCANCODE_DOWN, 40},
            {SDL_SCANCODE_PRINTSCREEN, 44},
            {SDL_SCANCODE_INSERT, 45},
            {SDL_SCANCODE_DELETE, 46},
            {SDL_SCANCODE_LGUI, 91},
            {SDL_SCANCODE_RGUI, 92},
            {SDL_SCANCODE_APPLICATION, 93},
            {SDL_SCANCODE_KP_MULTIPLY, 106},
            {SDL_SCANCODE_KP_PLUS, 107},
            {SDL_SCANCODE_KP_MINUS, 109},
            {SDL_SCANCODE_KP_PERIOD, 110},
            {SDL_SCANCODE_KP_DIVIDE, 111},
            {SDL_SCANCODE_NUMLOCKCLEAR, 144},
            {SDL_SCANCODE_SCROLLLOCK, 145},
            {SDL_SCANCODE_SEMICOLON, 186},
            {SDL_SCANCODE_EQUALS, 187},
            {SDL_SCANCODE_COMMA, 188},
            {SDL_SCANCODE_MINUS, 189},
            {SDL_SCANCODE_PERIOD, 190},
            {SDL_SCANCODE_SLASH, 191},
            {SDL_SCANCODE_GRAVE, 192},
            {SDL_SCANCODE_LEFTBRACKET, 219},
            {SDL_SCANCODE_BACKSLASH, 220},
            {SDL_SCANCODE_RIGHTBRACKET, 221},
            {SDL_SCANCODE_APOSTROPHE, 222},
            {SDL_SCANCODE_NONUSBACKSLASH, 226},
        };
        for (const auto& [scancode, code] : singles)
            codes[scancode] = static_cast<unsigned short>(code);
    }
};

} // namespace

int KeyCodeFromScancode(SDL_Scancode scancode) {
    static const KeyTable table;
    // Guards the array index against values outside SDL's scancode range.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) return 0;
    return table.codes[scancode];
}

} // namespace orbix
