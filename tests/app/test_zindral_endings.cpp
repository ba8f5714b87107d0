// The real zindral program's endings and the faults that reach it from outside, each on a
// display of its own: a run in play when the window closes or a termination signal comes keeps
// its score and the program exits with status 0; two copies share a write folder; a write
// folder that is read-only or full lets the game play and quit after one line about the save;
// and a display that goes away ends the program as a hang-up, without a core dump.
// gtest first: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <linux/capability.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ZindralProcess.h"
#include "support/TestEnvironment.h"
#include "support/VirtualDisplay.h"
#include "support/X11Windows.h"

#include "support/FileBytes.h"
namespace orbix::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::test::Bytes;
using ::test::LittleEndian;

constexpr int kScreenWidth = 800, kScreenHeight = 600;
// The whole start of a sanitizer build on a loaded machine fits well inside these.
constexpr auto kStartLimit = 120s, kEndLimit = 60s;

// The engine's error lines (mode 1 writes "    > message"), without its notices and warnings.
std::vector<std::string> ErrorLines(const std::string& errors) {
    std::vector<std::string> lines;
    std::istringstream in(errors);
    for (std::string line; std::getline(in, line);) {
        const bool notice = line.rfind("    > Using ", 0) == 0 || line.rfind("    > Warning", 0) == 0;
        if (line.rfind("    > ", 0) == 0 && !notice) lines.push_back(line);
    }
    return lines;
}

class ZindralEndings : public ::testing::Test {
  protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("orbix_zindral_endings_" + std::to_string(getpid()));
        fs::remove_all(folder);
        ASSERT_TRUE(screen.Start(kScreenWidth, kScreenHeight)) << "Xvfb did not start";
        x = XOpenDisplay(screen.Name().c_str());
        ASSERT_NE(x, nullptr);
        XSetErrorHandler(IgnoreXError);
    }
    void TearDown() override {
        if (x) XCloseDisplay(x);
        screen.Stop();
        // A read-only case took the write permission away.
        std::error_code ignored;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ignored))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ignored);
        fs::remove_all(folder, ignored);
    }

    ZindralLaunch Launch(std::function<void()> beforeStart = {}) const {
        ZindralLaunch launch;
        launch.display = screen.Name();
        launch.dataRoot = folder / "data";
        launch.autopilot = true;
        launch.beforeStart = std::move(beforeStart);
        return launch;
    }
    fs::path HighScorePath() const { return ZindralHighScorePath(folder / "data"); }
    void StoreHighScore(int32_t value) const {
        fs::create_directories(HighScorePath().parent_path());
        const Bytes bytes = LittleEndian(value);
        std::ofstream(HighScorePath(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // The autopilot's first frame of flight captures the mouse, which hides the pointer: a run
    // is in play. (Without a window manager the window may lack the focus the pointer's warp
    // needs, so where the pointer is tells nothing.)
    bool PointerHidden() const {
        XFixesCursorImage* cursor = XFixesGetCursorImage(x);
        if (!cursor) return false;
        bool hidden = true;
        for (int i = 0; i < cursor->width * cursor->height; ++i)
            if (cursor->pixels[i] >> 24) hidden = false;
        XFree(cursor);
        return hidden;
    }
    bool WaitForRun() const {
        return WaitFor([&] { return PointerHidden(); }, kStartLimit);
    }
    void CloseWindowOf(const ZindralProcess& zindral) const {
        const Window window = FindWindowNamed(x, DefaultRootWindow(x), "Zindral", zindral.Pid());
        ASSERT_NE(window, 0u);
        SendWindowClose(x, window);
    }

    fs::path folder;
    VirtualDisplay screen;
    Display* x = nullptr;
};

// The stored score is below any run's, so a run in play when the program ends is stored.
TEST_F(ZindralEndings, ARunInPlayKeepsItsScoreWhenTheWindowClosesOrATerminationSignalComes) {
    const struct {
        const char* name;
        std::function<void(ZindralProcess&)> end;
    } cases[] = {
        {"window closed", [this](ZindralProcess& zindral) { CloseWindowOf(zindral); }},
        {"SIGTERM", [](ZindralProcess& zindral) { zindral.Signal(SIGTERM); }},
        {"SIGINT", [](ZindralProcess& zindral) { zindral.Signal(SIGINT); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        StoreHighScore(-1);
        ZindralProcess zindral(folder / "run", Launch());
        ASSERT_TRUE(WaitForRun()) << zindral.Errors();
        c.end(zindral);
        EXPECT_EQ(zindral.WaitForExit(kEndLimit), 0) << zindral.Errors();
        const Bytes stored = ::test::ReadFileBytes(HighScorePath());
        ASSERT_EQ(stored.size(), 4u);
        EXPECT_GE(::test::LittleEndianValue(stored), 0) << "the run's score replaced the lower stored one";
        EXPECT_EQ(ErrorLines(zindral.Errors()), std::vector<std::string>{});
        EXPECT_FALSE(LeakReportReachesOurCode(zindral.Errors())) << zindral.Errors();
    }
}

TEST_F(ZindralEndings, TwoCopiesSharingAWriteFolderBothPlayAndEndWithZero) {
    StoreHighScore(-1);
    ZindralProcess first(folder / "first", Launch());
    ASSERT_TRUE(WaitForRun()) << first.Errors();
    ZindralProcess second(folder / "second", Launch());
    ASSERT_TRUE(
        WaitFor([&] { return second.StateLog().find("fullscreen 1") != std::string::npos; }, kStartLimit))
        << second.Errors();
    // The first copy is in a run (flying, or paused should the second have taken the focus).
    first.Signal(SIGTERM);
    EXPECT_EQ(first.WaitForExit(kEndLimit), 0) << first.Errors();
    second.Signal(SIGINT);
    EXPECT_EQ(second.WaitForExit(kEndLimit), 0) << second.Errors();
    const Bytes stored = ::test::ReadFileBytes(HighScorePath());
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_GE(::test::LittleEndianValue(stored), 0);
    EXPECT_EQ(ErrorLines(first.Errors() + second.Errors()), std::vector<std::string>{});
}

// Root may write anywhere; the program started without that power meets the folder's
// permissions as anyone else would (nothing to drop for other users).
void WithoutPowerOverPermissions() {
    for (int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
        prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
}

// A full disk: no file may grow past zero bytes (a size-limited file system would need
// privileges to mount). SIGXFSZ is ignored, so a write past the limit fails as on a full disk.
void WithAFullDisk() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit none{};
    getrlimit(RLIMIT_FSIZE, &none);
    none.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &none);
}

TEST_F(ZindralEndings, AWriteFolderThatIsReadOnlyOrFullLetsTheGamePlayAndQuitAfterOneLine) {
    const struct {
        const char* name;
        bool readOnly;
        void (*beforeStart)();
        const char* line;
    } cases[] = {
        {"read-only", true, WithoutPowerOverPermissions,
         "    > Failed to open file for writing zorlhighscore.dat"},
        {"full", false, WithAFullDisk, "File too large"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(folder);
        // The folder as an earlier run left it, lock file and all.
        StoreHighScore(-1);
        std::ofstream(HighScorePath().string() + ".lock");
        if (c.readOnly) {
            for (const auto& entry : fs::recursive_directory_iterator(folder / "data"))
                fs::permissions(entry.path(),
                                fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                                fs::perm_options::remove);
        }
        ZindralProcess zindral(folder / "run", Launch(c.beforeStart));
        ASSERT_TRUE(WaitForRun()) << zindral.Errors();
        CloseWindowOf(zindral);
        EXPECT_EQ(zindral.WaitForExit(kEndLimit), 0) << zindral.Errors();
        const std::vector<std::string> lines = ErrorLines(zindral.Errors());
        ASSERT_EQ(lines.size(), 1u) << zindral.Errors();
        EXPECT_NE(lines[0].find(c.line), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find("zorlhighscore.dat"), std::string::npos) << lines[0];
        EXPECT_EQ(::test::ReadFileBytes(HighScorePath()), LittleEndian(-1)) << "the old file is whole";
        EXPECT_EQ(std::distance(fs::directory_iterator(HighScorePath().parent_path()), {}), 2)
            << "no temporary is left";
    }
}

TEST_F(ZindralEndings, LosingTheDisplayEndsTheGameAsAHangUpWithTheHighScoreWhole) {
    StoreHighScore(1234);
    ZindralProcess zindral(folder / "run", Launch());
    ASSERT_TRUE(WaitForRun()) << zindral.Errors();
    // The test's own connection goes first: Xlib would end the test program with the server.
    XCloseDisplay(x);
    x = nullptr;
    screen.Stop();
    EXPECT_EQ(zindral.WaitForExit(kEndLimit), 128 + SIGHUP) << zindral.Errors();
    EXPECT_FALSE(zindral.DumpedCore());
    EXPECT_NE(zindral.Errors().find("zindral: the connection to the display was lost\n"), std::string::npos)
        << zindral.Errors();
    EXPECT_EQ(::test::ReadFileBytes(HighScorePath()), LittleEndian(1234));
}

} // namespace
} // namespace orbix::test
