// File locks between processes: a lock keeps other processes out until it is released, by
// UnlockFile, the engine's reset or the end of the process that holds it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "FileTestFolders.h"
#include "platform/linux/files/OpenFiles.h"
#include <orbix/Files.h>

using namespace orbix;

namespace {

// Runs `job` in a child process and returns the text it hands back ("crashed" when it gave none).
std::string InChild(const std::function<std::string()>& job) {
    int answer[2];
    if (pipe(answer) != 0) return "no pipe";
    const pid_t child = fork();
    if (child == 0) {
        close(answer[0]);
        const std::string text = job();
        if (write(answer[1], text.data(), text.size()) < 0) _exit(2);
        // No destructors: the registries' copies belong to the parent.
        _exit(0);
    }
    close(answer[1]);
    std::string text;
    char buffer[256];
    ssize_t got;
    while ((got = read(answer[0], buffer, sizeof buffer)) > 0)
        text.append(buffer, static_cast<size_t>(got));
    close(answer[0]);
    waitpid(child, nullptr, 0);
    return text.empty() ? "crashed" : text;
}

// Another process's attempt to lock `path`: "locked", or the error it reported.
std::string LockInOtherProcess(const std::string& path) {
    return InChild([&] { return LockFile(path) ? std::string("locked") : GetLastErrorText(); });
}

using FileLockTest = FileTestFolders;

TEST_F(FileLockTest, ALockKeepsOtherProcessesOutUntilItIsReleased) {
    const uint32_t lock = LockFile("score.dat");
    ASSERT_NE(lock, 0u) << GetLastErrorText();
    EXPECT_TRUE(std::filesystem::exists(WriteRoot() + "media/score.dat.lock")) << "held beside the file";
    EXPECT_FALSE(std::filesystem::exists(WriteRoot() + "media/score.dat")) << "the guarded file is not made";
    EXPECT_EQ(LockInOtherProcess("score.dat"),
              "Failed to lock file score.dat: another program kept it locked");
    EXPECT_EQ(LockInOtherProcess("other.dat"), "locked") << "each file has a lock of its own";
    UnlockFile(lock);
    EXPECT_EQ(LockInOtherProcess("score.dat"), "locked");
}

TEST_F(FileLockTest, TheEndOfTheHoldingProcessOrAResetReleasesTheLock) {
    // A holder that dies without unlocking: killed in the middle of a save.
    const pid_t holder = fork();
    if (holder == 0) {
        if (LockFile("score.dat")) raise(SIGKILL);
        _exit(1);
    }
    int status = 0;
    waitpid(holder, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the holder took the lock";
    const uint32_t lock = LockFile("score.dat");
    EXPECT_NE(lock, 0u) << GetLastErrorText();

    DeleteAllFileLocks();
    EXPECT_EQ(LockInOtherProcess("score.dat"), "locked");
    UnlockFile(lock);
    EXPECT_EQ(GetLastErrorText(), "File lock " + std::to_string(lock) + " does not exist")
        << "the reset forgot the lock";
}

TEST_F(FileLockTest, RawPathsLockBesideTheirFile) {
    const std::string raw = "raw:" + root_ + "/elsewhere/raw.dat";
    const uint32_t lock = LockFile(raw);
    ASSERT_NE(lock, 0u) << GetLastErrorText();
    EXPECT_TRUE(std::filesystem::exists(root_ + "/elsewhere/raw.dat.lock"));
    EXPECT_EQ(LockInOtherProcess(raw), "Failed to lock file " + raw + ": another program kept it locked");
    UnlockFile(lock);
}

TEST_F(FileLockTest, FailuresAreReportedAndGiveNoLock) {
    // A file stands where the lock's folder should be.
    WriteBytes(WriteRoot() + "media/blocked", {1});
    struct Case {
        const char* name;
        std::function<uint32_t()> run;
        std::string error; // empty: no report
    };
    const Case cases[] = {
        {"empty path", [] { return LockFile(""); }, ""},
        {"a file in place of the folder", [] { return LockFile("blocked/score.dat"); },
         "Failed to lock file blocked/score.dat: Not a directory"},
        {"unknown ID",
         [] {
             UnlockFile(4242);
             return 0u;
         },
         "File lock 4242 does not exist"},
    };
    for (const Case& c : cases) {
        GetErrorOccurred();
        EXPECT_EQ(c.run(), 0u) << c.name;
        EXPECT_EQ(GetErrorOccurred(), !c.error.empty()) << c.name;
        if (!c.error.empty()) {
            EXPECT_EQ(GetLastErrorText(), c.error) << c.name;
        }
    }
}

} // namespace
