#pragma once
// The message pump: SDL events become window messages for GameWindowProc, joystick device
// events go to the joystick slots, audio device events to the audio listener, and the end of a
// move or resize is detected once the window has stopped changing.
#include <SDL2/SDL_events.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "WindowMessage.h"

namespace orbix {

// SDL's modifier state as ModifierSide bits.
int ModifierSidesFromSdl(uint16_t mod);
int ModifierSidesDown();

// Turns one SDL event into zero or more window messages; `clientWidth` x `clientHeight`
// scales the normalised touch coordinates to window pixels.
void TranslateEvent(const SDL_Event& event, int clientWidth, int clientHeight,
                    std::vector<WindowMessage>& out);

// SDL reports moves and resizes but not when the user lets go: the drag has ended once no
// move or resize has arrived for a short while. Changes the program makes itself are not drags.
class MoveSettleTracker {
  public:
    static constexpr uint32_t kSettleMs = 300;
    void Moved(uint32_t nowMs);
    void IgnoreUntil(uint32_t untilMs) { ignoreUntil_ = untilMs; }
    // True once per drag, when it has settled.
    bool TakeSettled(uint32_t nowMs);

  private:
    bool pending_ = false;
    uint32_t lastMove_ = 0;
    uint32_t ignoreUntil_ = 0;
};

// Ignores moves and resizes for a moment (the window was placed or resized by the program).
constexpr uint32_t kProgramChangeMs = 1000;
void IgnoreWindowChangesFor(uint32_t ms);

// Told of SDL's events about output devices: `added`, or removed with the device's ID. The
// audio device sits above the window in no layer, so the frame cycle connects the two.
struct AudioDeviceListener {
    std::function<void()> added;
    std::function<void(uint32_t deviceId)> removed;
};
void SetAudioDeviceListener(AudioDeviceListener listener);

// One step of the pump: handles one waiting event (or the settled end of a drag) and returns
// true, or returns false when nothing is waiting. `quit` is set by a quit message.
bool PumpOneMessage(bool& quit);

} // namespace orbix
