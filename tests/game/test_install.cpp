// `make install` into a staging root (DESTDIR) from this build, as a packager runs it: the
// program with its media, the link in bin that starts it from any folder, a menu entry that
// passes desktop-file-validate, the icons at the icon theme's sizes; then `make uninstall`
// takes away every file it wrote.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ProgramRun.h"

namespace zindral::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kPrefix = "/usr";

// Every file and link under a folder, relative to it.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> files;
    if (!fs::exists(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (!entry.is_directory() || entry.is_symlink())
            files.insert(fs::relative(entry.path(), folder).string());
    return files;
}

// A PNG's size from its header chunk; 0 x 0 when it is not a PNG.
std::pair<int, int> PngSize(const fs::path& path) {
    const std::string bytes = ReadText(path.string());
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        int value = 0;
        for (size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
        return value;
    };
    return {word(16), word(20)};
}

class Install : public ::testing::Test {
  protected:
    void SetUp() override {
        scratch = fs::temp_directory_path() / ("zindral_install_" + std::to_string(getpid()));
        fs::remove_all(scratch);
        stage = scratch / "stage";
    }
    void TearDown() override { fs::remove_all(scratch); }

    // `make <target>` on this build with the staging root; its status, its output in `log`.
    int Make(const std::string& target, std::string& log) {
        ProgramRun make(
            "/usr/bin/make",
            {"-s", "-C", ORBIX_SOURCE_DIR, target, "GAME_BUILD=" ORBIX_BUILD_DIR, "DESTDIR=" + stage.string(),
             std::string("PREFIX=") + kPrefix},
            {.folder = (scratch / ("make-" + target)).string(), .withDisplay = false, .environment = {}});
        const int status = make.WaitForExit(300s);
        log = make.Output() + make.Errors();
        return status;
    }

    fs::path scratch, stage;
};

TEST_F(Install, PutsTheGameMenuEntryAndIconsInPlaceAndUninstallTakesThemAway) {
    std::string log;
    ASSERT_EQ(Make("install", log), 0) << log;
    const fs::path root = stage / "usr";

    // The program and every media file of the build, side by side.
    const fs::path home = root / "lib/zindral";
    EXPECT_EQ(access((home / "zindral").c_str(), X_OK), 0);
    EXPECT_EQ(FilesUnder(home / "media"), FilesUnder(ORBIX_BUILD_DIR "/media"));
    ASSERT_TRUE(fs::is_symlink(root / "bin/zindral"));
    EXPECT_TRUE(fs::equivalent(root / "bin/zindral", home / "zindral"));

    const fs::path entry = root / "share/applications/zindral.desktop";
    {
        ProgramRun validate(
            "/usr/bin/desktop-file-validate", {entry.string()},
            {.folder = (scratch / "validate").string(), .withDisplay = false, .environment = {}});
        EXPECT_EQ(validate.WaitForExit(60s), 0);
        EXPECT_EQ(validate.Output() + validate.Errors(), "") << "desktop-file-validate has remarks";
    }
    const std::string desktop = ReadText(entry.string());
    for (const std::string line : {"Type=Application", "Name=Zindral", "Exec=\"/usr/bin/zindral\"",
                                   "Icon=zindral", "Categories=Game;ArcadeGame;"})
        EXPECT_NE(desktop.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << desktop;

    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string side = std::to_string(size);
        const fs::path icon = root / "share/icons/hicolor" / (side + "x" + side) / "apps/zindral.png";
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }

    // The link starts the installed program from any folder, and it finds its media: a
    // recorded frame played through the whole start-up without one engine report.
    const fs::path elsewhere = scratch / "elsewhere";
    fs::create_directories(elsewhere);
    std::ofstream(elsewhere / "one.replay")
        << "zindral-replay 2\nautopilot 0\ninvert 0\nseed 5\nframe 0.016 60 960 540 0 0 0\n";
    {
        ProgramRun version((root / "bin/zindral").string(), {"--version"},
                           {.folder = elsewhere.string(), .withDisplay = false, .environment = {}});
        EXPECT_EQ(version.WaitForExit(60s), 0);
        EXPECT_EQ(version.Output(), "zindral 1.0.0\n");
    }
    {
        ProgramRun game((root / "bin/zindral").string(), {"--size", "320x180", "--replay", "one.replay"},
                        {.folder = elsewhere.string(), .withDisplay = true, .environment = {}});
        EXPECT_EQ(game.WaitForExit(180s), 0) << game.Errors();
        std::istringstream lines(game.Errors());
        for (std::string line; std::getline(lines, line);)
            EXPECT_TRUE(!line.starts_with("    > ") || line == "    > Using OpenGL2") << line;
    }

    ASSERT_EQ(Make("uninstall", log), 0) << log;
    EXPECT_EQ(FilesUnder(stage), std::set<std::string>()) << "left behind";
    EXPECT_FALSE(fs::exists(home)) << "the game's own folder stays";
}

} // namespace
} // namespace zindral::test
