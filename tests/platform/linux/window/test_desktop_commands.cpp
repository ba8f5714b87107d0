// The open-file dialog run as a program found on PATH (stand-in scripts play zenity and
// kdialog), and the removed SetRawWritePath's one message box.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/linux/files/FileTestFolders.h"
#include "platform/linux/window/MessageBox.h"
#include "renderer/ReportCapture.h"
#include <orbix/Desktop.h>

using namespace orbix;

namespace {

// PATH holds only a folder of stand-in dialog programs for the length of a test.
class ChooseRawFileTest : public FileTestFolders {
  protected:
    // The base set-up runs first because programs_ and chosen_ are built from the root_ folder it
    // provides.
    void SetUp() override {
        FileTestFolders::SetUp();
        const char* path = std::getenv("PATH");
        // getenv gives null when PATH is unset, and a std::string must not be built from null. The
        // copy is also needed because setenv below may make the returned pointer stale.
        savedPath_ = path ? path : "";
        programs_ = root_ + "/programs";
        std::filesystem::create_directories(programs_);
        // The last argument, 1, overwrites the existing value. From here a lookup by name finds
        // only the scripts a test has added, so a real dialog on the machine cannot open. The
        // scripts still start because they name /bin/sh by its full path.
        setenv("PATH", programs_.c_str(), 1);
        // The space in the name checks that the path survives as one piece from the dialog's
        // output to the result.
        chosen_ = root_ + "/picked/chosen file.txt";
        WriteBytes(chosen_, {'h', 'i'});
    }
    void TearDown() override {
        setenv("PATH", savedPath_.c_str(), 1);
        FileTestFolders::TearDown();
    }
    // A shell script standing in for `program`; the shell's built-ins are all it may use.
    void AddProgram(const std::string& program, const std::string& body) {
        const std::string file = programs_ + "/" + program;
        // The temporary stream closes at the end of this statement. The script must be complete
        // and closed before it is started, since Linux refuses to execute a file that is still
        // open for writing.
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        chmod(file.c_str(), 0755);
    }
    // The arguments a stand-in wrote, one a line.
    std::vector<std::string> ArgumentsOf(const std::string& program) {
        std::ifstream in(root_ + "/" + program + ".args");
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    // "$@" in quotes keeps each argument whole even with spaces in it, and printf with %s writes
    // it unchanged. The redirection covers the whole loop, so the file is emptied once and not
    // once per argument.
    std::string RecordArguments(const std::string& program) {
        return "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + root_ + "/" + program + ".args'";
    }

    std::string savedPath_, programs_, chosen_;
};

TEST_F(ChooseRawFileTest, WithoutADialogProgramItWarnsAndReturnsNothing) {
    test::ReportCapture reports;
    EXPECT_EQ(ChooseRawFile("*.txt", 1), "");
    EXPECT_EQ(reports.messages, std::vector<std::string>{"Open File Dialog Error: 2"});
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(ChooseRawFileTest, ResultsOfTheDialog) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> programs; // name, script body
        int mode;
        std::string result;
        std::vector<std::string> messages;
        bool copied;
    };
    // The script's echo ends its output with a newline, while the expected results have none.
    const std::string print = "echo '" + chosen_ + "'";
    // Mode 1 expects the full path, mode 0 the bare file name plus a copy. Exit status 1 counts as
    // a quiet cancel, while 5 is reported. The "dialog error" script prints a path before it
    // fails, so its empty result shows that the status outranks the output.
    const Case cases[] = {
        {"zenity, path", {{"zenity", print}}, 1, chosen_, {}, false},
        {"zenity, copy", {{"zenity", print}}, 0, "chosen file.txt", {}, true},
        {"kdialog alone", {{"kdialog", print}}, 1, chosen_, {}, false},
        {"zenity first", {{"zenity", print}, {"kdialog", "echo /elsewhere; exit 0"}}, 1, chosen_, {}, false},
        {"cancel", {{"zenity", "exit 1"}}, 0, "", {}, false},
        {"no path printed", {{"zenity", "exit 0"}}, 1, "", {}, false},
        {"dialog error", {{"zenity", print + "; exit 5"}}, 1, "", {"Open File Dialog Error: 5"}, false},
    };
    for (const Case& c : cases) {
        // Each case starts with empty folders. A kdialog left by an earlier case could still be
        // found, and the copy made by "zenity, copy" would make the later cases seem to have
        // copied too.
        std::filesystem::remove_all(programs_);
        std::filesystem::create_directories(programs_);
        std::filesystem::remove_all(WriteRoot());
        for (const auto& [program, body] : c.programs)
            AddProgram(program, body);
        test::ReportCapture reports;
        EXPECT_EQ(ChooseRawFile("*.txt", c.mode), c.result) << c.name;
        EXPECT_EQ(reports.messages, c.messages) << c.name;
        EXPECT_TRUE(reports.errors.empty()) << c.name << ": " << reports.LastError();
        const std::string copy = WriteRoot() + "media/chosen file.txt";
        EXPECT_EQ(std::filesystem::exists(copy), c.copied) << c.name;
        if (c.copied) {
            EXPECT_EQ(ReadBytes(copy), ReadBytes(chosen_)) << c.name;
        }
    }
}

// The filter is one argument of its own: quotes and command substitutions in it reach the
// dialog as text and start nothing.
TEST_F(ChooseRawFileTest, FilterIsPassedAsOneArgumentToEitherDialog) {
    const std::string ran = "'" + root_ + "/ran'";
    // Pasted into a double-quoted shell string, the first quote would end that string and the last
    // would open a new one, leaving the substitutions between them live.
    const std::string hostile = "*.txt\" $(touch " + ran + ") `touch " + ran + "` \"";
    struct Case {
        const char* program;
        std::string filter;
        std::string filterArgument;
    };
    const Case cases[] = {
        {"zenity", "*.png;*.jpg", "--file-filter=File | *.png *.jpg"},
        {"zenity", "", "--file-filter=All Files | *"},
        {"zenity", hostile, "--file-filter=File | " + hostile},
        {"kdialog", "*.png", "File (*.png)"},
        {"kdialog", "", "All Files (*)"},
        {"kdialog", hostile, "File (" + hostile + ")"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(programs_);
        std::filesystem::create_directories(programs_);
        // The arguments are written before the script exits with 1, so the call ends as a cancel
        // and the record remains.
        AddProgram(c.program, RecordArguments(c.program) + "; exit 1");
        ChooseRawFile(c.filter, 1);
        const std::vector<std::string> args = ArgumentsOf(c.program);
        // This must stop the test when nothing was recorded, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(args.empty()) << c.program << " was not run";
        EXPECT_EQ(args.back(), c.filterArgument) << c.program;
    }
    EXPECT_FALSE(std::filesystem::exists(root_ + "/ran"));
}

// Nothing here resets the once-only state, so an earlier SetRawWritePath call in the same process
// could use up the box this test waits for.
TEST(SetRawWritePathTest, ShowsItsMessageBoxOnTheFirstCallOnly) {
    std::vector<std::pair<std::string, std::string>> boxes;
    SetMessageBoxHandler(
        [&](const std::string& caption, const std::string& text) { boxes.emplace_back(caption, text); });
    SetRawWritePath("/tmp/somewhere");
    SetRawWritePath();
    // The handler refers to the local boxes, so it has to be removed before the test returns.
    SetMessageBoxHandler(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].first, "Message");
    EXPECT_EQ(boxes[0].second,
              "SetRawWritePath() has been removed from Orbiplex, please use \"raw:\" file paths instead");
}

} // namespace
