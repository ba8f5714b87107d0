// The public start-up and shutdown: a program opens the window and the engine in one call,
// and every way out closes the audio device, the renderer and the window again.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "audio/AudioFrame.h"
#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "platform/linux/window/MessageBox.h"
#include "platform/linux/window/Window.h"
#include "support/TestVideo.h"
#include <orbix/Orbix.h>

namespace orbix::test {
namespace {

class ApplicationTest : public ::testing::Test {
  protected:
    // The test keeps its own hold on the display, so opening and closing the application again
    // and again does not reconnect each time (a loaded display may refuse a connection).
    static void SetUpTestSuite() { ASSERT_EQ(StartTestVideo(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        SetMessageBoxHandler([this](const std::string&, const std::string& text) { boxes.push_back(text); });
    }
    void TearDown() override {
        CloseApplication();
        SetMessageBoxHandler(nullptr);
    }

    static void ExpectEverythingClosed() {
        EXPECT_FALSE(HasRenderer());
        EXPECT_EQ(GameWindowHandle(), nullptr);
        EXPECT_FALSE(AudioRunning());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u);
    }

    static void PushQuit() {
        SDL_Event quit{};
        quit.type = SDL_QUIT;
        SDL_PushEvent(&quit);
    }

    std::vector<std::string> boxes;
};

TEST_F(ApplicationTest, OpenRunsFramesAndCloseTearsEverythingDown) {
    ASSERT_TRUE(OpenApplication({.width = 640, .height = 360}));
    EXPECT_TRUE(HasRenderer());
    EXPECT_EQ(GetDeviceWidth(), 640);
    EXPECT_EQ(GetDeviceHeight(), 360);
    EXPECT_TRUE(AudioRunning());
    const uint32_t sprite = CreateSprite(0);
    EXPECT_TRUE(PumpMessages());
    Sync();

    PushQuit();
    EXPECT_FALSE(PumpMessages());
    CloseApplication();
    ExpectEverythingClosed();
    EXPECT_EQ(GetSpriteExists(sprite), 0) << "engine objects go with the engine";

    // A second start in the same process works as the first.
    ASSERT_TRUE(OpenApplication({.width = 320, .height = 200}));
    EXPECT_TRUE(HasRenderer());
    EXPECT_TRUE(PumpMessages());
    Sync();
}

TEST_F(ApplicationTest, ResizingTheWindowReachesTheDisplayMapping) {
    ASSERT_TRUE(OpenApplication({.width = 640, .height = 360}));
    SetVirtualResolution(1920, 1080);
    SetWindowSize(800, 600, 0);
    // The window system answers the resize with events; the pump hands them to the engine.
    for (int i = 0; i < 200 && GetDeviceWidth() != 800; ++i) {
        PumpMessages();
        SDL_Delay(10);
    }
    EXPECT_EQ(GetDeviceWidth(), 800);
    EXPECT_EQ(GetDeviceHeight(), 600);
    EXPECT_FLOAT_EQ(Display().usedWidth, 800.0f);
    EXPECT_FLOAT_EQ(Display().usedHeight, 450.0f);
}

TEST_F(ApplicationTest, RunApplicationEndsAndClosesOnEveryWayOut) {
    struct Case {
        const char* name;
        std::function<int(int frame)> loop;
        bool expectBox;
    };
    const Case cases[] = {
        {"loop returns 1", [](int frame) { return frame == 3 ? 1 : 0; }, false},
        {"window closed",
         [](int frame) {
             if (frame == 2) PushQuit();
             return 0;
         },
         false},
        {"uncaught failure",
         [](int frame) -> int {
             if (frame == 2) {
                 SetErrorMode(kErrorThrow);
                 ReportError("Object 7 does not exist");
             }
             return 0;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        int frames = 0, ends = 0;
        const int status = RunApplication({.width = 320, .height = 200}, {
                                                                             .begin = [] { CreateSprite(0); },
                                                                             .loop =
                                                                                 [&] {
                                                                                     const int quit =
                                                                                         c.loop(++frames);
                                                                                     Sync();
                                                                                     return quit;
                                                                                 },
                                                                             .end = [&] { ++ends; },
                                                                         });
        EXPECT_EQ(status, 0);
        EXPECT_EQ(ends, 1);
        EXPECT_EQ(boxes.size(), c.expectBox ? 1u : 0u);
        ExpectEverythingClosed();
    }
}

} // namespace
} // namespace orbix::test
