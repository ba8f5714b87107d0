/*
 * Drains SDL's queue one event at a time and hands the results to GameWindowProc. PumpOneMessage
 * serves a posted quit first, sends joystick and audio device events to their own handlers, and
 * passes the rest through NoteWindowChange and then TranslateEvent. One shared MoveSettleTracker
 * remembers the last move or resize, and the end of a drag is reported from it once the queue is
 * empty. The tracker and the audio listener are function-local statics used without a lock, so
 * calls belong on one thread.
 */
#include "WindowEvents.h"

#include <SDL2/SDL.h>

#include <utility>

#include "Joysticks.h"
#include "KeyCodes.h"
#include "Window.h"
#include "WindowProc.h"

namespace orbix {
namespace {

MoveSettleTracker& Settle() {
    static MoveSettleTracker tracker;
    return tracker;
}

AudioDeviceListener& AudioListener() {
    static AudioDeviceListener listener;
    return listener;
}

// Recording devices are skipped. For an added device SDL puts an index in `which`, not an instance
// ID, so `added` gets no argument; for a removed one it is the ID that `removed` expects.
void HandleAudioDeviceEvent(const SDL_AudioDeviceEvent& e) {
    if (e.iscapture) return;
    const AudioDeviceListener& listener = AudioListener();
    if (e.type == SDL_AUDIODEVICEADDED && listener.added) listener.added();
    if (e.type == SDL_AUDIODEVICEREMOVED && listener.removed) listener.removed(e.which);
}

// Decodes the UTF-8 text of a text-input event into code points.
void AppendCodePoints(const char* text, std::vector<WindowMessage>& out) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        uint32_t cp = *p;
        // The lead byte gives the number of continuation bytes, and the mask below strips its
        // length bits. For C3 A9, extra is 1, C3 becomes 3, and (3 << 6) | 0x29 gives 0xE9.
        int extra = cp >= 0xF0 ? 3 : cp >= 0xE0 ? 2 : cp >= 0xC0 ? 1 : 0;
        cp &= extra == 3 ? 0x07 : extra == 2 ? 0x0F : extra == 1 ? 0x1F : 0x7F;
        ++p;
        // Stopping at a byte that is no continuation also stops at the terminating zero, so a
        // sequence cut short cannot run past the end of the text.
        for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p)
            cp = (cp << 6) | (*p & 0x3F);
        WindowMessage m;
        m.type = MessageType::Char;
        m.codePoint = cp;
        out.push_back(m);
    }
}

// Fills in the type and extra button, leaving `down` to the caller. False makes TranslateEvent
// drop the event.
bool ButtonMessage(Uint8 button, WindowMessage& m) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        m.type = MessageType::LeftButton;
        return true;
    case SDL_BUTTON_RIGHT:
        m.type = MessageType::RightButton;
        return true;
    case SDL_BUTTON_MIDDLE:
        m.type = MessageType::MiddleButton;
        return true;
    case SDL_BUTTON_X1:
        m.type = MessageType::ExtraButton;
        m.extraButton = kFirstExtraButton;
        return true;
    case SDL_BUTTON_X2:
        m.type = MessageType::ExtraButton;
        m.extraButton = kSecondExtraButton;
        return true;
    default:
        return false;
    }
}

void TranslateWindowEvent(const SDL_WindowEvent& e, std::vector<WindowMessage>& out) {
    WindowMessage m;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        m.type = MessageType::Close;
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        m.type = MessageType::Activate;
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        m.type = MessageType::Deactivate;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        m.type = MessageType::Size;
        // The event carries no maximised state, so it is read from the window's current flags; an
        // ID with no window counts as not maximised.
        SDL_Window* window = SDL_GetWindowFromID(e.windowID);
        m.maximised = window && (SDL_GetWindowFlags(window) & SDL_WINDOW_MAXIMIZED);
        break;
    }
    default:
        return;
    }
    out.push_back(m);
}

// Window events that move or resize: they start or extend a drag, and are logged for tests.
void NoteWindowChange(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT) return;
    const Uint8 kind = event.window.event;
    if (kind == SDL_WINDOWEVENT_SIZE_CHANGED) LogWindowState();
    // Full-screen changes never count as a drag, though size changes are still logged above.
    if ((kind == SDL_WINDOWEVENT_MOVED || kind == SDL_WINDOWEVENT_SIZE_CHANGED) && !IsWindowFullScreen())
        Settle().Moved(SDL_GetTicks());
}

} // namespace

// Tests each side separately and ignores other modifiers such as Caps Lock. Left Shift with right
// Alt gives 0x1 | 0x20 = 0x21.
int ModifierSidesFromSdl(uint16_t mod) {
    return (mod & KMOD_LSHIFT ? kLeftShiftDown : 0) | (mod & KMOD_RSHIFT ? kRightShiftDown : 0) |
           (mod & KMOD_LCTRL ? kLeftControlDown : 0) | (mod & KMOD_RCTRL ? kRightControlDown : 0) |
           (mod & KMOD_LALT ? kLeftAltDown : 0) | (mod & KMOD_RALT ? kRightAltDown : 0);
}

// Reads the state at the time of the call, whereas key messages carry the state stored in their
// event.
int ModifierSidesDown() {
    return ModifierSidesFromSdl(static_cast<uint16_t>(SDL_GetModState()));
}

void TranslateEvent(const SDL_Event& event, int clientWidth, int clientHeight,
                    std::vector<WindowMessage>& out) {
    WindowMessage m;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        TranslateWindowEvent(event.window, out);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        m.type = event.type == SDL_KEYDOWN ? MessageType::KeyDown : MessageType::KeyUp;
        m.key = KeyCodeFromScancode(event.key.keysym.scancode);
        m.modifierSides = ModifierSidesFromSdl(event.key.keysym.mod);
        break;
    case SDL_TEXTINPUT:
        AppendCodePoints(event.text.text, out);
        return;
    case SDL_MOUSEMOTION:
        m.type = MessageType::MouseMove;
        m.x = event.motion.x;
        m.y = event.motion.y;
        m.dx = event.motion.xrel;
        m.dy = event.motion.yrel;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (!ButtonMessage(event.button.button, m)) return;
        m.down = event.type == SDL_MOUSEBUTTONDOWN;
        break;
    case SDL_MOUSEWHEEL: {
        // A flipped wheel reports the opposite sign, so negating it gives the same direction as a
        // normal one.
        const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        m.type = MessageType::MouseWheel;
        m.wheelDelta = notches * 120;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        m.type = MessageType::Touch;
        m.touchId = static_cast<uint32_t>(event.tfinger.fingerId);
        // SDL gives finger positions as fractions of the window: 0.5 in a client area 1280 wide
        // becomes 640.
        m.touchX = event.tfinger.x * clientWidth;
        m.touchY = event.tfinger.y * clientHeight;
        m.touchFlags = event.type == SDL_FINGERDOWN ? kTouchDown
                       : event.type == SDL_FINGERUP ? kTouchUp
                                                    : kTouchMove;
        break;
    default:
        return;
    }
    out.push_back(m);
}

void MoveSettleTracker::Moved(uint32_t nowMs) {
    // The signed difference stays right when the tick counter wraps: with the deadline at 500 and
    // now at 0xFFFFFF00 it is -756, so the move is still ignored. An ignored move leaves an
    // already pending drag as it was.
    if (static_cast<int32_t>(nowMs - ignoreUntil_) < 0) return;
    pending_ = true;
    lastMove_ = nowMs;
}

bool MoveSettleTracker::TakeSettled(uint32_t nowMs) {
    // Each accepted move restarts the wait. After moves at 1000 and 1200 this is false at 1499 and
    // true at 1500, then false until another move arrives.
    if (!pending_ || nowMs - lastMove_ < kSettleMs) return false;
    pending_ = false;
    return true;
}

void SetAudioDeviceListener(AudioDeviceListener listener) {
    AudioListener() = std::move(listener);
}

void IgnoreWindowChangesFor(uint32_t ms) {
    Settle().IgnoreUntil(SDL_GetTicks() + ms);
}

bool PumpOneMessage(bool& quit) {
    if (TakeQuitMessage()) {
        quit = true;
        return true;
    }
    SDL_Event event;
    // The settled drag is looked for when no event is waiting, so queued moves are counted before
    // the drag can end.
    if (!SDL_PollEvent(&event)) {
        if (!Settle().TakeSettled(SDL_GetTicks())) return false;
        WindowMessage end;
        end.type = MessageType::ExitSizeMove;
        GameWindowProc(end);
        return true;
    }
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        return true;
    case SDL_JOYDEVICEADDED:
        JoystickDeviceAdded(event.jdevice.which);
        return true;
    case SDL_JOYDEVICEREMOVED:
        JoystickDeviceRemoved(event.jdevice.which);
        return true;
    case SDL_AUDIODEVICEADDED:
    case SDL_AUDIODEVICEREMOVED:
        HandleAudioDeviceEvent(event.adevice);
        return true;
    default:
        break;
    }
    NoteWindowChange(event);
    int w = 0, h = 0;
    GetWindowClientSize(w, h);
    // One event may yield several messages, as with typed text, or none. The step still returns
    // true then, because an event was consumed and more may be waiting.
    std::vector<WindowMessage> messages;
    TranslateEvent(event, w, h, messages);
    for (const WindowMessage& m : messages)
        GameWindowProc(m);
    return true;
}

} // namespace orbix
