// Joystick slots end to end with SDL's virtual joysticks: detection through device events,
// polling at the frame boundary, button edges, dead zones and the messages.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cmath>

#include "PlatformFixture.h"
#include "platform/linux/window/Joysticks.h"

namespace orbix::test {
namespace {

// Plays the hardware and the message pump around the engine's joystick slots. A test attaches a
// virtual SDL device, and PumpDeviceEvents turns SDL's device events into the calls that fill or
// empty a slot. Inputs are then set through the handle Attach returns, and Frame must run before
// the queries can show them. Slots, and the buttons in them, are numbered from 1 in the queries,
// while SDL counts from 0. TearDown closes the slots and drains the events so the next test starts
// without devices.
class JoystickTest : public PlatformTest {
  protected:
    // Runs once for the whole suite. The game controller subsystem brings SDL's joystick and event
    // subsystems with it, which the fixture also needs.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        PlatformTest::SetUp();
        // Tests change both dead zones, so they are put back before each one.
        SetRawJoystickDeadZone(0.15f);
        ResetJoystickDeadZone();
    }
    void TearDown() override {
        // The slots let go of their handles while the devices still exist; only then are the
        // devices detached.
        CloseAllJoysticks();
        for (int index : attached)
            SDL_JoystickDetachVirtual(index);
        PumpDeviceEvents();
        PlatformTest::TearDown();
    }

    // What the message pump does with device events.
    void PumpDeviceEvents() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            // SDL gives a device index in an added event but an instance id in a removed one, so
            // the two values of which are not interchangeable.
            if (e.type == SDL_JOYDEVICEADDED) JoystickDeviceAdded(e.jdevice.which);
            if (e.type == SDL_JOYDEVICEREMOVED) JoystickDeviceRemoved(e.jdevice.which);
        }
    }

    // Attaches a virtual device and returns the joystick opened on it for driving its inputs.
    SDL_Joystick* Attach(SDL_JoystickType type, int axes, int buttons, int hats) {
        const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
        EXPECT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        // Pumping here means the slot is already filled when Attach returns.
        PumpDeviceEvents();
        // SDL counts opens per device, so this handle exists beside the slot's own and must be
        // closed separately when a test unplugs the device.
        SDL_Joystick* driver = SDL_JoystickOpen(index);
        drivers.push_back(driver);
        return driver;
    }

    // A controller with rumble motors: each rumble SDL sends it lands in `rumbles`.
    void AttachRumblingController() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.userdata = &rumbles;
        // SDL takes a plain function pointer, so the lambda may capture nothing and reaches the
        // vector through userdata. Returning 0 reports success to SDL.
        desc.Rumble = [](void* userdata, Uint16 low, Uint16 high) {
            static_cast<std::vector<std::pair<Uint16, Uint16>>*>(userdata)->emplace_back(low, high);
            return 0;
        };
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        attached.push_back(index);
        PumpDeviceEvents();
    }

    void Frame() {
        // The update carries the values set on the virtual device into SDL's joystick state.
        // Polling first would read the previous frame's inputs.
        SDL_JoystickUpdate();
        PollJoysticks();
    }

    std::vector<int> attached;
    // Holds handles from Attach only; a rumbling controller adds an entry to attached but none
    // here. Entries are set to null and not erased when a device is unplugged, so positions keep
    // their meaning.
    std::vector<SDL_Joystick*> drivers;
    std::vector<std::pair<Uint16, Uint16>> rumbles; // low and high motor
};

TEST_F(JoystickTest, ControllerFillsSlotOneWithThePadLayout) {
    SDL_Joystick* pad =
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_EQ(GetRawJoystickExists(1), 1);
    EXPECT_EQ(GetRawJoystickExists(2), 0);
    EXPECT_EQ(GetJoystickExists(), 1);
    EXPECT_EQ(GetRawJoystickName(1), "XInput Device");

    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1);
    // Negative values are scaled by 32768, so -16384 is exactly -0.5. The trigger's top value of
    // 32767 still has to read as a full 1.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -16384); // pushed up
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    Frame();
    EXPECT_EQ(GetRawJoystickConnected(1), 1);
    EXPECT_EQ(GetRawJoystickButtonState(1, 16), 1) << "pad down is button 16";
    EXPECT_EQ(GetRawJoystickButtonState(1, 1), 1) << "A is button 1";
    EXPECT_EQ(GetRawJoystickButtonState(1, 11), 0);
    // SDL's own number for pad down is 12, so an index passed through without translation would
    // show up here.
    EXPECT_EQ(GetRawJoystickButtonState(1, 12), 0);
    EXPECT_FLOAT_EQ(GetRawJoystickY(1), -0.5f) << "up is negative";
    EXPECT_FLOAT_EQ(GetRawJoystickRZ(1), 1.0f);
}

TEST_F(JoystickTest, HeldButtonIsPressedOnlyInTheFirstFrame) {
    SDL_Joystick* pad =
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 1);
    Frame();
    EXPECT_EQ(GetRawJoystickButtonPressed(1, 2), 1);
    // Edges come from comparing two polls, so even with no change on the device another Frame is
    // needed to end the press.
    Frame();
    EXPECT_EQ(GetRawJoystickButtonPressed(1, 2), 0);
    EXPECT_EQ(GetRawJoystickButtonState(1, 2), 1);
    SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_B, 0);
    Frame();
    EXPECT_EQ(GetRawJoystickButtonReleased(1, 2), 1);
    Frame();
    EXPECT_EQ(GetRawJoystickButtonReleased(1, 2), 0);
}

TEST_F(JoystickTest, AxesBelowTheDeadZoneReadZero) {
    SDL_Joystick* stick =
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3277); // 0.1
    Frame();
    EXPECT_FLOAT_EQ(GetRawJoystickX(1), 0.0f);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 6554); // 0.2
    Frame();
    // Past the dead zone the value is passed on as it is. Stretching the rest of the range would
    // give (0.2 - 0.15) / 0.85, about 0.06.
    EXPECT_NEAR(GetRawJoystickX(1), 0.2f, 1e-4f);
    EXPECT_NEAR(GetJoystickX(), 0.2f, 1e-4f);
    SetJoystickDeadZone(0.25f);
    // No Frame runs in between, so the generic dead zone works on the reading and not on the poll.
    EXPECT_FLOAT_EQ(GetJoystickX(), 0.0f) << "the generic dead zone applies on top";
    SetRawJoystickDeadZone(0.0f);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 3277);
    Frame();
    EXPECT_NEAR(GetRawJoystickX(1), 0.1f, 1e-4f);
}

TEST_F(JoystickTest, GenericJoystickReportsAxesSlidersPovsAndButtons) {
    SDL_Joystick* stick = Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 8, 40, 1);
    ASSERT_EQ(GetRawJoystickExists(1), 1);
    SDL_JoystickSetVirtualAxis(stick, 5, -32768);
    SDL_JoystickSetVirtualAxis(stick, 7, 1234);
    SDL_JoystickSetVirtualHat(stick, 0, SDL_HAT_RIGHT);
    SDL_JoystickSetVirtualButton(stick, 39, 1);
    Frame();
    EXPECT_EQ(GetRawJoystickConnected(1), 1);
    // Axis 5 is read as RZ and scaled to -1..1, whereas axis 7 comes back as slider 1 with its raw
    // value.
    EXPECT_FLOAT_EQ(GetRawJoystickRZ(1), -1.0f);
    EXPECT_EQ(GetRawJoystickSlider(1, 1), 1234);
    EXPECT_EQ(GetRawJoystickSlider(1, 2), 0);
    // Hat directions are hundredths of a degree clockwise from up, so right is 9000 and centred
    // needs a value outside that range, -1.
    EXPECT_EQ(GetRawJoystickPOV(1, 0), 9000);
    EXPECT_EQ(GetRawJoystickPOV(1, 1), -1) << "a missing hat reads centred";
    EXPECT_EQ(GetRawJoystickButtonState(1, 40), 1);
}

TEST_F(JoystickTest, UnpluggedDeviceKeepsItsSlotAndComesBackToIt) {
    Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 4, 0);
    Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 4, 0);
    ASSERT_EQ(GetRawJoystickExists(2), 1);
    Frame();
    SDL_JoystickClose(drivers[0]);
    drivers[0] = nullptr;
    SDL_JoystickDetachVirtual(attached[0]);
    // Takes the device out of the list so that TearDown does not detach it a second time.
    attached.erase(attached.begin());
    PumpDeviceEvents();
    Frame();
    // Exists and connected are separate answers: the slot stays reserved, and the second device
    // does not move up into it.
    EXPECT_EQ(GetRawJoystickExists(1), 1);
    EXPECT_EQ(GetRawJoystickConnected(1), 0);
    EXPECT_EQ(GetRawJoystickConnected(2), 1);

    // The same type with the same axes, buttons and hats as the unplugged device, so it is matched
    // to slot 1 and no third slot is opened.
    Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 4, 0);
    Frame();
    EXPECT_EQ(GetRawJoystickConnected(1), 1) << "the same kind of device returns to its slot";
    EXPECT_EQ(GetRawJoystickExists(3), 0);
}

TEST_F(JoystickTest, BadIndicesAndEmptySlotsAreReported) {
    struct Case {
        float value;
        const char* message;
    };
    // The queries run while this table is being filled. Braced initialisers are evaluated in
    // order, so errors[i] belongs to cases[i]. The messages name the slot counted from 0: asking
    // for 3 reports joystick 2.
    const Case cases[] = {
        {GetRawJoystickX(3), "Joystick 2 does not exist"},
        {GetRawJoystickY(0), "Invalid joystick index, valid range is 1-8"},
        {static_cast<float>(GetRawJoystickButtonState(1, 65)),
         "Invalid joystick button index, valid range is 1-64"},
        {static_cast<float>(GetRawJoystickButtonPressed(9, 1)), "Invalid joystick index, valid range is 1-8"},
        {static_cast<float>(GetRawJoystickPOV(8, 0)), "Joystick 7 does not exist"},
    };
    ASSERT_EQ(errors.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(cases[i].value, 0.0f);
        EXPECT_EQ(errors[i], cases[i].message);
    }
}

TEST_F(JoystickTest, RumbleDrivesBothMotorsAtTheStrengthGiven) {
    AttachRumblingController();
    ASSERT_EQ(GetRawJoystickName(1), "XInput Device");
    SetRawJoystickRumble(1, 0.5f, 200);
    SetRawJoystickRumble(1, 1.0f, 100);
    SetRawJoystickRumble(1, 0.0f, 0);
    // Strength scales to the motors' 16-bit range: 0.5 * 65535 = 32767.5, rounded up to 32768. A
    // strength of 0 is sent on as well, which is what stops the motors.
    const std::vector<std::pair<Uint16, Uint16>> expected = {{32768, 32768}, {65535, 65535}, {0, 0}};
    EXPECT_EQ(rumbles, expected);
    // The streamed part is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(JoystickTest, RumbleWithoutMotorsOrAfterUnpluggingDoesNothingQuietly) {
    Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    Attach(SDL_JOYSTICK_TYPE_FLIGHT_STICK, 2, 4, 0);
    // Devices made by Attach have no rumble callback, so slots 1 and 2 are both connected but
    // without motors. The later call covers a slot whose device is gone.
    SetRawJoystickRumble(1, 1.0f, 100);
    SetRawJoystickRumble(2, 1.0f, 100);
    SDL_JoystickClose(drivers[0]);
    drivers[0] = nullptr;
    SDL_JoystickDetachVirtual(attached[0]);
    attached.erase(attached.begin());
    PumpDeviceEvents();
    ASSERT_EQ(GetRawJoystickConnected(1), 0);
    SetRawJoystickRumble(1, 1.0f, 100);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(JoystickTest, RumbleWithABadIndexStrengthOrTimeIsReportedAndNotSent) {
    AttachRumblingController();
    // NaN is neither below 0 nor above 1, so it is caught only by a test that asks whether the
    // strength lies in the range. The neighbours -0.1 and 1.01 sit just outside its ends.
    const struct {
        int index;
        float strength;
        int milliseconds;
        const char* message;
    } cases[] = {
        {0, 0.5f, 100, "Invalid joystick index, valid range is 1-8"},
        {9, 0.5f, 100, "Invalid joystick index, valid range is 1-8"},
        {2, 0.5f, 100, "Joystick 1 does not exist"},
        {1, -0.1f, 100, "Invalid rumble strength, valid range is 0-1"},
        {1, 1.01f, 100, "Invalid rumble strength, valid range is 0-1"},
        {1, std::nanf(""), 100, "Invalid rumble strength, valid range is 0-1"},
        {1, 0.5f, -1, "Invalid rumble time, it must be 0 or more milliseconds"},
    };
    for (const auto& c : cases) {
        // Clearing first lets each case demand exactly one report of its own.
        errors.clear();
        SetRawJoystickRumble(c.index, c.strength, c.milliseconds);
        ASSERT_EQ(errors.size(), 1u) << c.message;
        EXPECT_EQ(errors[0], c.message);
    }
    EXPECT_TRUE(rumbles.empty()) << "a refused rumble reaches no motor";
}

TEST_F(JoystickTest, WithoutJoysticksTheGenericStickFollowsTheADKeys) {
    ASSERT_EQ(GetJoystickExists(), 0);
    Timing().frameTime = 0.1f;
    KeyDown(65); // A
    InputFrameBoundary();
    // The keyboard stick stands in for the missing device: 3 units a second over 0.1 seconds,
    // negative for A. Unlike the numbered queries on an empty slot, this one reports no error.
    EXPECT_FLOAT_EQ(GetJoystickX(), -0.3f);
    EXPECT_FLOAT_EQ(GetJoystickY(), 0.0f);
    EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace orbix::test
