#pragma once
// A game controller made up by SDL and plugged into the running engine: the test sets its
// buttons and sticks, and the rumbles the game sends it are kept. The engine takes it (and its
// unplugging) up from the device events the next frame pumps, and reads what the test set at
// that frame's end, so the game acts on it in the frame after.
#include <SDL2/SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace zindral::test {

class VirtualGamepad {
  public:
    // Plugged in with its sticks centred and its triggers at rest; `withMotors` gives it rumble.
    explicit VirtualGamepad(bool withMotors = true);
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    bool PluggedIn() const { return driver_ != nullptr; }
    void Unplug();
    void SetButton(SDL_GameControllerButton button, bool down);
    // -1 to 1 for a stick (Y positive down), 0 to 1 for a trigger.
    void SetAxis(SDL_GameControllerAxis axis, float value);
    // Each rumble as its low and high motor strengths, 0-65535.
    const std::vector<std::pair<uint16_t, uint16_t>>& Rumbles() const { return rumbles_; }

  private:
    SDL_Joystick* driver_ = nullptr;
    std::vector<std::pair<uint16_t, uint16_t>> rumbles_;
};

} // namespace zindral::test
