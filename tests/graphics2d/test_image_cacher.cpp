// The image cacher's files: each appears whole under its name by a rename or not at all, a
// write cut short leaves nothing that would pass for cached, and the worker's reports never
// throw on its thread.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ImageFileMakers.h"
#include "core/ErrorReport.h"
#include "graphics2d/ImageCacher.h"
#include "graphics2d/codecs/PngCodec.h"
#include "platform/linux/files/FileTestFolders.h"
#include <orbix/Images.h>

namespace orbix {
namespace {

namespace fs = std::filesystem;

struct FileEvent {
    uint32_t mask;
    std::string name;
};

// Everything inotify has queued for the watch, oldest first.
std::vector<FileEvent> ReadEvents(int fd) {
    std::vector<FileEvent> events;
    alignas(inotify_event) char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) return events;
        for (ssize_t at = 0; at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            events.push_back({e->mask, e->len ? std::string(e->name) : std::string()});
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
    }
}

class ImageCacherTest : public FileTestFolders {
  protected:
    void SetUp() override {
        FileTestFolders::SetUp();
        SetReportSink([](const char*) {});
        GetErrorOccurred();
    }
    void TearDown() override {
        StopImageCacher();
        SetErrorMode(kErrorReport);
        SetReportSink(nullptr);
        FileTestFolders::TearDown();
    }

    // An 8 x 4 RGBA picture in the read folder's media/.
    void WritePicture(const std::string& name) {
        test::PngFileDesc desc;
        desc.width = 8;
        desc.height = 4;
        for (int i = 0; i < 8 * 4; ++i)
            desc.samples.insert(desc.samples.end(), {uint8_t(i * 8), 40, 200, 255});
        WriteBytes(ReadRoot() + "media/" + name, test::MakePng(desc));
    }

    // Whether the file decodes as a whole PNG of that size.
    static bool WholePng(const std::string& path, uint32_t width, uint32_t height) {
        const std::vector<uint8_t> bytes = ReadBytes(path);
        PixelBuffer pixels;
        return DecodePng(bytes.data(), bytes.size(), pixels).ok && pixels.width == width &&
               pixels.height == height;
    }

    std::string Cached(const std::string& name) const { return WriteRoot() + "media/" + name; }
};

TEST_F(ImageCacherTest, CachedFilesAppearUnderTheirNamesOnlyByARename) {
    WritePicture("pic.png");
    WriteBytes(ReadRoot() + "media/pic subimages.txt", {'a', ':', '0', ':', '0', ':', '4', ':', '4', '\n'});
    fs::create_directories(WriteRoot() + "media");
    const int fd = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(fd, 0);
    const uint32_t watched = IN_CREATE | IN_OPEN | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_TO;
    ASSERT_GE(inotify_add_watch(fd, (WriteRoot() + "media").c_str(), watched), 0);

    PreCacheImage("pic.png", 0.5f, 0.5f);
    WaitForImageCacher();
    const std::vector<FileEvent> events = ReadEvents(fd);
    close(fd);

    const std::string png = "pic_0.500000_0.500000.png", text = "pic_0.500000_0.500000 subimages.txt";
    int pngArrived = -1, textArrived = -1;
    for (size_t i = 0; i < events.size(); ++i) {
        const FileEvent& e = events[i];
        if (e.name != png && e.name != text) continue;
        // Never created, opened or written under its own name: readers see all of it or nothing.
        EXPECT_EQ(e.mask, static_cast<uint32_t>(IN_MOVED_TO)) << e.name << " event " << std::hex << e.mask;
        (e.name == png ? pngArrived : textArrived) = static_cast<int>(i);
    }
    EXPECT_GE(textArrived, 0) << "the sub-image file arrived by a rename";
    EXPECT_GT(pngArrived, textArrived) << "the PNG, which marks the job done, arrives last";
    EXPECT_TRUE(WholePng(Cached(png), 4, 2));
    EXPECT_EQ(ReadBytes(Cached(text)).size(), std::string("a:0.000000:0.000000:2.000000:2.000000\n").size());
    for (const auto& entry : fs::directory_iterator(WriteRoot() + "media")) {
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "no temporary file is left";
    }
    EXPECT_FALSE(GetErrorOccurred()) << GetLastErrorText();
}

// A write cut short (here by a file size limit, as by a full disk or a crash) leaves no
// truncated PNG under the cached name, so the next pre-cache makes it whole instead of
// taking the broken file for done.
TEST_F(ImageCacherTest, AWriteCutShortLeavesNothingThatPassesForCached) {
    WritePicture("pic.png");
    const std::string png = Cached("pic_1.000000_1.000000.png");
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 40;
    auto* previousHandler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    PreCacheImage("pic.png", 1, 1);
    WaitForImageCacher();
    setrlimit(RLIMIT_FSIZE, &previous);
    signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(GetErrorOccurred());
    EXPECT_EQ(GetLastErrorText(), "Failed to write file " + png + ": File too large");
    EXPECT_FALSE(fs::exists(png));
    for (const auto& entry : fs::directory_iterator(WriteRoot() + "media")) {
        ADD_FAILURE() << "left behind: " << entry.path();
    }

    PreCacheImage("pic.png", 1, 1);
    WaitForImageCacher();
    EXPECT_TRUE(WholePng(png, 8, 4));
    EXPECT_FALSE(GetErrorOccurred()) << GetLastErrorText();
}

// In error mode 2 a failing job's report is recorded on the worker instead of ending the
// process; the main thread's own reports still throw.
TEST_F(ImageCacherTest, WorkerReportsNeverThrowInErrorModeTwo) {
    WriteBytes(ReadRoot() + "media/bad.png", {'n', 'o', 't', ' ', 'a', ' ', 'P', 'N', 'G'});
    WritePicture("pic.png");
    SetErrorMode(kErrorThrow);
    PreCacheImage("bad.png", 2, 2);
    PreCacheImage("pic.png", 2, 2);
    WaitForImageCacher();
    EXPECT_TRUE(GetErrorOccurred());
    EXPECT_EQ(GetLastErrorText(), "Failed to load image: raw:" + ReadRoot() + "media/bad.png");
    EXPECT_TRUE(WholePng(Cached("pic_2.000000_2.000000.png"), 16, 8)) << "the worker went on to the next job";
    EXPECT_FALSE(fs::exists(Cached("bad_2.000000_2.000000.png")));
    EXPECT_THROW(PreCacheImage("pic.png", 0, 1), ReportedError);
    EXPECT_EQ(GetLastErrorText(), "Failed to pre-cache image, scale values must be greater than 0");
}

} // namespace
} // namespace orbix
