/*
 * Exercises the shared report state: a mode chooses whether a report is only recorded, also sent
 * to a callback and sink, or thrown as well. Errors set a flag that reading clears, while messages
 * only replace the last text. The registry tests use the same state as their witness, since a
 * failed create or lookup returns zero, false or null and leaves its formatted text behind. That
 * state outlives a single test, so the fixture resets it around each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/ErrorReport.h"
#include "core/Registry.h"

using namespace orbix;

namespace {

// CaptureSink captures nothing, so its text has to live in a global. It appends, so a report
// written twice would fail the exact comparisons.
std::string g_written;
void CaptureSink(const char* text) {
    g_written += text;
}

// Puts the report state back the way the engine runs, whatever a test changed.
class ErrorReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        g_written.clear();
        SetReportSink(CaptureSink);
        SetErrorMode(kErrorReport);
        // Reading is what clears the flag, so this drops one left by an earlier test. The last
        // error text is not reset, so a test has to report something before checking it.
        GetErrorOccurred();
    }
    void TearDown() override {
        // Test callbacks capture locals of the test body by reference. Left installed, they would
        // write to dead objects on the next report.
        SetErrorCallback(nullptr);
        SetMessageCallback(nullptr);
        SetReportSink(nullptr);
        SetErrorMode(kErrorReport);
    }
};

} // namespace

TEST_F(ErrorReportTest, ModeOneRecordsCallsBackAndWritesIndentedLine) {
    std::vector<std::string> called;
    SetErrorCallback([&](const std::string& m) { called.push_back(m); });
    ReportError("Sprite 5 does not exist");
    EXPECT_EQ(g_written, "    > Sprite 5 does not exist\n");
    EXPECT_EQ(called, std::vector<std::string>{"Sprite 5 does not exist"});
    EXPECT_EQ(GetLastErrorText(), "Sprite 5 does not exist");
    EXPECT_TRUE(GetErrorOccurred());
    EXPECT_FALSE(GetErrorOccurred()) << "the flag is read-and-clear";
}

TEST_F(ErrorReportTest, ModeZeroRecordsSilently) {
    bool called = false;
    SetErrorCallback([&](const std::string&) { called = true; });
    SetErrorMode(kErrorRecordOnly);
    ReportError("Sprite 7 does not exist");
    // Sent after the error on purpose: if mode 0 recorded messages, this text would replace the
    // sprite error checked below.
    ReportMessage("a warning");
    EXPECT_TRUE(g_written.empty());
    EXPECT_FALSE(called);
    EXPECT_EQ(GetLastErrorText(), "Sprite 7 does not exist") << "messages do nothing at all in mode 0";
    EXPECT_TRUE(GetErrorOccurred());
}

TEST_F(ErrorReportTest, ModeTwoThrowsAfterRecording) {
    SetErrorMode(kErrorThrow);
    try {
        ReportError("Failed to load object 3 - ID already exists");
        // Reached only if ReportError returned normally. FAIL records the failure and leaves the
        // test body.
        FAIL() << "mode 2 must throw";
    } catch (const ReportedError& e) {
        EXPECT_EQ(e.Code(), 1);
        EXPECT_EQ(GetLastErrorText(), "Failed to load object 3 - ID already exists");
    }
    // The lock was released before the throw: reporting again works.
    SetErrorMode(kErrorReport);
    ReportError("again");
    EXPECT_EQ(GetLastErrorText(), "again");
}

// A worker thread has nothing on its stack to catch the exception: in mode 2 its report is
// recorded, called back and written out like any other, and the worker goes on.
TEST_F(ErrorReportTest, ModeTwoNeverThrowsOnAWorkerThread) {
    std::vector<std::string> called;
    std::thread::id calledOn;
    SetErrorCallback([&](const std::string& m) {
        called.push_back(m);
        calledOn = std::this_thread::get_id();
    });
    SetErrorMode(kErrorThrow);
    bool threw = false, wentOn = false;
    std::thread::id worker;
    std::thread thread([&] {
        worker = std::this_thread::get_id();
        // An exception leaving a thread function ends the whole process through std::terminate, so
        // a wrong throw is caught here and turned into a failed check.
        try {
            ReportError("Failed to load image: worker.png");
            wentOn = true;
        } catch (...) {
            threw = true;
        }
    });
    // The locals written by the worker have no lock. Joining first is what makes reading them here
    // free of a data race.
    thread.join();
    EXPECT_FALSE(threw);
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(called, std::vector<std::string>{"Failed to load image: worker.png"});
    // The callback runs on the thread that reported, not handed over to the main one.
    EXPECT_EQ(calledOn, worker);
    EXPECT_EQ(g_written, "    > Failed to load image: worker.png\n");
    EXPECT_EQ(GetLastErrorText(), "Failed to load image: worker.png");
    EXPECT_TRUE(GetErrorOccurred());

    // The main thread still throws.
    EXPECT_THROW(ReportError("on the main thread"), ReportedError);
    EXPECT_EQ(GetLastErrorText(), "on the main thread");
}

TEST_F(ErrorReportTest, MessageReplacesLastTextButNotTheErrorFlag) {
    std::string seen;
    SetMessageCallback([&](const std::string& m) { seen = m; });
    ReportMessage("Using OpenGL2");
    EXPECT_EQ(GetLastErrorText(), "Using OpenGL2");
    EXPECT_EQ(seen, "Using OpenGL2");
    EXPECT_EQ(g_written, "    > Using OpenGL2\n");
    EXPECT_FALSE(GetErrorOccurred());
}

TEST_F(ErrorReportTest, LogLineFormatsAndRoutesByKind) {
    ORBIX_LOG_ERROR("File %d does not exist", 42);
    EXPECT_EQ(GetLastErrorText(), "File 42 does not exist");
    EXPECT_TRUE(GetErrorOccurred());
    ORBIX_LOG_WARN("KeyDown index out of range: %d", 600);
    EXPECT_EQ(GetLastErrorText(), "KeyDown index out of range: 600");
    // The check above consumed the error's flag, so false here proves that a warning takes the
    // message route and does not set it.
    EXPECT_FALSE(GetErrorOccurred());
    // An unknown kind is neither error nor message, so the warning's text stays the last one.
    LogLine('X', __FILE__, __LINE__, "dropped");
    EXPECT_EQ(GetLastErrorText(), "KeyDown index out of range: 600");
}

// Keeps the ID handed to the factory, so tests can compare it with the ID the registry returned.
struct Thing {
    explicit Thing(uint32_t id) : id(id) {}
    uint32_t id;
};

TEST_F(ErrorReportTest, RegistryReportsFamilyMessagesAndReturnsZero) {
    Registry<Thing> things(16);
    auto make = [](uint32_t id) { return std::make_unique<Thing>(id); };

    EXPECT_EQ(things.Get(0, "Sprite %u does not exist"), nullptr);
    EXPECT_EQ(GetLastErrorText(), "Sprite 0 does not exist");

    uint32_t first = things.CreateAuto(make, "Failed to create sprite - no free sprite IDs found");
    EXPECT_EQ(first, 100001u);
    EXPECT_EQ(things.Get(first, "x")->id, first);

    const char* zero = "Failed to load object %d, ID must be greater than 0";
    const char* taken = "Failed to load object %d - ID already exists";
    EXPECT_FALSE(things.CreateWithId(0, make, zero, taken));
    EXPECT_EQ(GetLastErrorText(), "Failed to load object 0, ID must be greater than 0");
    // The first use of 200000 succeeds and the second is refused with the "taken" text. The zero
    // check has its own text, so the two refusals can be told apart.
    EXPECT_TRUE(things.CreateWithId(200000, make, zero, taken));
    EXPECT_FALSE(things.CreateWithId(200000, make, zero, taken));
    EXPECT_EQ(GetLastErrorText(), "Failed to load object 200000 - ID already exists");
    // Automatic IDs follow the highest one in use: after the explicit 200000 comes 200001, not
    // 100002.
    EXPECT_EQ(things.CreateAuto(make, "none"), 200001u);

    things.DeleteAll();
    EXPECT_EQ(things.Count(), 0);
    EXPECT_EQ(things.CreateAuto(make, "none"), 100001u) << "delete-all restarts automatic IDs";
}

TEST_F(ErrorReportTest, RegistryExhaustionReportsNoFreeIds) {
    Registry<Thing> things(4);
    // A maximum below the usual automatic start of 100001 makes the search begin at 1, so just 1,
    // 2 and 3 can be given out.
    things.SetMaxId(3);
    auto make = [](uint32_t id) { return std::make_unique<Thing>(id); };
    for (uint32_t expected : {1u, 2u, 3u})
        EXPECT_EQ(things.CreateAuto(make, "no free"), expected);
    EXPECT_EQ(things.CreateAuto(make, "Failed to load object - No free IDs found"), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to load object - No free IDs found");
    // Frees the one gap: the search wraps past the maximum, finds 1 taken and returns 2.
    things.Delete(2);
    EXPECT_EQ(things.CreateAuto(make, "no free"), 2u);
}

TEST_F(ErrorReportTest, RegistryForEachMayDeleteTheVisitedItem) {
    Registry<Thing> things(2);
    auto make = [](uint32_t id) { return std::make_unique<Thing>(id); };
    for (int i = 0; i < 10; ++i)
        things.CreateAuto(make, "none");
    int visited = 0;
    things.ForEach([&](Thing& t) {
        ++visited;
        // The IDs run from 100001 to 100010, so the five even ones go and five remain, yet all ten
        // must still be visited.
        if (t.id % 2 == 0) things.Delete(t.id);
    });
    EXPECT_EQ(visited, 10);
    EXPECT_EQ(things.Count(), 5);
}
