// A missing, empty or damaged media file at start-up, one row per kind of file and fault. Each
// row starts the real zindral from a copy of itself beside a media folder of links to the
// shipped files, one of them broken, on a virtual display of its own, playing one short
// recorded session to its end. The row gives the exit status, the reports on standard error
// (the broken file named in one line; a start-up that cannot go on adds the message box's
// line) and what the last frame read back from the window must show. Rows run a few at a time.
// gtest first: Xlib's macros (None, Bool) clash with its names.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "PrivateDisplay.h"
#include "ProgramRun.h"
#include "support/TestEnvironment.h"
#include "support/VirtualDisplay.h"
#include "support/X11Windows.h"

namespace zindral::test {
namespace {

namespace fs = std::filesystem;
using orbix::test::FindWindowNamed;
using orbix::test::IgnoreXError;
using orbix::test::SendWindowClose;
using namespace std::chrono_literals;

enum class Fault { Intact, Missing, Empty, CutShort, RandomBytes };
// What the last frame shows: nothing is checked (the program ends before play), some light
// (not a black screen), or the engine's magenta and black checkerboard standing in for an image.
enum class Frame { Unchecked, Lit, Checkerboard };

struct MediaFaultCase {
    const char* name;
    std::string file; // under media/
    Fault fault;
    int status;
    // The reports, in order, besides the renderer's notice; a line ending in '*' stands for
    // any line that starts with the rest.
    std::vector<std::string> reports;
    Frame frame;
    std::string audioDriver = "dummy";
};

const std::string kCannotStart = "Zindral cannot start: The tunnel model \"";

std::string Report(const std::string& text) {
    return "    > " + text;
}

std::string CannotStart(const std::string& file) {
    return kCannotStart + file + "\" is missing or damaged. Installing the game again puts it back.";
}

// clang-format off
const MediaFaultCase kCases[] = {
    // Images: the engine's checkerboard stands in; a sprite sheet stays still; an image two
    // sprites show is read, and reported, once.
    {"TextureMissing", "textures/stone-cladding-texture.jpg", Fault::Missing, 0,
     {Report("Could not find image: textures/stone-cladding-texture.jpg")}, Frame::Checkerboard},
    {"SpriteSheetCutShort", "sprites/explode.png", Fault::CutShort, 0,
     {Report("Failed to load image: sprites/explode.png")}, Frame::Lit},
    {"ImageOfTwoSpritesRandom", "sprites/healthbar.png", Fault::RandomBytes, 0,
     {Report("Failed to load image: sprites/healthbar.png")}, Frame::Lit},
    // Fonts: the built-in font instead.
    {"FontRandom", "fonts/zorl-font-white.png", Fault::RandomBytes, 0,
     {Report("Failed to load image: fonts/zorl-font-white.png")}, Frame::Lit},
    // Models: a box for what is seen and hit, nothing for the one-way wall, no game without a
    // tunnel piece.
    {"PickUpModelMissing", "models/coin-model.fbx", Fault::Missing, 0,
     {Report("Failed to load object \"models/coin-model.fbx\" - Unable to open file \"models/coin-model.fbx\".")},
     Frame::Lit},
    {"WallModelEmpty", "models/exit-blocker.fbx", Fault::Empty, 0,
     {Report("Failed to load object \"models/exit-blocker.fbx\" - *")}, Frame::Lit},
    {"TunnelModelMissing", "models/pipe-model.fbx", Fault::Missing, 1,
     {Report("Failed to load object \"models/pipe-model.fbx\" - Unable to open file \"models/pipe-model.fbx\"."),
      CannotStart("models/pipe-model.fbx")}, Frame::Unchecked},
    // Sounds and music: silence for what did not load, what is there of a file cut short.
    {"SoundEmpty", "sounds/shot-fire-sound.wav", Fault::Empty, 0,
     {Report("Could not add sound file sounds/shot-fire-sound.wav - Not a RIFF file")}, Frame::Lit},
    {"SoundCutShort", "sounds/coin-pickup-sound.wav", Fault::CutShort, 0,
     {Report("Sound file sounds/coin-pickup-sound.wav is cut short, it plays the part that is there")}, Frame::Lit},
    {"MusicMissing", "sounds/zindral-music1.ogg", Fault::Missing, 0,
     {Report("Failed to open OGG music file: sounds/zindral-music1.ogg")}, Frame::Lit},
    {"MusicCutShort", "sounds/bonus-round-music.ogg", Fault::CutShort, 0,
     {Report("OGG music file sounds/bonus-round-music.ogg is damaged or cut short, it plays what decodes")},
     Frame::Lit},
    // No audio device at all: the game plays in silence.
    {"NoAudioDevice", "", Fault::Intact, 0,
     {Report("Failed to open the audio device, sound is off: *")}, Frame::Lit, "orbix_no_such_driver"},
};
// clang-format on

// The recording every row plays: the autopilot's run starts at once and flies straight on,
// firing, for 30 frames.
std::string WriteRecording(const fs::path& path) {
    std::ofstream out(path);
    out << "zindral-replay 2\nautopilot 1\ninvert 0\nseed 29\n";
    constexpr int kFireFlag = 1 << 12; // the first steering switch, after the twelve of the input
    for (int frame = 0; frame < 30; ++frame)
        out << "frame 0.016666668 60 960 540 0 0 " << kFireFlag << "\n";
    return path.string();
}

void Break(const fs::path& shipped, const fs::path& copy, Fault fault) {
    std::ifstream in(shipped, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (fault == Fault::Empty) bytes.clear();
    if (fault == Fault::CutShort) bytes.resize(bytes.size() / 3);
    if (fault == Fault::RandomBytes) {
        std::mt19937 random(29);
        bytes.assign(20000, 0);
        for (char& byte : bytes)
            byte = static_cast<char>(random());
    }
    std::ofstream(copy, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The game as installed, from its own folder: the executable (a hard link where the file system
// allows) and a media folder of links to the shipped files, `broken` replaced as `fault` says.
fs::path CopyOfTheGame(const fs::path& folder, const std::string& broken, Fault fault) {
    const fs::path game = folder / "game", shipped = ZINDRAL_MEDIA_DIR;
    fs::create_directories(game);
    std::error_code linked;
    fs::create_hard_link(ZINDRAL_PATH, game / "zindral", linked);
    if (linked) fs::copy_file(ZINDRAL_PATH, game / "zindral");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shipped)) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), shipped), copy = game / "media" / relative;
        fs::create_directories(copy.parent_path());
        if (relative != broken)
            fs::create_symlink(entry.path(), copy);
        else if (fault != Fault::Missing)
            Break(entry.path(), copy, fault);
    }
    return game / "zindral";
}

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb;
    int Count(bool (*matches)(int r, int g, int b)) const {
        int count = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            count += matches(rgb[i], rgb[i + 1], rgb[i + 2]) ? 1 : 0;
        return count;
    }
};

int Shift(unsigned long mask) {
    int shift = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++shift;
    }
    return shift;
}

// What the game's window shows now; empty when it is not there.
Pixels ReadWindow(Display* display) {
    Pixels pixels;
    const Window window = FindWindowNamed(display, DefaultRootWindow(display), "Zindral");
    XWindowAttributes attributes;
    if (!window || !XGetWindowAttributes(display, window, &attributes) || attributes.map_state != IsViewable)
        return pixels;
    XImage* image = XGetImage(display, window, 0, 0, static_cast<unsigned>(attributes.width),
                              static_cast<unsigned>(attributes.height), AllPlanes, ZPixmap);
    if (!image) return pixels;
    pixels.width = image->width;
    pixels.height = image->height;
    for (int y = 0; y < image->height; ++y) {
        for (int x = 0; x < image->width; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            pixels.rgb.push_back(static_cast<uint8_t>((p & image->red_mask) >> Shift(image->red_mask)));
            pixels.rgb.push_back(static_cast<uint8_t>((p & image->green_mask) >> Shift(image->green_mask)));
            pixels.rgb.push_back(static_cast<uint8_t>((p & image->blue_mask) >> Shift(image->blue_mask)));
        }
    }
    XDestroyImage(image);
    return pixels;
}

// Where the desktop has the fonts SDL draws its message boxes with, the box waits for a click:
// it is closed as the window manager's close button would.
void CloseMessageBox(Display* display) {
    if (const Window box = FindWindowNamed(display, DefaultRootWindow(display), "Zindral cannot start"))
        SendWindowClose(display, box);
}

struct Outcome {
    bool displayStarted = false;
    int status = -1;
    std::string errors;
    Pixels lastFrame;
};

Outcome RunWithBrokenFile(const MediaFaultCase& c, const fs::path& folder, const std::string& recording) {
    Outcome outcome;
    const fs::path program = CopyOfTheGame(folder, c.file, c.fault);
    orbix::test::VirtualDisplay screen;
    Display* display = screen.Start(640, 360) ? XOpenDisplay(screen.Name().c_str()) : nullptr;
    outcome.displayStarted = display != nullptr;
    if (!display) return outcome;
    ProgramRun zindral(program.string(), {"--windowed", "--size", "320x180", "--replay", recording},
                       {.folder = folder.string(),
                        .withDisplay = true,
                        .environment = {{"DISPLAY", screen.Name()}, {"SDL_AUDIODRIVER", c.audioDriver}}});
    // The last frame read before the window closes is the session's last, or nearly.
    const auto deadline = std::chrono::steady_clock::now() + 300s;
    while (outcome.status == -1 && std::chrono::steady_clock::now() < deadline) {
        Pixels frame = ReadWindow(display);
        if (!frame.rgb.empty()) outcome.lastFrame = std::move(frame);
        CloseMessageBox(display);
        outcome.status = zindral.WaitForExit(100ms);
    }
    outcome.errors = zindral.Errors();
    XCloseDisplay(display);
    return outcome;
}

// The reports on standard error, and the message box's line.
std::vector<std::string> Reports(const std::string& errors) {
    std::vector<std::string> reports;
    std::istringstream lines(errors);
    for (std::string line; std::getline(lines, line);) {
        if (line == Report("Using OpenGL2")) continue;
        if (line.starts_with("    > ") || line.starts_with("Zindral cannot start: ")) reports.push_back(line);
    }
    return reports;
}

bool Matches(const std::string& line, const std::string& expected) {
    if (expected.ends_with('*')) return line.starts_with(expected.substr(0, expected.size() - 1));
    return line == expected;
}

bool Lit(int r, int g, int b) {
    return std::max({r, g, b}) > 40;
}
bool Magenta(int r, int g, int b) {
    return r > 100 && b > 100 && g < 60;
}

TEST(MediaFaults, EachKindOfBrokenFileIsNamedOnceAndTheGameGoesOnOrEndsWithStatusOne) {
    XInitThreads();
    XSetErrorHandler(IgnoreXError);
    const fs::path root = fs::temp_directory_path() / ("zindral_media_faults_" + std::to_string(getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const std::string recording = WriteRecording(root / "session.replay");

    constexpr size_t kRows = std::size(kCases);
    std::vector<Outcome> outcomes(kRows);
    std::atomic<size_t> next{0};
    // Each row waits for its splash in real time; a few at once keep the two cores busy.
    std::vector<std::thread> workers;
    for (int i = 0; i < 4; ++i)
        workers.emplace_back([&] {
            for (size_t row; (row = next++) < kRows;)
                outcomes[row] = RunWithBrokenFile(kCases[row], root / kCases[row].name, recording);
        });
    for (std::thread& worker : workers)
        worker.join();

    for (size_t row = 0; row < kRows; ++row) {
        const MediaFaultCase& c = kCases[row];
        const Outcome& run = outcomes[row];
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(run.displayStarted) << "Xvfb did not start";
        EXPECT_EQ(run.status, c.status) << run.errors;
        const std::vector<std::string> reports = Reports(run.errors);
        EXPECT_EQ(reports.size(), c.reports.size()) << run.errors;
        for (size_t i = 0; i < std::min(reports.size(), c.reports.size()); ++i)
            EXPECT_TRUE(Matches(reports[i], c.reports[i])) << reports[i] << "\nexpected: " << c.reports[i];
        EXPECT_FALSE(orbix::test::LeakReportReachesOurCode(run.errors)) << run.errors;
        if (c.frame == Frame::Unchecked) continue;
        const Pixels& frame = run.lastFrame;
        ASSERT_EQ(frame.width * frame.height, 320 * 180) << "no frame was read from the window";
        const int pixels = frame.width * frame.height;
        EXPECT_GT(frame.Count(Lit), pixels / 3) << "a black screen";
        if (c.frame == Frame::Checkerboard) {
            EXPECT_GT(frame.Count(Magenta), pixels / 10) << "the placeholder shows";
        }
    }
    fs::remove_all(root);
}

} // namespace
} // namespace zindral::test
