// The engine on a real window under the virtual display: start-up with the OpenGL 2
// renderer, the clear between frames, and the full-screen and framed window states.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "audio/AudioSystem.h"
#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "frame/DisplayMapping.h"
#include "frame/EngineWindowFixture.h"
#include "frame/FrameCycle.h"
#include "frame/FrameTiming.h"
#include "frame/WindowCommands.h"
#include "graphics2d/SpriteDrawing.h"
#include "platform/linux/files/FilePaths.h"
#include "platform/linux/window/InputState.h"
#include "platform/linux/window/Window.h"
#include "platform/linux/window/WindowEvents.h"
#include "platform/linux/window/WindowProc.h"
#include "renderer/Renderer.h"
#include <orbix/Objects.h>
#include <orbix/Sprites.h>
#include <orbix/Transforms.h>

namespace orbix::test {
namespace {

namespace fs = std::filesystem;

TEST_F(EngineWindowTest, StartUpMakesTheRendererOnTheWindowWithVerticalSyncOn) {
    ASSERT_NE(CurrentRenderer(), nullptr) << GetLastErrorText();
    EXPECT_EQ(GetDeviceWidth(), 1024);
    EXPECT_EQ(GetDeviceHeight(), 768);
    EXPECT_EQ(Display().surfaceWidth, 1024);
    EXPECT_EQ(GetVirtualWidth(), 100);
    EXPECT_TRUE(Timing().vsyncOn);
    EXPECT_EQ(Timing().syncMode, 2);
    EXPECT_EQ(GetErrorMode(), kErrorReport);
}

TEST_F(EngineWindowTest, NextFrameStartsClearedToTheBorderColourWhenThereAreBars) {
    ASSERT_NE(CurrentRenderer(), nullptr);
    SetSyncRate(0, 0);
    SetClearColor(255, 0, 0);
    SetBorderColor(0, 0, 255);
    SetVirtualResolution(1024, 768); // same aspect: no bars
    Sync();
    EXPECT_EQ(PixelAt(0, 0), (std::array<uint8_t, 4>{255, 0, 0, 255}));
    SetVirtualResolution(1920, 1080);
    Sync();
    EXPECT_EQ(PixelAt(0, 0), (std::array<uint8_t, 4>{0, 0, 255, 255}));
    SetClearColor(0, 0, 0);
    SetBorderColor(0, 0, 0);
}

// A 1920x1080 canvas in the 1024x768 window leaves bars of 96 pixels above and below.
TEST_F(EngineWindowTest, LetterboxedCanvasKeepsTheClearColourAndTheBarsTheBorderColour) {
    ASSERT_NE(CurrentRenderer(), nullptr);
    SetSyncRate(0, 0);
    SetVirtualResolution(1920, 1080);
    SetClearColor(0, 0, 255);
    SetBorderColor(255, 0, 0);
    const uint32_t drawsBefore = QuadStats().drawCalls;
    Sync();
    EXPECT_EQ(QuadStats().drawCalls, drawsBefore + 1) << "the canvas is filled by one draw";
    const std::array<uint8_t, 4> red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    for (int y : {0, 50, 95, 672, 767})
        EXPECT_EQ(PixelAt(512, y), red) << "bar row " << y;
    for (auto [x, y] : {std::pair{0, 96}, {512, 384}, {1023, 671}})
        EXPECT_EQ(PixelAt(x, y), blue) << x << "," << y;

    // Equal colours need only the clear.
    SetBorderColor(0, 0, 255);
    const uint32_t drawsThen = QuadStats().drawCalls;
    Sync();
    EXPECT_EQ(QuadStats().drawCalls, drawsThen);
    EXPECT_EQ(PixelAt(512, 10), blue);
    EXPECT_EQ(PixelAt(512, 384), blue);
    SetClearColor(0, 0, 0);
    SetBorderColor(0, 0, 0);
}

TEST_F(EngineWindowTest, FullScreenTwiceThenFramedComesBackToTheOldPlace) {
    int left = 0, top = 0;
    ASSERT_TRUE(GetWindowOuterTopLeft(left, top));
    SetWindowSize(1920, 1080, 1);
    EXPECT_TRUE(DrainEventsUntil([] { return IsWindowFullScreen() && ClientSizeIs(1920, 1080); }));

    SetWindowSize(1920, 1080, 1); // already full screen: nothing changes
    EXPECT_TRUE(IsWindowFullScreen());
    SetWindowSize(0, 0, 0); // framed again at the first size, at the old place
    int newLeft = 0, newTop = 0;
    EXPECT_TRUE(DrainEventsUntil([&] {
        return !IsWindowFullScreen() && ClientSizeIs(1024, 768) && GetWindowOuterTopLeft(newLeft, newTop) &&
               newLeft == left && newTop == top;
    })) << "framed at "
        << newLeft << "," << newTop << ", expected " << left << "," << top;
}

TEST_F(EngineWindowTest, ForbiddingResizeInFullScreenChangesOnlyTheFlag) {
    SetWindowSize(0, 0, 1);
    ASSERT_TRUE(DrainEventsUntil([] { return IsWindowFullScreen(); }));
    SetWindowAllowResize(0);
    EXPECT_EQ(GetWindowFlags() & 0x10, 0);
    EXPECT_NE(SDL_GetWindowFlags(static_cast<SDL_Window*>(GameWindowHandle())) & SDL_WINDOW_RESIZABLE, 0u);
    SetWindowAllowResize(1);
    SetWindowSize(0, 0, 0);
    EXPECT_TRUE(DrainEventsUntil([] { return !IsWindowFullScreen() && ClientSizeIs(1024, 768); }));
}

TEST_F(EngineWindowTest, RawMousePositionWarpsThePointerThroughTheBars) {
    SDL_Window* window = static_cast<SDL_Window*>(GameWindowHandle());
    SDL_RaiseWindow(window);
    SDL_SetWindowInputFocus(window);
    // Warping is only allowed with the focus, so the test takes it rather than skipping.
    ASSERT_TRUE(DrainEventsUntil(WindowHasKeyboardFocus)) << "the window could not take the keyboard focus";
    SetVirtualResolution(1920, 1080); // 1024x768 window: 96-pixel bars above and below
    SetRawMousePosition(960, 0);
    EXPECT_FLOAT_EQ(GetRawMouseX(), 960.0f);
    EXPECT_FLOAT_EQ(GetRawMouseY(), 0.0f);
    EXPECT_FLOAT_EQ(GetPointerX(), 960.0f);
    SDL_PumpEvents();
    int x = 0, y = 0;
    SDL_GetMouseState(&x, &y);
    EXPECT_EQ(x, 512);
    EXPECT_EQ(y, 96);
}

TEST_F(EngineWindowTest, EndOfAMoveSavesTheOuterRectangleOnceTheEngineIsReady) {
    const fs::path saved = WriteForm("/window_position.dat");
    fs::remove(saved);
    WindowMessage end;
    end.type = MessageType::ExitSizeMove;
    AppFrame().engineReady = false;
    GameWindowProc(end);
    EXPECT_FALSE(fs::exists(saved));

    AppFrame().engineReady = true;
    GameWindowProc(end);
    AppFrame().engineReady = false;
    WindowRectangle outer;
    ASSERT_TRUE(GetOuterWindowRectangle(outer));
    std::ifstream in(saved, std::ios::binary);
    int32_t stored[4] = {};
    in.read(reinterpret_cast<char*>(stored), sizeof stored);
    ASSERT_TRUE(in.good());
    EXPECT_EQ(stored[0], outer.left);
    EXPECT_EQ(stored[1], outer.right);
    EXPECT_EQ(stored[2], outer.top);
    EXPECT_EQ(stored[3], outer.bottom);
    EXPECT_GE(outer.right - outer.left, 1024) << "the frame is outside the 1024-pixel client area";
}

// An opaque sprite deeper than the 3D depth writes its depth like any opaque sprite; the scene
// drawn after it must still show everywhere, however far from the camera.
TEST_F(EngineWindowTest, AnOpaqueBackdropBehindTheSceneHidesNothingOfIt) {
    ASSERT_NE(CurrentRenderer(), nullptr);
    SetSyncRate(0, 0);
    SetVirtualResolution(1024, 768);
    const uint32_t backdrop = CreateSprite(0u);
    SetSpriteSize(backdrop, 1024, 768);
    SetSpriteColor(backdrop, 0, 0, 255, 255);
    SetSpriteDepth(backdrop, 9000);
    SetCameraPosition(1, 0, 0, 0);
    SetCameraRotation(1, 0, 0, 0);
    const uint32_t box = CreateObjectBox(100, 100, 10);
    SetObjectPosition(box, 0, 0, 300);
    SetObjectColor(box, 255, 0, 0, 255);
    const std::vector<Pixel> pixels = PixelsOfNextFrame({{512, 384}, {5, 5}});
    const Pixel middle = pixels.at(0), corner = pixels.at(1);
    DeleteObject(box);
    DeleteSprite(backdrop);
    EXPECT_GT(middle[0], 40) << "the box 300 units away shows in front of the backdrop";
    EXPECT_EQ(middle[2], 0);
    EXPECT_EQ(corner, (Pixel{0, 0, 255, 255})) << "the backdrop fills the rest";
}

// A surface just past the near range writes depths smaller than any sprite's Z; the sprites
// in front of the scene (a pause menu, the HUD) must still cover it.
TEST_F(EngineWindowTest, AnObjectAtTheNearRangeHidesNoSpriteInFrontOfTheScene) {
    ASSERT_NE(CurrentRenderer(), nullptr);
    SetSyncRate(0, 0);
    SetVirtualResolution(1024, 768);
    SetCameraPosition(1, 0, 0, 0);
    SetCameraRotation(1, 0, 0, 0);
    // The camera's range starts at 1; the box's near face is 1.00005 units away, a depth of
    // about 0.00005, below a depth-1 sprite's 0.0001.
    const uint32_t box = CreateObjectBox(100, 100, 10);
    SetObjectPosition(box, 0, 0, 6.00005f);
    SetObjectColor(box, 255, 0, 0, 255);
    SetObjectLightMode(box, 0);
    const uint32_t opaque = CreateSprite(0u);
    SetSpriteSize(opaque, 200, 200);
    SetSpritePosition(opaque, 100, 284);
    SetSpriteColor(opaque, 0, 255, 0, 255);
    SetSpriteDepth(opaque, 1);
    const uint32_t blended = CreateSprite(0u);
    SetSpriteSize(blended, 200, 200);
    SetSpritePosition(blended, 724, 284);
    SetSpriteColor(blended, 0, 0, 255, 128);
    SetSpriteDepth(blended, 1);
    const std::vector<Pixel> pixels = PixelsOfNextFrame({{200, 384}, {824, 384}, {512, 384}});
    const Pixel left = pixels.at(0), right = pixels.at(1), middle = pixels.at(2);
    DeleteObject(box);
    DeleteSprite(opaque);
    DeleteSprite(blended);
    EXPECT_EQ(middle, (Pixel{255, 0, 0, 255})) << "the box fills the view";
    EXPECT_EQ(left, (Pixel{0, 255, 0, 255})) << "the opaque sprite covers the box";
    EXPECT_NEAR(right[0], 127, 2) << "the half-transparent sprite is blended over the box";
    EXPECT_NEAR(right[2], 128, 2);
}

// Frames without drawing neither draw nor present; the first frame drawn again starts from a cleared surface,
// not from what was drawn before.
TEST_F(EngineWindowTest, FramesWithoutDrawingPresentNothingAndDrawingResumesOnAClearSurface) {
    ASSERT_NE(CurrentRenderer(), nullptr);
    SetSyncRate(0, 0);
    SetVirtualResolution(1024, 768);
    SetClearColor(0, 0, 0);
    const uint32_t sprite = CreateSprite(0u);
    SetSpriteSize(sprite, 1024, 768);
    SetSpriteColor(sprite, 0, 255, 0, 255);
    // Drawn once, so the surface holds green where the sprite was.
    PixelsOfNextFrame({{512, 384}});
    SetSpriteVisible(sprite, 0);

    SetFrameDrawing(false);
    int presents = 0;
    const uint32_t drawsBefore = QuadStats().drawCalls;
    SetPresentCallback([&] { ++presents; });
    for (int i = 0; i < 3; ++i)
        Sync();
    SetPresentCallback(nullptr);
    EXPECT_EQ(presents, 0) << "nothing is shown";
    EXPECT_EQ(QuadStats().drawCalls, drawsBefore) << "nothing is drawn";

    SetFrameDrawing(true);
    const std::vector<Pixel> pixels = PixelsOfNextFrame({{512, 384}});
    DeleteSprite(sprite);
    EXPECT_EQ(pixels.at(0), (Pixel{0, 0, 0, 255})) << "the hidden sprite's old pixels were cleared";
}

TEST_F(EngineWindowTest, ResetRestoresTheDefaults) {
    SetWindowTitle("Zindral");
    SetRawMouseVisible(0);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    SetVSync(0);
    ResetEngine();
    EXPECT_STREQ(SDL_GetWindowTitle(static_cast<SDL_Window*>(GameWindowHandle())), "Orbiplex Player");
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    EXPECT_TRUE(Timing().vsyncOn);
    EXPECT_FLOAT_EQ(Display().displayAspect, 0.6666667f);
    EXPECT_EQ(GetWindowFlags(), 0x1F);
}

// SDL's audio device events reach the mixer through the message pump: the device's removal
// leaves it mixing silently, an output device appearing opens one again; a capture device's
// events are not about it.
TEST_F(EngineWindowTest, AudioDeviceEventsFromThePumpTakeTheDeviceAwayAndBringOneBack) {
    const AudioEngine& mixer = Audio().engine;
    const uint32_t device = mixer.DeviceId();
    ASSERT_NE(device, 0u) << "the dummy driver gives every test a device";
    const auto push = [](uint32_t type, uint32_t which, uint8_t capture) {
        SDL_Event event{};
        event.adevice.type = type;
        event.adevice.which = which;
        event.adevice.iscapture = capture;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    const auto pump = [] {
        bool quit = false;
        while (PumpOneMessage(quit)) {
        }
    };
    push(SDL_AUDIODEVICEREMOVED, device, 1);
    pump();
    EXPECT_FALSE(mixer.DeviceAway());
    push(SDL_AUDIODEVICEREMOVED, device, 0);
    pump();
    ASSERT_TRUE(mixer.DeviceAway());
    push(SDL_AUDIODEVICEADDED, 0, 1);
    pump();
    EXPECT_TRUE(mixer.DeviceAway());
    push(SDL_AUDIODEVICEADDED, 0, 0);
    pump();
    EXPECT_FALSE(mixer.DeviceAway());
    EXPECT_NE(mixer.DeviceId(), 0u);
}

} // namespace
} // namespace orbix::test
