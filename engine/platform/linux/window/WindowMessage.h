#pragma once
// The window system's messages as the window procedure sees them. The SDL event loop
// translates each event into one or more of these; tests build them directly.
#include <cstdint>

namespace orbix {

enum class MessageType {
    Close,
    Activate,
    Deactivate,
    Size,
    ExitSizeMove,
    KeyDown,
    KeyUp,
    Char,
    MouseMove,
    LeftButton,
    RightButton,
    MiddleButton,
    ExtraButton,
    MouseWheel,
    Touch,
};

// Physical left/right modifier state carried with key messages (bit 0 left Shift,
// 1 right Shift, 2 left Control, 3 right Control, 4 left Alt, 5 right Alt).
enum ModifierSide : int {
    kLeftShiftDown = 0x1,
    kRightShiftDown = 0x2,
    kLeftControlDown = 0x4,
    kRightControlDown = 0x8,
    kLeftAltDown = 0x10,
    kRightAltDown = 0x20,
};

// Touch record flags.
enum TouchFlags : int { kTouchMove = 1, kTouchDown = 2, kTouchUp = 4 };

// Extra mouse buttons, as the window system numbers them.
constexpr uint32_t kFirstExtraButton = 0x10000;
constexpr uint32_t kSecondExtraButton = 0x20000;

struct WindowMessage {
    MessageType type = MessageType::Close;
    int key = 0;                  // KeyDown / KeyUp: engine key code
    int modifierSides = 0;        // KeyDown / KeyUp: ModifierSide bits at the time of the event
    uint32_t codePoint = 0;       // Char; 0xFFFF is the "can you take characters" probe
    int x = 0, y = 0;             // MouseMove: window pixels
    int dx = 0, dy = 0;           // MouseMove: motion since the last move, window pixels
    bool down = false;            // buttons
    uint32_t extraButton = 0;     // ExtraButton: kFirstExtraButton or kSecondExtraButton
    int wheelDelta = 0;           // MouseWheel: 120 per notch
    bool maximised = false;       // Size
    uint32_t touchId = 0;         // Touch
    float touchX = 0, touchY = 0; // Touch: window pixels
    int touchFlags = 0;           // Touch: TouchFlags
};

} // namespace orbix
