// The real zindral program on the virtual display: its window appears at 1024x768, goes
// full screen, and a close from the window system ends it with status 0.
// gtest first: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/TestEnvironment.h"

namespace orbix::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(50ms);
    }
    return condition();
}

std::string ReadText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The process that owns a window, from the _NET_WM_PID property SDL sets; 0 when absent.
long WindowPid(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = 0;
    const Atom property = XInternAtom(display, "_NET_WM_PID", True);
    if (property != None &&
        XGetWindowProperty(display, window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) == Success &&
        data && items == 1) {
        pid = static_cast<long>(*reinterpret_cast<unsigned long*>(data));
    }
    if (data) XFree(data);
    return pid;
}

// The window's icon from the _NET_WM_ICON property SDL sets: width, height, then ARGB pixels.
std::vector<unsigned long> WindowIcon(Display* display, Window window) {
    std::vector<unsigned long> icon;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom property = XInternAtom(display, "_NET_WM_ICON", True);
    if (property != None &&
        XGetWindowProperty(display, window, property, 0, 1 << 20, False, XA_CARDINAL, &type, &format, &items,
                           &after, &data) == Success &&
        data) {
        const auto* values = reinterpret_cast<unsigned long*>(data);
        icon.assign(values, values + items);
    }
    if (data) XFree(data);
    return icon;
}

// Other tests' windows on the shared display come and go while the tree is walked; a request
// about one that has just gone fails with BadWindow, and Xlib's default handler would end the
// test program. Such a request simply finds nothing.
int IgnoreXError(Display*, XErrorEvent*) {
    return 0;
}

// The window titled `name` that belongs to process `pid` (other tests on the same display
// may show a window of the same title).
Window FindWindowNamed(Display* display, Window parent, const std::string& name, long pid) {
    Window root = 0, parentOut = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, parent, &root, &parentOut, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && !found; ++i) {
        char* title = nullptr;
        if (XFetchName(display, children[i], &title) && title) {
            if (name == title && WindowPid(display, children[i]) == pid) found = children[i];
            XFree(title);
        }
        if (!found) found = FindWindowNamed(display, children[i], name, pid);
    }
    if (children) XFree(children);
    return found;
}

// The program, started in a folder of its own with its window states logged.
class ZindralProcess {
  public:
    explicit ZindralProcess(const fs::path& folder, bool withDisplay = true) : folder_(folder) {
        fs::create_directories(folder);
        int err[2];
        if (pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            // Never outlive the test: an orphan would hold ctest's output pipe open.
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(err[1], STDERR_FILENO);
            close(err[0]);
            if (chdir(folder.c_str()) != 0) _exit(120);
            setenv("XDG_DATA_HOME", (folder / "data").c_str(), 1);
            setenv("ORBIX_WINDOW_STATE_LOG", (folder / "states.log").c_str(), 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            // A sanitizer build of the program checks for leaks at exit; system libraries' are not ours.
            setenv("LSAN_OPTIONS", StartedProgramLeakCheckOptions(), 1);
            // The program runs as a player's would: the test programs' single-threaded rasteriser
            // setting, under which a real-time full-screen program crawls, is not passed on.
            unsetenv("LP_NUM_THREADS");
            if (!withDisplay) {
                unsetenv("DISPLAY");
                unsetenv("WAYLAND_DISPLAY");
                setenv("SDL_VIDEODRIVER", "x11", 1);
            }
            execl(ZINDRAL_PATH, "zindral", static_cast<char*>(nullptr));
            _exit(121);
        }
        close(err[1]);
        stderr_ = err[0];
        // Reading what it said must not wait for a program that is still running.
        fcntl(stderr_, F_SETFL, fcntl(stderr_, F_GETFL) | O_NONBLOCK);
    }
    ~ZindralProcess() {
        if (pid_ > 0 && !exited_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (stderr_ >= 0) close(stderr_);
    }

    // Waits for the exit; -1 when it did not end in time.
    int WaitForExit(std::chrono::milliseconds limit) {
        int status = 0;
        const bool ended = WaitFor([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, limit);
        if (!ended) return -1;
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    std::string StateLog() const { return ReadText(folder_ / "states.log"); }
    std::string Errors() {
        std::string text;
        char buffer[512];
        ssize_t n;
        while ((n = read(stderr_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(n));
        return text;
    }
    bool Started() const { return pid_ > 0; }
    long Pid() const { return pid_; }

  private:
    fs::path folder_;
    pid_t pid_ = -1;
    int stderr_ = -1;
    bool exited_ = false;
};

class ZindralTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("orbix_zindral_" + std::to_string(getpid()));
        fs::remove_all(folder);
    }
    void TearDown() override {
        if (display) XCloseDisplay(display);
        fs::remove_all(folder);
    }
    // Opens the virtual display and waits for the program's window on it; 0 when it never shows.
    Window WaitForWindow(ZindralProcess& zindral) {
        display = XOpenDisplay(nullptr);
        if (!display || !zindral.Started()) return 0;
        XSetErrorHandler(IgnoreXError);
        Window window = 0;
        WaitFor(
            [&] {
                return (window = FindWindowNamed(display, DefaultRootWindow(display), "Zindral",
                                                 zindral.Pid())) != 0;
            },
            60s);
        return window;
    }
    fs::path folder;
    Display* display = nullptr;
};

TEST_F(ZindralTest, WindowOpensGoesFullScreenAndClosingItExitsWithZero) {
    ZindralProcess zindral(folder);
    const Window window = WaitForWindow(zindral);
    ASSERT_NE(window, 0u) << "needs the virtual display; " << zindral.Errors();
    ASSERT_TRUE(WaitFor([&] { return zindral.StateLog().find("fullscreen 1") != std::string::npos; }, 30s))
        << zindral.StateLog();
    const std::string log = zindral.StateLog();
    EXPECT_EQ(log.rfind("size 1024 768 fullscreen 0\n", 0), 0u) << log;
    EXPECT_NE(log.find("size 1920 1080 fullscreen 1\n"), std::string::npos) << log;

    // With no "icon.ico" in its working folder the window shows the generated 64x64 icon.
    const std::vector<unsigned long> icon = WindowIcon(display, window);
    ASSERT_EQ(icon.size(), 2u + 64 * 64);
    EXPECT_EQ(icon[0], 64u);
    EXPECT_EQ(icon[1], 64u);

    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(display, window, &attributes));
    EXPECT_EQ(attributes.width, DisplayWidth(display, DefaultScreen(display)));
    EXPECT_EQ(attributes.height, DisplayHeight(display, DefaultScreen(display)));

    // The window manager's close: WM_DELETE_WINDOW through WM_PROTOCOLS.
    XEvent close{};
    close.xclient.type = ClientMessage;
    close.xclient.window = window;
    close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    close.xclient.format = 32;
    close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    close.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &close);
    XFlush(display);
    EXPECT_EQ(zindral.WaitForExit(60s), 0) << zindral.Errors();
    EXPECT_FALSE(LeakReportReachesOurCode(zindral.Errors())) << zindral.Errors();
}

TEST_F(ZindralTest, AnIconFileInTheWorkingFolderBecomesTheWindowIcon) {
    // A one-entry 16x16 icon, 24 bits per pixel, all orange, no pixel masked.
    std::vector<uint8_t> file(6 + 16 + 40 + 16 * 16 * 3 + 16 * 4, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    file[2] = 1, file[4] = 1, file[6] = 16, file[7] = 16;
    put32(6 + 8, static_cast<uint32_t>(file.size() - 22));
    put32(6 + 12, 22);
    put32(22, 40), put32(26, 16), put32(30, 32), file[34] = 1, file[36] = 24;
    for (size_t p = 62; p < 62 + 16 * 16 * 3; p += 3)
        file[p] = 0x10, file[p + 1] = 0x80, file[p + 2] = 0xF0;
    fs::create_directories(folder);
    std::ofstream(folder / "icon.ico", std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));

    ZindralProcess zindral(folder);
    const Window window = WaitForWindow(zindral);
    ASSERT_NE(window, 0u) << "needs the virtual display; " << zindral.Errors();
    std::vector<unsigned long> icon;
    ASSERT_TRUE(WaitFor([&] { return (icon = WindowIcon(display, window)).size() == 2u + 16 * 16; }, 30s));
    EXPECT_EQ(icon[0], 16u);
    EXPECT_EQ(icon[1], 16u);
    EXPECT_EQ(icon[2] & 0xFFFFFFFFu, 0xFFF08010u); // ARGB
    EXPECT_EQ(icon[2 + 16 * 16 - 1] & 0xFFFFFFFFu, 0xFFF08010u);
}

TEST_F(ZindralTest, WithoutADisplayItSaysSoAndFails) {
    ZindralProcess zindral(folder, false);
    ASSERT_TRUE(zindral.Started());
    const int status = zindral.WaitForExit(60s);
    EXPECT_NE(status, 0);
    EXPECT_NE(status, -1);
    EXPECT_EQ(zindral.Errors().rfind("zindral: cannot open a display", 0), 0u);
}

} // namespace
} // namespace orbix::test
