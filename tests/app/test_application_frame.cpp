// The application frame's guard and pump, with the engine start-up replaced.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "app/ApplicationFrame.h"
#include "core/ErrorReport.h"
#include "platform/linux/window/InputState.h"
#include "platform/linux/window/MessageBox.h"
#include "platform/linux/window/Window.h"
#include "platform/linux/window/WindowProc.h"

namespace orbix::test {
namespace {

// Runs RunApplicationFrame with callbacks built by App() and checks how often the loop ran, what
// the shared AppFrame() state says afterwards and which message boxes were shown. Input and window
// events are pushed onto SDL's queue before the call, so the pump meets them ahead of the first
// frame. AppFrame(), the input state, the SDL queue, the error mode and the handlers are
// process-wide, so SetUp clears what an earlier test left behind. Failures are raised inside a
// callback by FailWith and observed through the texts collected in boxes.
class AppFrameTest : public ::testing::Test {
  protected:
    // Only the event subsystem is started, which needs no display; one start serves the whole
    // suite, so the tests share one event queue.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError(); }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override {
        AppFrame() = AppFrameState{};
        ResetInputState();
        // Events still queued and a quit message still pending would otherwise end or disturb this
        // test's pump.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        TakeQuitMessage();
        SetReportSink([](const char*) {});
        // The handler holds a pointer to this fixture, so TearDown must remove it before the
        // fixture is destroyed. Caption and text are joined with a bar to let one string
        // comparison check both.
        SetMessageBoxHandler([this](const std::string& caption, const std::string& text) {
            boxes.push_back(caption + "|" + text);
        });
    }
    // The frame state outlives the test in this process: a quit asked for here must not end
    // the next program's pump.
    void TearDown() override {
        AppFrame() = AppFrameState{};
        TakeQuitMessage();
        SetMessageBoxHandler(nullptr);
        SetReportSink(nullptr);
        SetErrorMode(kErrorReport);
    }

    // Start-up as the engine does it: errors throw until the engine is up.
    AppFrameCallbacks App(std::function<void()> begin, std::function<int()> loop) {
        return {.startEngine =
                    [this] {
                        // From here on errors are reported, not thrown, which is why FailWith has
                        // to switch the mode back.
                        SetErrorMode(kErrorReport);
                        ++starts;
                    },
                .begin = std::move(begin),
                .loop = std::move(loop)};
    }

    static void FailWith(const char* message) {
        // With throwing on, ReportError leaves the callback as an exception and reaches the guard
        // around the pump. TearDown restores the reporting mode.
        SetErrorMode(kErrorThrow);
        ReportError(message);
    }

    int starts = 0;
    std::vector<std::string> boxes;
};

TEST_F(AppFrameTest, LoopReturningOneEndsThePumpAfterThatPass) {
    int begins = 0, loops = 0;
    // The counter is raised before the comparison, so the passes return 0, 0, 1 and the third is
    // the last.
    RunApplicationFrame(App([&] { ++begins; }, [&] { return ++loops == 3 ? 1 : 0; }));
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(begins, 1);
    EXPECT_EQ(loops, 3);
    EXPECT_TRUE(AppFrame().engineReady);
    EXPECT_FALSE(AppFrame().inLoop);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(AppFrameTest, WaitingMessagesAreHandledBeforeTheNextFrame) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_SPACE;
    SDL_PushEvent(&key);
    // SDL_PushEvent copies the event, so the same variable can be altered and pushed again.
    key.key.keysym.scancode = SDL_SCANCODE_KP_5;
    SDL_PushEvent(&key);
    // The value -1 tells a loop that never ran from a key read as up.
    int spaceSeen = -1, keypadSeen = -1;
    RunApplicationFrame(App([] {},
                            [&] {
                                // Keys are asked for by character code: 32 is the space, 53 the
                                // digit 5.
                                spaceSeen = GetRawKeyState(32);
                                keypadSeen = GetRawKeyState(53);
                                return 1;
                            }));
    EXPECT_EQ(spaceSeen, 1);
    EXPECT_EQ(keypadSeen, 1) << "keypad 5 also presses the digit 5";
}

// Presses that come and go between two frames, as from a touchpad tap, a fast clicker or
// synthetic input: each is seen for exactly one frame; a key tapped twice stays held.
TEST_F(AppFrameTest, PressesShorterThanAFrameAreSeenForOneFrame) {
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_LEFT;
    SDL_PushEvent(&click);
    click.type = SDL_MOUSEBUTTONUP;
    SDL_PushEvent(&click);
    SDL_Event key{};
    key.key.keysym.scancode = SDL_SCANCODE_W;
    // Down, up, down within one frame leaves W pressed at the end, with no later release.
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP, SDL_KEYDOWN}) {
        key.type = type;
        SDL_PushEvent(&key);
    }
    std::vector<int> clickSeen, pointerSeen, keyHeld;
    RunApplicationFrame(App([] {},
                            [&] {
                                // The state is read before InputFrameBoundary, which moves the
                                // presses on to the next frame.
                                clickSeen.push_back(GetRawMouseLeftPressed());
                                pointerSeen.push_back(GetPointerPressed());
                                keyHeld.push_back(GetRawKeyState('W'));
                                InputFrameBoundary(); // what Swap does at the end of every frame
                                return clickSeen.size() == 3 ? 1 : 0;
                            }));
    EXPECT_EQ(clickSeen, (std::vector<int>{1, 0, 0}));
    // The pointer's press shows one frame after the raw button's: 0, 1, 0 against 1, 0, 0.
    EXPECT_EQ(pointerSeen, (std::vector<int>{0, 1, 0}));
    EXPECT_EQ(keyHeld, (std::vector<int>{1, 1, 1}));
}

TEST_F(AppFrameTest, QuitMessageEndsThePumpBeforeAnyFrame) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    int loops = 0;
    RunApplicationFrame(App([] {},
                            [&] {
                                ++loops;
                                // Returning 0 asks for another frame, so only the quit message can
                                // end this pump.
                                return 0;
                            }));
    EXPECT_EQ(loops, 0);
    EXPECT_TRUE(AppFrame().quitRequested);
}

TEST_F(AppFrameTest, CloseMessageEndsThePump) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    int loops = 0;
    RunApplicationFrame(App([] {},
                            [&] {
                                ++loops;
                                return 0;
                            }));
    // The close posts a quit message, which the very next pass takes.
    EXPECT_EQ(loops, 0);
    EXPECT_TRUE(AppFrame().quitRequested);
}

TEST_F(AppFrameTest, FailureInBeginShowsTheBoxAndRunsNoFrame) {
    int loops = 0;
    RunApplicationFrame(App([] { FailWith("Failed to load image \"title.png\""); },
                            [&] {
                                ++loops;
                                return 0;
                            }));
    EXPECT_EQ(loops, 0);
    // A fatal check, because the next line indexes the vector.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error|Uncaught exception: \n\nFailed to load image \"title.png\"");
}

TEST_F(AppFrameTest, FailureInAFrameShowsTheBoxAndLeavesTheFrameMarkedRunning) {
    int loops = 0;
    RunApplicationFrame(App([] {},
                            [&]() -> int {
                                // The first pass returns 0 normally; the second throws before it
                                // can return.
                                if (++loops == 2) FailWith("Object 12 does not exist");
                                return 0;
                            }));
    EXPECT_EQ(loops, 2);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "Error|Uncaught exception: \n\nObject 12 does not exist");
    // A normal end clears inLoop, as the first test checks; an exception leaves it set.
    EXPECT_TRUE(AppFrame().inLoop);
}

} // namespace
} // namespace orbix::test
