// The real zindral program on the virtual display: its window appears at 1024x768, goes
// full screen, and a close from the window system ends it with status 0.
// gtest first: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ZindralProcess.h"
#include "support/TestEnvironment.h"
#include "support/X11Windows.h"

namespace orbix::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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

    SendWindowClose(display, window);
    EXPECT_EQ(zindral.WaitForExit(60s), 0) << zindral.Errors();
    EXPECT_FALSE(LeakReportReachesOurCode(zindral.Errors())) << zindral.Errors();
}

// Started without a window on its command line, the program opens the window its settings file
// asks for; a bad line there costs one line on standard error and its default, nothing more.
TEST_F(ZindralTest, TheSavedDisplaySettingChoosesTheWindowAtTheStart) {
    const fs::path settings = ZindralHighScorePath(folder / "data").parent_path() / "settings.txt";
    fs::create_directories(settings.parent_path());
    std::ofstream(settings) << "full_screen=off\nmusic_volume=loud\n";
    ZindralProcess zindral(folder);
    const Window window = WaitForWindow(zindral);
    ASSERT_NE(window, 0u) << "needs the virtual display; " << zindral.Errors();
    ASSERT_TRUE(WaitFor([&] { return zindral.StateLog().find("size 1280 720") != std::string::npos; }, 60s))
        << zindral.StateLog();
    EXPECT_EQ(zindral.StateLog().find("fullscreen 1"), std::string::npos) << zindral.StateLog();
    SendWindowClose(display, window);
    EXPECT_EQ(zindral.WaitForExit(60s), 0) << zindral.Errors();
    const std::string errors = zindral.Errors();
    EXPECT_NE(errors.find(
                  "zindral: settings file \"" + settings.string() +
                  "\": line 2: music_volume must be a whole number from 0 to 100 (defaults used instead)\n"),
              std::string::npos)
        << errors;
    EXPECT_EQ(ReadText(settings), "full_screen=off\nmusic_volume=loud\n")
        << "nothing was changed, nothing saved";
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
    ZindralLaunch withoutDisplay;
    withoutDisplay.withDisplay = false;
    ZindralProcess zindral(folder, withoutDisplay);
    ASSERT_TRUE(zindral.Started());
    const int status = zindral.WaitForExit(60s);
    EXPECT_NE(status, 0);
    EXPECT_NE(status, -1);
    EXPECT_EQ(zindral.Errors().rfind("zindral: cannot open a display", 0), 0u);
}

} // namespace
} // namespace orbix::test
