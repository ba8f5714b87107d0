/*
 * Keeps joysticks and game controllers in eight slots and answers queries from the readings taken
 * at the last poll. Device events open and close the SDL handles, while a slot stays filled after
 * its device goes, so the same kind of device can return to the same number. PollJoysticks moves
 * the current buttons to the previous ones and then reads each filled slot in the way its kind
 * needs. Queries check the index first and fall back to 0 or an empty name. Slots and dead zones
 * sit in one shared state without a lock, so calls belong on one thread.
 */
#include "Joysticks.h"

#include <SDL2/SDL.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>

#include "InputState.h"
#include "core/ErrorReport.h"
#include "core/StringFormat.h"

namespace orbix {
namespace {

// Queries number buttons 1-64; the arrays hold them at 0-63.
constexpr int kButtons = 64;
enum Axis { kX, kY, kZ, kRX, kRY, kRZ, kAxisCount };

// One device's place and its last readings. At most one of the two handles is set, matching the
// kind. Closing the device drops the handles and the instance id but leaves name, GUID and kind,
// which a returning device is matched against and polled by.
struct JoystickSlot {
    JoystickKind kind = kJoystickGeneric;
    SDL_Joystick* joystick = nullptr;         // generic kind
    SDL_GameController* controller = nullptr; // controller kind
    // SDL's id for this one attachment, which the removal event carries; -1 while nothing is open.
    SDL_JoystickID instance = -1;
    SDL_JoystickGUID guid{};
    std::string name;
    int connected = 0;
    float axes[kAxisCount] = {};
    // Axes 6 and 7 of a generic device, kept as raw integers from -32768 to 32767.
    int sliders[2] = {};
    int povs[4] = {};
    // Edges come from comparing these two: 0 before and 1 now is a press, the reverse a release.
    std::array<uint8_t, kButtons> buttonsNow{}, buttonsBefore{};

    bool Open() const { return joystick || controller; }
    // Clearing the handles makes Open() false, which lets SlotForNewDevice hand the slot out again
    // and makes a second close do nothing.
    void CloseDevice() {
        if (controller) SDL_GameControllerClose(controller);
        if (joystick) SDL_JoystickClose(joystick);
        controller = nullptr;
        joystick = nullptr;
        instance = -1;
    }
};

struct JoystickState {
    std::array<std::unique_ptr<JoystickSlot>, kJoystickSlots> slots;
    // This one filters the numbered queries; deadZone is applied on top of it by GetJoystickX and
    // GetJoystickY.
    float rawDeadZone = 0.15f;
    float deadZone = 0.15f;
};

JoystickState& State() {
    static JoystickState state;
    return state;
}

// Hat positions as hundredths of a degree clockwise from up; centred is all bits set.
int PovFromHat(Uint8 hat) {
    switch (hat) {
    case SDL_HAT_UP:
        return 0;
    case SDL_HAT_RIGHTUP:
        return 4500;
    case SDL_HAT_RIGHT:
        return 9000;
    case SDL_HAT_RIGHTDOWN:
        return 13500;
    case SDL_HAT_DOWN:
        return 18000;
    case SDL_HAT_LEFTDOWN:
        return 22500;
    case SDL_HAT_LEFT:
        return 27000;
    case SDL_HAT_LEFTUP:
        return 31500;
    default:
        return -1;
    }
}

// Reads as many controls as the device has and fills the rest with neutral values: 0 for axes,
// sliders and buttons, -1 for hats.
void PollGeneric(JoystickSlot& s) {
    if (!s.joystick || !SDL_JoystickGetAttached(s.joystick)) {
        s.connected = 0;
        return;
    }
    s.connected = 1;
    const int axes = SDL_JoystickNumAxes(s.joystick);
    // Dividing by 32768 keeps the whole range within -1 to 1: -32768 gives -1.0 and 16384 gives
    // 0.5.
    for (int i = 0; i < kAxisCount; ++i)
        s.axes[i] = i < axes ? SDL_JoystickGetAxis(s.joystick, i) / 32768.0f : 0.0f;
    for (int i = 0; i < 2; ++i)
        s.sliders[i] = kAxisCount + i < axes ? SDL_JoystickGetAxis(s.joystick, kAxisCount + i) : 0;
    const int hats = SDL_JoystickNumHats(s.joystick);
    for (int i = 0; i < 4; ++i)
        s.povs[i] = i < hats ? PovFromHat(SDL_JoystickGetHat(s.joystick, i)) : -1;
    const int buttons = SDL_JoystickNumButtons(s.joystick);
    for (int i = 0; i < kButtons; ++i)
        s.buttonsNow[i] = i < buttons && SDL_JoystickGetButton(s.joystick, i) ? 1 : 0;
}

// The probe's own generator: drawing from the engine's seeded one would let a controller
// being unplugged change a seeded game's sequence.
bool ProbeThisFrame() {
    static std::minstd_rand generator;
    return std::uniform_int_distribution<int>(0, 100)(generator) == 0;
}

void PollController(JoystickSlot& s) {
    // A controller that went away is probed on average once in 101 frames.
    if (!s.connected && !ProbeThisFrame()) return;
    SDL_GameController* c = s.controller;
    if (!c || !SDL_GameControllerGetAttached(c)) {
        s.connected = 0;
        return;
    }
    s.connected = 1;
    auto axis = [c](SDL_GameControllerAxis a) { return SDL_GameControllerGetAxis(c, a); };
    // SDL's stick axes already point down for positive values, like the engine's.
    s.axes[kX] = axis(SDL_CONTROLLER_AXIS_LEFTX) / 32768.0f;
    s.axes[kY] = axis(SDL_CONTROLLER_AXIS_LEFTY) / 32768.0f;
    s.axes[kRX] = axis(SDL_CONTROLLER_AXIS_RIGHTX) / 32768.0f;
    s.axes[kRY] = axis(SDL_CONTROLLER_AXIS_RIGHTY) / 32768.0f;
    // SDL triggers run from 0 to 32767, so this divisor makes a full pull exactly 1.0.
    s.axes[kZ] = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT) / 32767.0f;
    s.axes[kRZ] = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / 32767.0f;
    // The numbers are the 1-based ones used by the queries. 11 and 12 have no entry, so this poll
    // never writes them.
    static const std::pair<int, SDL_GameControllerButton> kButtonMap[] = {
        {1, SDL_CONTROLLER_BUTTON_A},
        {2, SDL_CONTROLLER_BUTTON_B},
        {3, SDL_CONTROLLER_BUTTON_X},
        {4, SDL_CONTROLLER_BUTTON_Y},
        {5, SDL_CONTROLLER_BUTTON_LEFTSHOULDER},
        {6, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER},
        {7, SDL_CONTROLLER_BUTTON_BACK},
        {8, SDL_CONTROLLER_BUTTON_START},
        {9, SDL_CONTROLLER_BUTTON_LEFTSTICK},
        {10, SDL_CONTROLLER_BUTTON_RIGHTSTICK},
        {13, SDL_CONTROLLER_BUTTON_DPAD_LEFT},
        {14, SDL_CONTROLLER_BUTTON_DPAD_UP},
        {15, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
        {16, SDL_CONTROLLER_BUTTON_DPAD_DOWN},
    };
    for (const auto& [number, button] : kButtonMap)
        s.buttonsNow[number - 1] = SDL_GameControllerGetButton(c, button) ? 1 : 0;
}

bool ValidIndex(int index) {
    if (index >= 1 && index <= kJoystickSlots) return true;
    ReportError("Invalid joystick index, valid range is 1-8");
    return false;
}

// The filled slot behind a query, or null after reporting.
JoystickSlot* SlotFor(int index) {
    if (!ValidIndex(index)) return nullptr;
    JoystickSlot* slot = State().slots[index - 1].get();
    if (!slot) ReportError(Format("Joystick %d does not exist", index - 1));
    return slot;
}

// The button is checked before the slot is looked up, so a call reports at most one error, and a
// non-null answer means button - 1 is a valid array index.
JoystickSlot* SlotForButton(int index, int button) {
    if (!ValidIndex(index)) return nullptr;
    if (button < 1 || button > kButtons) {
        ReportError("Invalid joystick button index, valid range is 1-64");
        return nullptr;
    }
    return SlotFor(index);
}

float DeadZoned(float value, float deadZone) {
    return std::fabs(value) < deadZone ? 0.0f : value;
}

float RawAxis(int index, Axis axis) {
    const JoystickSlot* s = SlotFor(index);
    return s ? DeadZoned(s->axes[axis], State().rawDeadZone) : 0.0f;
}

// A slot to put a new device in: the one an unplugged device with the same identity left
// behind, else the first empty one.
JoystickSlot* SlotForNewDevice(const SDL_JoystickGUID& guid) {
    // Only a closed slot can match, so a second identical pad plugged in beside the first gets a
    // slot of its own. Unplugged devices go on holding theirs; with all eight filled and no match
    // the answer is null and the new device is ignored.
    auto& slots = State().slots;
    for (auto& slot : slots)
        if (slot && !slot->Open() && SDL_memcmp(&slot->guid, &guid, sizeof guid) == 0) return slot.get();
    for (auto& slot : slots)
        if (!slot) return (slot = std::make_unique<JoystickSlot>()).get();
    return nullptr;
}

} // namespace

// The device index is only a position in SDL's present list, so the instance id is looked up and
// stored for the later removal event.
void JoystickDeviceAdded(int deviceIndex) {
    const SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // A device announced twice must not take a second slot.
    for (const auto& slot : State().slots)
        if (slot && slot->instance == instance) return;
    JoystickSlot* slot = SlotForNewDevice(SDL_JoystickGetDeviceGUID(deviceIndex));
    if (!slot) return;
    if (SDL_IsGameController(deviceIndex)) {
        slot->controller = SDL_GameControllerOpen(deviceIndex);
        slot->kind = kJoystickController;
        slot->name = "XInput Device";
        // Its state was just readable, so it counts as connected from the first poll.
        slot->connected = slot->controller ? 1 : 0;
    } else {
        slot->joystick = SDL_JoystickOpen(deviceIndex);
        slot->kind = kJoystickGeneric;
        if (slot->joystick)
            slot->name = SDL_JoystickName(slot->joystick) ? SDL_JoystickName(slot->joystick) : "";
    }
    if (!slot->Open()) {
        ReportMessage(Format("Failed to create joystick device: %s", SDL_GetError()));
        return;
    }
    slot->instance = instance;
    slot->guid = SDL_JoystickGetDeviceGUID(deviceIndex);
}

// The slot is kept, so the other joysticks do not change their numbers.
void JoystickDeviceRemoved(int32_t instanceId) {
    for (auto& slot : State().slots) {
        if (slot && slot->instance == instanceId) {
            slot->CloseDevice();
            slot->connected = 0;
        }
    }
}

void PollJoysticks() {
    for (auto& slot : State().slots) {
        if (!slot) continue;
        // This has to come before the new reading. A second call within a frame would usually make
        // both arrays equal and lose that frame's edges.
        slot->buttonsBefore = slot->buttonsNow;
        if (slot->kind == kJoystickController)
            PollController(*slot);
        else
            PollGeneric(*slot);
    }
}

void CloseAllJoysticks() {
    for (auto& slot : State().slots) {
        // Destroying a slot does not close its SDL handles, so CloseDevice must run before the
        // reset.
        if (slot) slot->CloseDevice();
        slot.reset();
    }
}

// Stays 1 after unplugging, when GetRawJoystickConnected gives 0. An empty slot is an ordinary
// answer here and is not reported, unlike in SlotFor.
int GetRawJoystickExists(int index) {
    return ValidIndex(index) && State().slots[index - 1] ? 1 : 0;
}

int GetRawJoystickConnected(int index) {
    if (!ValidIndex(index)) return 0;
    const JoystickSlot* s = State().slots[index - 1].get();
    return s ? s->connected : 0;
}

std::string GetRawJoystickName(int index) {
    if (!ValidIndex(index)) return {};
    const JoystickSlot* s = State().slots[index - 1].get();
    return s ? s->name : std::string();
}

float GetRawJoystickX(int index) {
    return RawAxis(index, kX);
}
float GetRawJoystickY(int index) {
    return RawAxis(index, kY);
}
float GetRawJoystickZ(int index) {
    return RawAxis(index, kZ);
}
float GetRawJoystickRX(int index) {
    return RawAxis(index, kRX);
}
float GetRawJoystickRY(int index) {
    return RawAxis(index, kRY);
}
float GetRawJoystickRZ(int index) {
    return RawAxis(index, kRZ);
}

// The value is unscaled and no dead zone applies to it.
int GetRawJoystickSlider(int index, int slider) {
    const JoystickSlot* s = SlotFor(index);
    return s && (slider == 0 || slider == 1) ? s->sliders[slider] : 0;
}

int GetRawJoystickPOV(int index, int pov) {
    const JoystickSlot* s = SlotFor(index);
    return s && (pov == 0 || pov == 1) ? s->povs[pov] : 0;
}

int GetRawJoystickButtonState(int index, int button) {
    const JoystickSlot* s = SlotForButton(index, button);
    return s ? s->buttonsNow[button - 1] : 0;
}

// True between two polls only: a button going down gives 0 then 1, and at the next poll, still
// held, 1 and 1, which no longer counts.
int GetRawJoystickButtonPressed(int index, int button) {
    const JoystickSlot* s = SlotForButton(index, button);
    return s && s->buttonsNow[button - 1] && !s->buttonsBefore[button - 1] ? 1 : 0;
}

int GetRawJoystickButtonReleased(int index, int button) {
    const JoystickSlot* s = SlotForButton(index, button);
    return s && s->buttonsBefore[button - 1] && !s->buttonsNow[button - 1] ? 1 : 0;
}

// With 0 the filter is off, as no magnitude is below it.
void SetRawJoystickDeadZone(float value) {
    State().rawDeadZone = value;
}

int GetJoystickExists() {
    for (const auto& slot : State().slots)
        if (slot) return 1;
    return 0;
}

// The keyboard stick answers only while slot 1 is empty. A joystick reading passes through both
// dead zones, so the larger of the two decides.
float GetJoystickX() {
    const float x = State().slots[0] ? GetRawJoystickX(1) : KeyboardStickX();
    return DeadZoned(x, State().deadZone);
}

float GetJoystickY() {
    const float y = State().slots[0] ? GetRawJoystickY(1) : KeyboardStickY();
    return DeadZoned(y, State().deadZone);
}

void SetJoystickDeadZone(float value) {
    State().deadZone = value;
}

void SetRawJoystickRumble(int index, float strength, int milliseconds) {
    const JoystickSlot* s = SlotFor(index);
    if (!s) return;
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(strength >= 0.0f && strength <= 1.0f)) {
        ReportError("Invalid rumble strength, valid range is 0-1");
        return;
    }
    if (milliseconds < 0) {
        ReportError("Invalid rumble time, it must be 0 or more milliseconds");
        return;
    }
    // Both motors get the same 16-bit level: strength 0 gives 0 and strength 1 gives 65535.
    const auto motor = static_cast<Uint16>(std::lround(strength * 0xFFFF));
    const auto duration = static_cast<Uint32>(milliseconds);
    // SDL answers -1 for a device without motors, which has nothing to do then.
    if (s->controller)
        SDL_GameControllerRumble(s->controller, motor, motor, duration);
    else if (s->joystick)
        SDL_JoystickRumble(s->joystick, motor, motor, duration);
}
// The raw dead zone keeps whatever value was set.
void ResetJoystickDeadZone() {
    State().deadZone = 0.15f;
}

} // namespace orbix
