/*
 * Applies each window message to the input state, the focus listeners, the frame flags and the
 * saved window position. GameWindowProc is the entry point; small handlers expand keys, buttons
 * and touches into input calls. AppFrame, the hooks and the listener list are function-local
 * statics shared by these functions. Size messages may run a whole game frame from within the
 * procedure, which the inLoop flag keeps from nesting.
 */
#include "WindowProc.h"

#include <vector>

#include "InputState.h"
#include "KeyCodes.h"
#include "MessageBox.h"
#include "Window.h"
#include "WindowPosition.h"
#include "core/ErrorReport.h"
#include <orbix/Desktop.h>

namespace orbix {
namespace {

constexpr uint32_t kCharacterProbe = 0xFFFF;

WindowProcHooks& Hooks() {
    static WindowProcHooks hooks;
    return hooks;
}

std::vector<FocusListener>& FocusListeners() {
    static std::vector<FocusListener> listeners;
    return listeners;
}

void TellFocusListeners(bool focused) {
    // A listener must not add or clear listeners while being called, because that would invalidate
    // this loop's iterators.
    for (const FocusListener& listener : FocusListeners())
        listener(focused);
}

// The left/right codes of a modifier (257-262) and the side bits that say which is down.
struct ModifierSides {
    unsigned leftCode, rightCode;
    int leftBit, rightBit;
};

// Leaves `out` unset and returns false for keys that are not modifiers.
bool ModifierSidesOf(int key, ModifierSides& out) {
    switch (key) {
    case kKeyShift:
        out = {257, 258, kLeftShiftDown, kRightShiftDown};
        return true;
    case kKeyControl:
        out = {259, 260, kLeftControlDown, kRightControlDown};
        return true;
    case kKeyAlt:
        out = {261, 262, kLeftAltDown, kRightAltDown};
        return true;
    default:
        return false;
    }
}

// The code a digit key also stands for: top-row digits add 263-272, keypad digits 48-57.
int ExtraDigitCode(int key) {
    // Top-row '5' also reports 268, and keypad 5 (101) also reports 53, the code of '5'. Zero
    // means there is no second code.
    if (key >= '0' && key <= '9') return kKeyTopRowDigitBase + key - '0';
    if (key >= 96 && key <= 105) return '0' + key - 96;
    return 0;
}

// One physical key can press several codes: left Shift with side bits 0x1 presses 257 and then
// kKeyShift. Key 0 presses nothing.
void HandleKeyDown(const WindowMessage& m) {
    ModifierSides sides;
    if (ModifierSidesOf(m.key, sides)) {
        if (m.modifierSides & sides.leftBit) KeyDown(sides.leftCode);
        if (m.modifierSides & sides.rightBit) KeyDown(sides.rightCode);
    }
    if (int extra = ExtraDigitCode(m.key)) KeyDown(static_cast<unsigned>(extra));
    if (m.key != 0) KeyDown(static_cast<unsigned>(m.key));
}

void HandleKeyUp(const WindowMessage& m) {
    ModifierSides sides;
    if (ModifierSidesOf(m.key, sides)) {
        // A side goes up when its bit is no longer set. If left Shift is released while the right
        // one is held, the bits are 0x2, so 257 goes up and 258 stays down.
        if (!(m.modifierSides & sides.leftBit)) KeyUp(sides.leftCode);
        if (!(m.modifierSides & sides.rightBit)) KeyUp(sides.rightCode);
    }
    if (int extra = ExtraDigitCode(m.key)) KeyUp(static_cast<unsigned>(extra));
    if (m.key != 0) KeyUp(static_cast<unsigned>(m.key));
}

// Capturing the pointer on a press lets the matching release arrive even when it happens outside
// the window.
void HandleButton(void (*button)(unsigned, int), bool down) {
    button(0, down ? 1 : 0);
    SetMouseCapture(down);
}

// Keeps the picture alive while the window is being resized, but never inside a frame.
void RedrawWhileSizing() {
    AppFrameState& frame = AppFrame();
    // A size message can arrive while a frame is running, and starting a second frame inside it
    // would re-enter the game loop. Nothing is drawn either before the engine is ready, during an
    // image capture or without a frame hook.
    if (frame.inLoop || !frame.engineReady || IsImageCaptureActive() || !Hooks().runFrame) return;
    try {
        // The renderer learns of the new size first, so the frame below is drawn at that size.
        if (Hooks().rendererSizeChanged) Hooks().rendererSizeChanged();
        frame.inLoop = true;
        Hooks().runFrame();
        frame.inLoop = false;
    } catch (...) {
        ShowMessageBox("Error", "(WM_SIZING) Uncaught exception: \n\n" + GetLastErrorText());
        // The exception ends here: the user sees the error and the flag asks the pump to stop, so
        // nothing is thrown through the event code.
        frame.quitRequested = true;
    }
}

// The flags are tested separately, so a record with several set is handled as press, then move,
// then release.
void HandleTouch(const WindowMessage& m) {
    if (m.touchFlags & kTouchDown) TouchPressed(m.touchId, m.touchX, m.touchY);
    if (m.touchFlags & kTouchMove) TouchMoved(m.touchId, m.touchX, m.touchY);
    if (m.touchFlags & kTouchUp) TouchReleased(m.touchId, m.touchX, m.touchY);
}

} // namespace

AppFrameState& AppFrame() {
    static AppFrameState state;
    return state;
}

// Replaces the whole set, so a hook left empty in the new one is switched off.
void SetWindowProcHooks(WindowProcHooks hooks) {
    Hooks() = std::move(hooks);
}

void AddFocusListener(FocusListener listener) {
    FocusListeners().push_back(std::move(listener));
}
void ClearFocusListeners() {
    FocusListeners().clear();
}

int GameWindowProc(const WindowMessage& m) {
    AppFrameState& frame = AppFrame();
    switch (m.type) {
    case MessageType::Close:
        PostQuitMessage();
        return 0;
    case MessageType::Activate:
        if (frame.windowMaximised) SetWindowTopMost(true);
        AppResumed();
        TellFocusListeners(true);
        return 0;
    case MessageType::Deactivate:
        // Buttons held when the focus goes may be released over another window and never be
        // reported here, so they are let go now.
        MouseLeftButton(0, 0);
        MouseRightButton(0, 0);
        MouseMiddleButton(0, 0);
        if (frame.windowMaximised) SetWindowTopMost(false);
        AppPaused();
        // Alt+Tab takes the focus away while Alt is down, and its release may go elsewhere;
        // without this Alt could stay pressed.
        KeyUp(kKeyAlt);
        TellFocusListeners(false);
        return 0;
    case MessageType::Size:
        // Remembered because Activate and Deactivate carry no size state, yet raise or lower the
        // window when it is maximised.
        frame.windowMaximised = m.maximised;
        SetWindowTopMost(m.maximised);
        // The device size is updated before the redraw, which depends on it.
        if (Hooks().deviceSizeChanged) Hooks().deviceSizeChanged();
        RedrawWhileSizing();
        return 0;
    case MessageType::ExitSizeMove: {
        WindowRectangle outer;
        if (frame.engineReady && GetOuterWindowRectangle(outer)) SaveWindowRectangle(outer);
        return 0;
    }
    case MessageType::KeyDown:
        HandleKeyDown(m);
        return 0;
    case MessageType::KeyUp:
        HandleKeyUp(m);
        return 0;
    case MessageType::Char:
        // The probe is answered with 1 and never reaches the input state as a typed character.
        if (m.codePoint == kCharacterProbe) return 1;
        CharDown(m.codePoint);
        return 0;
    case MessageType::MouseMove:
        // Both the position and the motion are passed on, since in relative pointer mode the
        // motion continues without bounds.
        MouseMove(0, static_cast<float>(m.x), static_cast<float>(m.y));
        MouseMoveBy(static_cast<float>(m.dx), static_cast<float>(m.dy));
        return 0;
    case MessageType::LeftButton:
        HandleButton(MouseLeftButton, m.down);
        return 0;
    case MessageType::RightButton:
        HandleButton(MouseRightButton, m.down);
        return 0;
    case MessageType::MiddleButton:
        HandleButton(MouseMiddleButton, m.down);
        return 0;
    case MessageType::ExtraButton:
        if (m.extraButton == kFirstExtraButton)
            HandleButton(MouseFourthButton, m.down);
        else if (m.extraButton == kSecondExtraButton)
            HandleButton(MouseFifthButton, m.down);
        else
            return 0;
        return 1;
    case MessageType::MouseWheel:
        // One notch (120) is 3 wheel units.
        MouseWheel(0, static_cast<float>(m.wheelDelta) / 40.0f);
        return 0;
    case MessageType::Touch:
        HandleTouch(m);
        return 0;
    }
    return 0;
}

} // namespace orbix
