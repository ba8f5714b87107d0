#include "GameHarness.h"

#include <SDL2/SDL.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "Autopilot.h"
#include "GameLoop.h"
#include "Ship.h"
#include "StartUp.h"
#include "app/ApplicationFrame.h"
#include "core/FrameState.h"
#include "frame/FrameCycle.h"
#include "frame/RendererFactory.h"
#include "graphics2d/codecs/PngCodec.h"
#include "platform/linux/window/Window.h"
#include "platform/linux/window/WindowEvents.h"
#include "platform/linux/window/WindowProc.h"
#include "renderer/Renderer.h"
#include "support/TestVideo.h"
#include <orbix/Orbix.h>

namespace zindral::test {

namespace fs = std::filesystem;
using namespace orbix;

void GameHarness::SetUpTestSuite() {
    root = fs::temp_directory_path() / ("zindral_game_" + std::to_string(getpid()));
    fs::create_directories(root);
    setenv("XDG_DATA_HOME", root.c_str(), 1);
    // Frames are paced on a clock that sleeps instantly, so seconds of play run at render speed.
    clock.readStep = 1000;
    SetClock(&clock);
    ASSERT_EQ(orbix::test::StartTestVideo(SDL_INIT_VIDEO | SDL_INIT_EVENTS), 0) << SDL_GetError();
    SetWindowHintsForRenderer();
    ASSERT_TRUE(CreateGameWindow(1024, 768, -1, -1, false)) << SDL_GetError();
    SetCompanyName("My Company");
    ConnectWindowToEngine([] { return Loop(game); });
    InitEngine(GameWindowHandle(), 0, 0);
    ASSERT_TRUE(HasRenderer());
    // A suite's window made after an earlier suite's is not handed the focus (there is no window
    // manager); the focus would then follow the pointer, and the game pauses when it goes.
    SDL_Window* window = static_cast<SDL_Window*>(GameWindowHandle());
    SDL_SetWindowInputFocus(window);
    PumpDisplayUntil([window] { return (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0; });
    ASSERT_NE(SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS, 0u) << "the window has no focus";
    // The earlier window's loss of it, still waiting to be read, is no news to this game.
    GetPaused();
    // Only the frames a test reads are drawn (CaptureFrame): the rest run the whole game frame
    // (input, logic, collision, tweens, audio, pacing) without rasterising on the software GL.
    SetFrameDrawing(false);
}

void GameHarness::TearDownTestSuite() {
    SetFrameDrawing(true);
    End(game);
    SetClock(nullptr);
    fs::remove_all(root);
}

void GameHarness::SetUp() {
    loop_ = nullptr;
    fs::remove(HighScorePath());
    fs::remove(BestRunPath());
    if (StoredHighScore() >= 0) WriteHighScore(StoredHighScore());
    fs::remove_all(SettingsPath());
    StartGame(Seed());
}

void GameHarness::StartGame(unsigned seed) {
    ReleaseRun(game);
    ReleaseMouse();
    DeleteAllObjects();
    DeleteAllSprites();
    DeleteAllText();
    DeleteAllImages();
    game = Game{};
    game.session.seedOverride = seed;
    Begin(game);
    // The program's window reports its size when it first goes full screen, after Begin took
    // 1920x1080; a game started again in a window that is full screen already hears nothing.
    UpdateDeviceSize(0, 0);
}

fs::path GameHarness::HighScorePath() {
    return fs::path(GetWritePath()) / "media" / "zorlhighscore.dat";
}

fs::path GameHarness::SettingsPath() {
    return HighScorePath().parent_path() / "settings.txt";
}

fs::path GameHarness::BestRunPath() {
    return HighScorePath().parent_path() / "bestrun.rec";
}

void GameHarness::WriteHighScore(int value) {
    fs::create_directories(HighScorePath().parent_path());
    std::ofstream(HighScorePath(), std::ios::binary).write(reinterpret_cast<const char*>(&value), 4);
}

// Hands the display's messages to the game until `done` holds or a deadline generous enough for
// a loaded machine passes.
void GameHarness::PumpDisplayUntil(const std::function<bool()>& done) {
    const Uint32 deadline = SDL_GetTicks() + 10000;
    while (!done() && !SDL_TICKS_PASSED(SDL_GetTicks(), deadline)) {
        bool quit = false;
        while (PumpOneMessage(quit)) {
        }
        SDL_Delay(1);
    }
}

// The display's own messages. While recording or replaying, its mouse motion is dropped: the
// display's pointer (parked, warped, held in relative mode) moves differently from run to run,
// and the recorded input is the whole of the player's input.
void GameHarness::PumpDisplay() {
    if (!recording_ && !replaying_) {
        bool quit = false;
        while (PumpOneMessage(quit)) {
        }
        return;
    }
    SDL_Window* window = static_cast<SDL_Window*>(GameWindowHandle());
    SDL_Event event;
    std::vector<WindowMessage> messages;
    while (SDL_PollEvent(&event)) {
        int w = 0, h = 0;
        SDL_GetWindowSize(window, &w, &h);
        messages.clear();
        TranslateEvent(event, w, h, messages);
        for (const WindowMessage& m : messages)
            if (m.type != MessageType::MouseMove) GameWindowProc(m);
    }
}

void GameHarness::Frame() {
    PumpDisplay();
    // After the display's own messages, so the pointer parked by the last frame cannot
    // overwrite this frame's movement.
    for (const WindowMessage& m : pendingFrame_)
        GameWindowProc(m);
    if (recording_) recording_->frames.push_back(pendingFrame_);
    pendingFrame_.clear();
    if (loop_)
        loop_(game);
    else
        Loop(game);
}

void GameHarness::Inject(const WindowMessage& message) {
    pendingFrame_.push_back(message);
}

void GameHarness::Frames(int count) {
    for (int i = 0; i < count; ++i)
        Frame();
}

void GameHarness::Seconds(float seconds) {
    Frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

void GameHarness::Click(float vx, float vy) {
    WindowMessage message{.type = MessageType::MouseMove};
    message.x = VirtualToScreenX(vx);
    message.y = VirtualToScreenY(vy);
    if (!recording_ && !replaying_) MovePointerThere(message.x, message.y);
    Inject(message);
    message.type = MessageType::LeftButton;
    message.down = true;
    Inject(message);
    Frame();
    message.down = false;
    Inject(message);
    Frame();
}

// The display's real pointer goes to the click too, so the window system's own motion events
// agree with the injected ones. A recording ignores the display's motion and must not see its
// messages between frames, which a replay would not have.
void GameHarness::MovePointerThere(int x, int y) {
    SDL_Window* window = static_cast<SDL_Window*>(GameWindowHandle());
    SDL_WarpMouseInWindow(window, x, y);
    // Once the display reports the pointer there, its motion event is already on the way (the
    // server answers in order), so one more pass of the pump takes it.
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(window, &wx, &wy);
    PumpDisplayUntil([&] {
        int gx = 0, gy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        return gx == wx + x && gy == wy + y;
    });
}

void GameHarness::PressKey(int code) {
    HoldKey(code, true);
    Frame();
    HoldKey(code, false);
    Frame();
}

void GameHarness::HoldKey(int code, bool down) {
    Inject({.type = down ? MessageType::KeyDown : MessageType::KeyUp, .key = code});
}

void GameHarness::MoveMouse(float dxVirtual, float dyVirtual) {
    WindowMessage message{.type = MessageType::MouseMove};
    message.x = VirtualToScreenX(960 + dxVirtual);
    message.y = VirtualToScreenY(540 + dyVirtual);
    message.dx = message.x - VirtualToScreenX(960);
    message.dy = message.y - VirtualToScreenY(540);
    Inject(message);
}

void GameHarness::PilotFrame() {
    constexpr int kKeyW = 87, kKeyS = 83, kSpace = 32;
    const ShipControls c =
        AutopilotControls(game.tunnel, game.hazards, game.ship, game.session.autopilotFiresAlways);
    // The player's sensitivity and invert settings apply to the mouse, so the pilot's hand moves
    // it by what gives the turn it wants.
    const float perUnit = 1.0f / game.settings.mouseSensitivity;
    const float vertical = game.settings.invertMouse ? -perUnit : perUnit;
    if (c.dx != 0 || c.dy != 0) MoveMouse(c.dx * perUnit, c.dy * vertical);
    if (c.boost != pilotBoosting_) HoldKey(kKeyW, c.boost);
    if (c.brake != pilotBraking_) HoldKey(kKeyS, c.brake);
    if (c.fire != pilotFiring_) HoldKey(kSpace, c.fire);
    pilotBoosting_ = c.boost;
    pilotBraking_ = c.brake;
    pilotFiring_ = c.fire;
    Frame();
}

void GameHarness::FlyUnevenFramesWithPause(int count) {
    constexpr int kEscape = 27;
    for (int i = 0; i < count; ++i) {
        Timing().frameTime = 0.008f + 0.004f * static_cast<float>(i % 7);
        Timing().smoothedFps = 50.0f + static_cast<float>(i % 11);
        if (i == count / 2) {
            PressKey(kEscape);
            Click(700, 340); // RESUME
        }
        PilotFrame();
    }
}

// The game steps some timers by the engine's smoothed frame rate, which remembers the frames
// of earlier runs (and start-up's long ones): a recording and its replay start it afresh, after
// one frame that ends at the same point of the frame pacing.
void GameHarness::StartTimingAfresh() {
    Frame();
    Timing().smoothedFps = 60.0f;
}

void GameHarness::StartRecording() {
    StartTimingAfresh();
    recording_ = InputRecording{.seed = game.session.runSeed, .frames = {}};
    pendingFrame_.clear();
}

InputRecording GameHarness::StopRecording() {
    InputRecording finished = std::move(*recording_);
    recording_.reset();
    return finished;
}

void GameHarness::Replay(const InputRecording& recording) {
    StartTimingAfresh();
    replaying_ = true;
    for (const auto& messages : recording.frames) {
        pendingFrame_ = messages;
        Frame();
    }
    replaying_ = false;
}

void GameHarness::ShrinkWindow() {
    SetWindowSize(480, 270, 0);
    // The window system answers later; until it has, frames would map the pointer through the
    // old size, and a replay would steer differently from its recording.
    PumpDisplayUntil([] { return GetDeviceWidth() == 480 && GetDeviceHeight() == 270; });
    ASSERT_EQ(GetDeviceWidth(), 480) << "the window did not shrink";
}

PixelBuffer GameHarness::CaptureFrame() {
    PixelBuffer picture;
    SetPresentCallback([&picture] {
        Renderer* r = CurrentRenderer();
        const int w = Display().surfaceWidth, h = Display().surfaceHeight;
        picture.width = static_cast<uint32_t>(w);
        picture.height = static_cast<uint32_t>(h);
        r->ReadScreenPixels(picture.rgba, 0, 0, w, h);
        r->Present();
    });
    SetFrameDrawing(true);
    Frame();
    SetFrameDrawing(false);
    SetPresentCallback(nullptr);
    return picture;
}

void GameHarness::SaveScreenshot(const PixelBuffer& picture, const std::string& name) {
    std::vector<uint8_t> png;
    ASSERT_TRUE(EncodePng(picture, png));
    fs::create_directories(ZINDRAL_SCREENSHOT_DIR);
    std::ofstream(fs::path(ZINDRAL_SCREENSHOT_DIR) / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
}

const uint8_t* GameHarness::PixelAt(const PixelBuffer& picture, float vx, float vy) {
    const int x = std::clamp(VirtualToScreenX(vx), 0, static_cast<int>(picture.width) - 1);
    const int y = std::clamp(VirtualToScreenY(vy), 0, static_cast<int>(picture.height) - 1);
    return picture.Pixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
}

int GameHarness::CountPixels(const PixelBuffer& picture, float x1, float y1, float x2, float y2,
                             const std::function<bool(const uint8_t*)>& match) {
    const auto column = [&](float vx) {
        return std::clamp(VirtualToScreenX(vx), 0, static_cast<int>(picture.width));
    };
    const auto row = [&](float vy) {
        return std::clamp(VirtualToScreenY(vy), 0, static_cast<int>(picture.height));
    };
    int count = 0;
    for (int y = row(y1); y < row(y2); ++y)
        for (int x = column(x1); x < column(x2); ++x)
            count += match(picture.Pixel(static_cast<uint32_t>(x), static_cast<uint32_t>(y)));
    return count;
}

} // namespace zindral::test
