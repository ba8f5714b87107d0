// Expired notification files are deleted from the write folder, at most once every 5 seconds.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "core/FrameState.h"
#include "frame/NotificationSweep.h"
#include "platform/linux/files/File.h"
#include "platform/linux/files/FilePaths.h"
#include <orbix/Files.h>

namespace orbix::test {
namespace {

namespace fs = std::filesystem;

// Runs the sweep on real files in a temporary folder, with two separate times under the test's
// control. The expiry time is compared with the kNow passed to SweepNotifications, while
// Timing().now decides whether a sweep is due. Each test writes files through the engine's own
// File class, sweeps, and asks GetFileExists what is left.
class NotificationSweepTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folders.
        root = fs::temp_directory_path() / ("orbix_notifications_" + std::to_string(getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "app");
        BuildFoldersFrom((root / "app" / "zindral").string(), (root / "data").string());
        Timing() = TimingState{};
    }
    void TearDown() override { fs::remove_all(root); }

    static void Notification(int number, int expires) {
        File file;
        ASSERT_TRUE(file.OpenToWrite("/orbix_notification_" + std::to_string(number), false));
        file.WriteInteger(expires);
    }
    static bool Exists(int number) {
        return GetFileExists("/orbix_notification_" + std::to_string(number)) == 1;
    }

    fs::path root;
    static constexpr int64_t kNow = 1800000000;
};

TEST_F(NotificationSweepTest, ExpiredFilesGoAndFutureOnesStay) {
    Notification(1, kNow - 1);
    Notification(2, kNow + 60);
    // The gap in the numbers shows that the sweep does not stop at the first missing one.
    Notification(100, kNow - 3600);
    Timing().now = 10.0;
    SweepNotifications(kNow);
    EXPECT_FALSE(Exists(1));
    EXPECT_TRUE(Exists(2));
    EXPECT_FALSE(Exists(100));
}

TEST_F(NotificationSweepTest, SweepsAtMostOnceEveryFiveSeconds) {
    Timing().now = 10.0;
    SweepNotifications(kNow);
    Notification(3, kNow - 1);
    Timing().now = 14.9;
    SweepNotifications(kNow);
    EXPECT_TRUE(Exists(3));
    // Exactly 5 seconds after the sweep at 10.0 is already enough; 4.9 was not.
    Timing().now = 15.0;
    SweepNotifications(kNow);
    EXPECT_FALSE(Exists(3));
}

} // namespace
} // namespace orbix::test
