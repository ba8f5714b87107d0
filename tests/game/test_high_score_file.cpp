// The high-score file under faults from outside, with the game's own save in a helper program
// (high_score_saver): killed between the write and the rename and at random points, two copies
// saving at once, and the order in which the save reaches the disk.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/FileBytes.h"
namespace zindral::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::test::Bytes;
using ::test::LittleEndian;
using Environment = std::vector<std::pair<std::string, std::string>>;

// One run of the helper with its standard streams on pipes.
class Saver {
  public:
    Saver(const fs::path& root, const std::vector<int>& scores, const Environment& environment = {}) {
        int in[2], out[2], err[2];
        if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], STDIN_FILENO);
            dup2(out[1], STDOUT_FILENO);
            dup2(err[1], STDERR_FILENO);
            for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]})
                close(fd);
            for (const auto& [name, value] : environment)
                setenv(name.c_str(), value.c_str(), 1);
            std::vector<std::string> arguments = {"high_score_saver", root.string()};
            for (int score : scores)
                arguments.push_back(std::to_string(score));
            std::vector<char*> argv;
            for (std::string& argument : arguments)
                argv.push_back(argument.data());
            argv.push_back(nullptr);
            execv(HIGH_SCORE_SAVER_PATH, argv.data());
            _exit(121);
        }
        close(in[0]);
        close(out[1]);
        close(err[1]);
        in_ = in[1], out_ = out[0], err_ = err[0];
    }
    ~Saver() {
        if (pid_ > 0 && !ended_) Kill();
        for (int fd : {in_, out_, err_})
            if (fd >= 0) close(fd);
    }

    // The next sign it gives on standard output ('.' a save done, 'R' holding at the rename,
    // 'B' the lock taken by another); 0 when it ended or gave none in a generous time.
    char Next() {
        pollfd ready{out_, POLLIN, 0};
        char sign = 0;
        if (poll(&ready, 1, 60000) != 1 || read(out_, &sign, 1) != 1) return 0;
        return sign;
    }
    void Release() { EXPECT_EQ(write(in_, "g", 1), 1); }
    void Kill() {
        kill(pid_, SIGKILL);
        Wait();
    }
    // Exit status, or 128 + the signal that ended it.
    int Wait() {
        int status = 0;
        waitpid(pid_, &status, 0);
        ended_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    // Everything it wrote on standard error; only once it has ended.
    std::string Errors() {
        std::string text;
        char buffer[512];
        ssize_t got;
        while ((got = read(err_, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<size_t>(got));
        return text;
    }

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1, err_ = -1;
    bool ended_ = false;
};

class HighScoreFile : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/zindral-high-score-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root = fs::canonical(pattern);
        fs::create_directories(ScoreFile().parent_path());
    }
    void TearDown() override { fs::remove_all(root); }

    fs::path ScoreFile() const { return root / "OrbixApps" / "zindral" / "media" / "zorlhighscore.dat"; }
    void Store(int32_t value) const {
        const Bytes bytes = LittleEndian(value);
        std::ofstream(ScoreFile(), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    // Temporaries a killed save left beside the file.
    std::vector<fs::path> Temporaries() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(ScoreFile().parent_path()))
            if (entry.path().filename().string().rfind("zorlhighscore.dat.tmp", 0) == 0)
                found.push_back(entry);
        return found;
    }

    fs::path root;
};

TEST_F(HighScoreFile, KilledBetweenTheWriteAndTheRenameItKeepsTheOldScore) {
    Store(100);
    Saver saver(root, {900}, {{"ORBIX_TEST_AT_RENAME", "kill"}});
    EXPECT_EQ(saver.Wait(), 128 + SIGKILL);
    EXPECT_EQ(::test::ReadFileBytes(ScoreFile()), LittleEndian(100));
    // The new score was already whole in the temporary when the process died.
    const std::vector<fs::path> left = Temporaries();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(::test::ReadFileBytes(left[0]), LittleEndian(900));
}

TEST_F(HighScoreFile, KilledAtRandomPointsItLeavesAWholeScoreAndLosesNoFinishedSave) {
    Store(0);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> finishedSaves(1, 40);
    constexpr int kScoresPerRun = 100;
    int stored = 0;
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("seed " + std::to_string(seed) + ", round " + std::to_string(round));
        std::vector<int> scores(kScoresPerRun);
        for (int i = 0; i < kScoresPerRun; ++i)
            scores[i] = stored + 1 + i;
        Saver saver(root, scores);
        const int finished = finishedSaves(random);
        for (int i = 0; i < finished; ++i)
            ASSERT_EQ(saver.Next(), '.');
        // It is somewhere in one of the saves after those.
        saver.Kill();
        const Bytes bytes = ::test::ReadFileBytes(ScoreFile());
        ASSERT_EQ(bytes.size(), 4u) << "never empty, never torn";
        int32_t value = 0;
        for (int i = 3; i >= 0; --i)
            value = value * 256 + bytes[i];
        EXPECT_GE(value, stored + finished) << "a save that finished is never lost";
        EXPECT_LE(value, stored + kScoresPerRun);
        stored = value;
    }
}

TEST_F(HighScoreFile, TheTemporaryReachesTheDiskBeforeTheRenameAndTheFolderAfterIt) {
    Store(100);
    Saver saver(root, {900}, {{"ORBIX_TEST_TRACE", "1"}});
    ASSERT_EQ(saver.Wait(), 0);
    std::vector<std::string> steps;
    std::istringstream trace(saver.Errors());
    for (std::string line; std::getline(trace, line);)
        steps.push_back(line);
    const std::string renamePrefix = "rename ";
    const auto rename = std::find_if(steps.begin(), steps.end(), [&](const std::string& step) {
        return step.rfind(renamePrefix, 0) == 0 && step.size() > ScoreFile().string().size() &&
               step.compare(step.size() - ScoreFile().string().size(), std::string::npos,
                            ScoreFile().string()) == 0;
    });
    ASSERT_NE(rename, steps.end()) << saver.Errors();
    const std::string temporary =
        rename->substr(renamePrefix.size(), rename->find(' ', renamePrefix.size()) - renamePrefix.size());
    const bool temporaryFlushedFirst = std::find(steps.begin(), rename, "fsync " + temporary) != rename;
    const bool folderFlushedAfter =
        std::find(rename, steps.end(), "fsync " + ScoreFile().parent_path().string()) != steps.end();
    EXPECT_TRUE(temporaryFlushedFirst) << "the temporary is flushed before it replaces the file\n"
                                       << saver.Errors();
    EXPECT_TRUE(folderFlushedAfter) << "the folder is flushed after the rename\n" << saver.Errors();
    EXPECT_EQ(::test::ReadFileBytes(ScoreFile()), LittleEndian(900));
}

// The first copy stops with its temporary written, about to rename it; the second copy saves
// meanwhile. Without a lock both read the old score, and the later rename wins whatever it holds.
TEST_F(HighScoreFile, TwoCopiesSavingAtOnceKeepTheHigherScore) {
    const struct { int first, second; } cases[] = {{500, 900}, {900, 500}};
    for (const auto& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.first) + ", second " + std::to_string(c.second));
        Store(100);
        Saver first(root, {c.first}, {{"ORBIX_TEST_AT_RENAME", "hold"}});
        ASSERT_EQ(first.Next(), 'R');
        Saver second(root, {c.second});
        EXPECT_EQ(second.Next(), 'B') << "the second copy waits for the first one's save";
        first.Release();
        EXPECT_EQ(first.Next(), '.');
        EXPECT_EQ(second.Next(), '.');
        EXPECT_EQ(first.Wait(), 0);
        EXPECT_EQ(second.Wait(), 0);
        EXPECT_EQ(first.Errors() + second.Errors(), "");
        EXPECT_EQ(::test::ReadFileBytes(ScoreFile()), LittleEndian(900));
    }
}

TEST_F(HighScoreFile, ACopyThatCannotGetTheLockSaysSoOnceAndLeavesTheFile) {
    Store(100);
    Saver holder(root, {500}, {{"ORBIX_TEST_AT_RENAME", "hold"}});
    ASSERT_EQ(holder.Next(), 'R');
    Saver waiting(root, {900});
    EXPECT_EQ(waiting.Next(), 'B');
    EXPECT_EQ(waiting.Next(), '.') << "it gives up after a while";
    EXPECT_EQ(waiting.Wait(), 0);
    EXPECT_EQ(waiting.Errors(),
              "    > Failed to lock file zorlhighscore.dat: another program kept it locked\n");
    EXPECT_EQ(::test::ReadFileBytes(ScoreFile()), LittleEndian(100));
    holder.Release();
    EXPECT_EQ(holder.Wait(), 0);
    EXPECT_EQ(::test::ReadFileBytes(ScoreFile()), LittleEndian(500));
}

} // namespace
} // namespace zindral::test
