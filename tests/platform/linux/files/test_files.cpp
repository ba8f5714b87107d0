/*
 * Exercises the file and folder commands against real temporary directories, checking what they
 * return, the error text they leave and the bytes that end up on disk. Most tests start with the
 * current folder set to media/, so a plain name is written below media/ in the write root and
 * looked up there before the read root. A file is used through a numeric ID from open to close,
 * and an open that fails returns 0. Replaced content reaches its final name only at CloseFile, so
 * the checks on stored bytes come after it. The last two tests use no folder fixture and set the
 * error mode themselves.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "FileTestFolders.h"
#include "platform/linux/files/File.h"
#include "support/WriteLimit.h"
#include <orbix/Files.h>
#include <orbix/Folders.h>

using namespace orbix;
using Bytes = std::vector<uint8_t>;

using FileCommandsTest = FileTestFolders;

TEST_F(FileCommandsTest, ValueLayoutsAreExactBytes) {
    struct Case {
        const char* name;
        // The lambdas below capture nothing, so they convert to this plain function pointer.
        void (*write)(uint32_t);
        Bytes bytes;
    };
    // Numbers are stored with the low byte first: 1.0f is 0x3F800000 and becomes 00 00 80 3F.
    // WriteByte keeps the low eight bits, so 0x1FF becomes FF. WriteString ends with a zero byte,
    // while WriteString2 puts a four-byte length in front and adds no terminator.
    const Case cases[] = {
        {"int -2", [](uint32_t f) { WriteInteger(f, -2); }, {0xFE, 0xFF, 0xFF, 0xFF}},
        {"byte 0x1FF", [](uint32_t f) { WriteByte(f, 0x1FF); }, {0xFF}},
        {"float 1", [](uint32_t f) { WriteFloat(f, 1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"string", [](uint32_t f) { WriteString(f, "abc"); }, {0x61, 0x62, 0x63, 0x00}},
        {"string2", [](uint32_t f) { WriteString2(f, "abc"); }, {3, 0, 0, 0, 0x61, 0x62, 0x63}},
        {"line", [](uint32_t f) { WriteLine(f, "abc"); }, {0x61, 0x62, 0x63, 0x0D, 0x0A}},
        {"empty string", [](uint32_t f) { WriteString(f, ""); }, {0x00}},
    };
    for (const Case& c : cases) {
        // Each case replaces the same file, so bytes left from the case before would make the
        // comparison fail.
        uint32_t f = OpenToWrite("layout.dat");
        ASSERT_NE(f, 0u) << c.name;
        c.write(f);
        CloseFile(f);
        EXPECT_EQ(ReadBytes(WriteRoot() + "media/layout.dat"), c.bytes) << c.name;
    }
}

TEST_F(FileCommandsTest, RoundTripOfEveryValueIncludingLongAndEmptyStrings) {
    const std::string longText(5000, 'x');
    uint32_t f = OpenToWrite("round.dat");
    ASSERT_NE(f, 0u);
    // The file holds values without any type marks, so the reads below must follow the same order
    // and use the matching command for each value.
    WriteByte(f, 255);
    WriteInteger(f, -123456);
    WriteFloat(f, 3.25f);
    WriteString(f, longText);
    // An empty string still takes space, one zero byte here and a four-byte zero length in the
    // next call, so the reads that follow stay in step.
    WriteString(f, "");
    WriteString2(f, "");
    WriteString2(f, longText + "y");
    WriteLine(f, "\r\rline one\r");
    WriteLine(f, "last");
    CloseFile(f);

    f = OpenToRead("round.dat");
    ASSERT_NE(f, 0u);
    EXPECT_EQ(ReadByte(f), 255);
    EXPECT_EQ(ReadInteger(f), -123456);
    EXPECT_EQ(ReadFloat(f), 3.25f);
    EXPECT_EQ(ReadString(f), longText);
    EXPECT_EQ(ReadString(f), "");
    EXPECT_EQ(ReadString2(f), "");
    EXPECT_EQ(ReadString2(f), longText + "y");
    EXPECT_EQ(ReadLine(f), "line one") << "leading and trailing CR/LF are stripped";
    EXPECT_EQ(ReadLine(f), "last");
    EXPECT_EQ(FileEOF(f), 0) << "EOF turns true only after a read goes past the end";
    // All the data is used up, so this read gets no bytes, returns 0 and is what sets the
    // end-of-file state.
    EXPECT_EQ(ReadInteger(f), 0);
    EXPECT_EQ(FileEOF(f), 1);
    CloseFile(f);
}

TEST_F(FileCommandsTest, TruncatedFilesReadAsZerosAndPartialValues) {
    WriteBytes(WriteRoot() + "media/short.dat", {0x01, 0x02});
    uint32_t f = OpenToRead("short.dat");
    // The two bytes fill the low half, 0x01 + 0x02 * 256 = 0x0201, and the missing upper half
    // counts as zero.
    EXPECT_EQ(ReadInteger(f), 0x0201) << "the bytes present, then zeros";
    EXPECT_EQ(ReadFloat(f), 0.0f);
    CloseFile(f);

    // A length prefix far beyond the file yields only the bytes present.
    WriteBytes(WriteRoot() + "media/hostile.dat", {0xFF, 0xFF, 0xFF, 0x7F, 'h', 'i'});
    // The prefix announces 0x7FFFFFFF bytes, about two billion, while only two follow it.
    f = OpenToRead("hostile.dat");
    EXPECT_EQ(ReadString2(f), "hi");
    CloseFile(f);

    // The last line without a line feed is still a line.
    WriteBytes(WriteRoot() + "media/lines.txt", {'a', '\n', 'b'});
    f = OpenToRead("lines.txt");
    EXPECT_EQ(ReadLine(f), "a");
    EXPECT_EQ(ReadLine(f), "b");
    CloseFile(f);
}

TEST_F(FileCommandsTest, MissingIdsAndWrongModesReportAndReturnZero) {
    EXPECT_EQ(ReadInteger(999), 0);
    EXPECT_EQ(GetLastErrorText(), "File 999 does not exist");
    // An unknown ID counts as being at the end, so a loop that reads until FileEOF stops even when
    // its open failed.
    EXPECT_EQ(FileEOF(999), 1);
    EXPECT_EQ(ReadString(999), "");

    uint32_t f = OpenToWrite("mode.dat");
    EXPECT_EQ(ReadInteger(f), 0);
    EXPECT_EQ(GetLastErrorText(), "Cannot read from file opened for writing");
    EXPECT_EQ(ReadString(f), "");
    CloseFile(f);
    // Closing the file stored it although nothing was written, and the opens of mode.dat below
    // depend on it being there.
    f = OpenToRead("mode.dat");
    WriteInteger(f, 5);
    EXPECT_EQ(GetLastErrorText(), "Cannot write to file opened for reading");
    CloseFile(f);

    EXPECT_EQ(OpenToRead("nothing-here.dat"), 0u);
    EXPECT_EQ(GetLastErrorText(), "Could not find file nothing-here.dat");
    // This overload lets the caller choose the ID. Zero is refused, as it is the value that stands
    // for a failed open elsewhere.
    OpenToRead(0, "mode.dat");
    EXPECT_EQ(GetLastErrorText(), "Failed to open file for reading, ID must be greater than 0");
    // The first call takes ID 5, and the second is refused because the ID is in use, even though
    // it names the same file.
    OpenToRead(5, "mode.dat");
    OpenToRead(5, "mode.dat");
    EXPECT_EQ(GetLastErrorText(), "Failed to open file for reading, File 5 already exists");
    CloseFile(5);
    EXPECT_EQ(FileIsOpen(5), 0);
}

TEST_F(FileCommandsTest, WriteFolderShadowsReadFolderAndSlashSkipsCurrentFolder) {
    WriteBytes(ReadRoot() + "media/x.dat", {1, 0, 0, 0});
    uint32_t f = OpenToRead("x.dat");
    EXPECT_EQ(ReadInteger(f), 1) << "shipped file found in the read folder";
    CloseFile(f);

    // The write goes to the write root, so the two folders now hold different files under one
    // name.
    f = OpenToWrite("x.dat");
    WriteInteger(f, 2);
    CloseFile(f);
    EXPECT_EQ(ReadBytes(WriteRoot() + "media/x.dat"), (Bytes{2, 0, 0, 0}));
    f = OpenToRead("x.dat");
    EXPECT_EQ(ReadInteger(f), 2) << "the written copy shadows the shipped one";
    CloseFile(f);

    WriteBytes(ReadRoot() + "top.dat", {7, 0, 0, 0});
    // Without the slash the name would be looked up below media/, where there is no top.dat.
    f = OpenToRead("/top.dat");
    EXPECT_EQ(ReadInteger(f), 7) << "a leading slash looks in the roots themselves";
    CloseFile(f);

    // Deleting never touches the read folder's copy.
    DeleteFile("x.dat");
    // Only the written copy was deleted, so the shipped one becomes visible again and the file
    // still exists with its old value 1.
    EXPECT_EQ(GetFileExists("x.dat"), 1);
    f = OpenToRead("x.dat");
    EXPECT_EQ(ReadInteger(f), 1);
    CloseFile(f);
}

TEST_F(FileCommandsTest, ParentTraversalIsNeverFollowed) {
    // The file really exists one level above media/, so the zeros below show a refusal and not a
    // missing file.
    WriteBytes(WriteRoot() + "secret.dat", {9});
    EXPECT_EQ(OpenToRead("../secret.dat"), 0u);
    EXPECT_EQ(GetFileExists("../secret.dat"), 0);
    // Writing treats the path differently from reading: it is not refused but cut down to
    // escape.dat, which lands in the current folder.
    uint32_t f = OpenToWrite("../../escape.dat");
    CloseFile(f);
    EXPECT_TRUE(std::filesystem::exists(WriteRoot() + "media/escape.dat")) << "only the file name is kept";
}

TEST_F(FileCommandsTest, RawPathsReadAndWriteAbsoluteFiles) {
    // The elsewhere folder does not exist yet, so opening the file for writing has to create it.
    std::string raw = "raw:" + root_ + "/elsewhere/raw.dat";
    uint32_t f = OpenToWrite(raw);
    ASSERT_NE(f, 0u);
    WriteInteger(f, 77);
    CloseFile(f);
    EXPECT_EQ(GetFileExists(raw), 1);
    f = OpenToRead(raw);
    EXPECT_EQ(ReadInteger(f), 77);
    CloseFile(f);
    DeleteFile(raw);
    EXPECT_EQ(GetFileExists(raw), 0);
}

TEST_F(FileCommandsTest, ReplacingWriteKeepsTheOldFileUntilClosed) {
    uint32_t f = OpenToWrite("zorlhighscore.dat");
    WriteInteger(f, 1234);
    CloseFile(f);
    // The new content is collected in a temporary file. 1234 is 0x04D2, stored as D2 04 00 00, and
    // 5678 is 0x162E, stored as 2E 16 00 00, so the bytes tell which version is in place.
    f = OpenToWrite("zorlhighscore.dat");
    WriteInteger(f, 5678);
    // Before close the stored file still holds the old score.
    EXPECT_EQ(ReadBytes(WriteRoot() + "media/zorlhighscore.dat"), (Bytes{0xD2, 0x04, 0, 0}));
    CloseFile(f);
    EXPECT_EQ(ReadBytes(WriteRoot() + "media/zorlhighscore.dat"), (Bytes{0x2E, 0x16, 0, 0}));
    // No temporary files are left behind.
    int entries = 0;
    // A single regular file means the temporary took over the stored name instead of staying
    // beside it.
    for (auto& e : std::filesystem::directory_iterator(WriteRoot() + "media"))
        entries += e.is_regular_file();
    EXPECT_EQ(entries, 1);
}

TEST_F(FileCommandsTest, AReplacingWriteThatFailsKeepsTheOldFileAndSaysWhy) {
    uint32_t f = OpenToWrite("zorlhighscore.dat");
    WriteInteger(f, 1234);
    CloseFile(f);
    // The result is dropped on purpose: the call clears any earlier error, so the check after the
    // block speaks of this write alone.
    GetErrorOccurred();
    {
        // Two bytes fit: the failure comes in the middle of the value.
        orbix::test::WriteLimit full(2);
        f = OpenToWrite("zorlhighscore.dat");
        // Opening succeeds because no data has been written yet. The failure can only show up in
        // the write or the close.
        ASSERT_NE(f, 0u);
        WriteInteger(f, 5678);
        CloseFile(f);
    }
    EXPECT_TRUE(GetErrorOccurred());
    EXPECT_EQ(GetLastErrorText(),
              "Failed to write file " + WriteRoot() + "media/zorlhighscore.dat: File too large");
    EXPECT_EQ(ReadBytes(WriteRoot() + "media/zorlhighscore.dat"), (Bytes{0xD2, 0x04, 0, 0}));
    // Counts every entry in the folder, so a leftover temporary would raise the number to 2.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(WriteRoot() + "media"), {}), 1)
        << "the failed temporary is removed";
}

TEST_F(FileCommandsTest, ProcessDyingMidWriteLeavesTheStoredFileIntact) {
    uint32_t f = OpenToWrite("zorlhighscore.dat");
    WriteInteger(f, 1234);
    CloseFile(f);
    pid_t child = fork();
    if (child == 0) {
        uint32_t g = OpenToWrite("zorlhighscore.dat");
        WriteInteger(g, 9999);
        // _exit runs no destructors, so nothing closes the file on the way out and the replacement
        // never happens.
        _exit(3); // dies without closing
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Exit code 3 shows that the child got past its write, not that it ended earlier for some
    // other reason.
    EXPECT_EQ(WEXITSTATUS(status), 3);
    f = OpenToRead("zorlhighscore.dat");
    EXPECT_EQ(ReadInteger(f), 1234);
    CloseFile(f);
}

using FolderCommandsTest = FileTestFolders;

TEST_F(FolderCommandsTest, SetFolderAppendsReplacesAndGoesUp) {
    EXPECT_EQ(GetFolder(), "media/");
    SetFolder("a");
    SetFolder("a");
    EXPECT_EQ(GetFolder(), "media/a/a/");
    SetFolder("..");
    EXPECT_EQ(GetFolder(), "media/a/");
    // A leading slash or backslash starts again from the root instead of appending. Backslashes
    // are turned into slashes, and the stored folder ends in one.
    SetFolder("\\top\\inner");
    EXPECT_EQ(GetFolder(), "top/inner/");
    EXPECT_EQ(SetFolder("../up"), 0);
    EXPECT_EQ(GetLastErrorText(),
              "Invalid path for SetFolder, must not traverse backwards up the directory tree using ../");
    EXPECT_EQ(SetFolder("c:/x"), 0);
    EXPECT_EQ(GetLastErrorText(), "Invalid path for SetFolder, must be a relative path");
    SetFolder("");
    EXPECT_EQ(GetFolder(), "");
    // Going up from the root has no effect, unlike a path such as ../up, which is refused with an
    // error.
    SetFolder("..");
    EXPECT_EQ(GetFolder(), "");
}

TEST_F(FolderCommandsTest, MakeListAndDeleteFolders) {
    EXPECT_EQ(MakeFolder("saves"), 1);
    EXPECT_TRUE(std::filesystem::is_directory(WriteRoot() + "media/saves"));
    EXPECT_EQ(MakeFolder("../x"), 0);
    EXPECT_EQ(GetLastErrorText(),
              "Invalid folder name for MakeFolder, it must not contain the special characters / : \\ ..");

    WriteBytes(ReadRoot() + "media/shipped.png", {1});
    WriteBytes(ReadRoot() + "media/both.dat", {1});
    WriteBytes(WriteRoot() + "media/both.dat", {1});
    WriteBytes(WriteRoot() + "media/written.dat", {1});
    // The files above were created without the engine's commands, so its file list has to be told
    // to read the folders again.
    MarkFileListDirty();
    // Without an argument the two folders are merged and both.dat counts once: shipped.png,
    // both.dat and written.dat make 3. Asked for separately, each folder has 2.
    EXPECT_EQ(GetFileCount(), 3);
    EXPECT_EQ(GetFileCount(0), 2);
    EXPECT_EQ(GetFileCount(1), 2);
    std::vector<std::string> names;
    // GetFirstFile(1) starts a pass over the write folder and GetNextFile continues it until an
    // empty name ends it. The names are sorted afterwards because the test relies on no listing
    // order.
    for (std::string n = GetFirstFile(1); !n.empty(); n = GetNextFile())
        names.push_back(n);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"both.dat", "written.dat"}));
    EXPECT_EQ(GetFirstFolder(), "saves");
    EXPECT_EQ(GetNextFolder(), "");

    DeleteFolder("saves");
    EXPECT_FALSE(std::filesystem::exists(WriteRoot() + "media/saves"));
    // No MarkFileListDirty is needed here: after DeleteFolder the count is already up to date.
    EXPECT_EQ(GetFolderCount(), 0);
}

TEST_F(FolderCommandsTest, RawFolderListing) {
    WriteBytes(root_ + "/listing/one.txt", {1});
    std::filesystem::create_directories(root_ + "/listing/sub");
    uint32_t id = OpenRawFolder("raw:" + root_ + "/listing");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(GetRawFolderNumFiles(id), 1);
    EXPECT_EQ(GetRawFolderFileName(id, 0), "one.txt");
    EXPECT_EQ(GetRawFolderFolderName(id, 0), "sub");
    // An index past the end gives an empty name.
    EXPECT_EQ(GetRawFolderFileName(id, 5), "");
    CloseRawFolder(id);
    EXPECT_EQ(GetRawFolderNumFiles(id), 0);
    EXPECT_EQ(GetLastErrorText(), "Folder " + std::to_string(id) + " does not exist");
    EXPECT_EQ(OpenRawFolder("relative/folder"), 0u);
    EXPECT_EQ(GetLastErrorText(), "Failed to open folder \"relative/folder\", it must be an absolute path");
}

TEST(JoinPaths, SimplifiesAndKeepsRoots) {
    SetErrorMode(kErrorReport);
    struct Case {
        const char *a, *b, *joined;
    };
    // Extra ".." steps stop at the root of an absolute path, so /a/b with ../../../c gives /c. A
    // relative path keeps those it cannot resolve, so a with ../../c gives ../c. The raw: prefix
    // survives the join.
    const Case cases[] = {
        {"a", "b", "a/b"},        {"a/", "/b", "a/b"},
        {"a\\b", "..\\c", "a/c"}, {"/a/b", "../../../c", "/c"},
        {"a", "../../c", "../c"}, {"raw:/x/y", "../z", "raw:/x/z"},
        {"a", "b/", "a/b/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(JoinPaths(c.a, c.b), c.joined) << c.a << " + " << c.b;
    // A double slash inside one part is an error, whereas the slashes that meet where two parts
    // join, as in a/ and /b, collapse into one.
    EXPECT_EQ(JoinPaths("a//b", "c"), "");
    EXPECT_EQ(GetLastErrorText(), "Invalid path \"a//b/c\", folder names must have at least one character");
}

TEST(WriteFolder, FollowsXdgDataHomeAndCompanyName) {
    SetErrorMode(kErrorReport);
    char pattern[] = "/tmp/orbix-xdg-XXXXXX";
    std::string xdg = mkdtemp(pattern);
    setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    SetCompanyName("My Company");
    // The application's folder is named after the running program.
    const std::string app = "/OrbixApps/My Company/test_files/";
    BuildFolders();
    EXPECT_EQ(GetWritePath(), xdg + app);
    EXPECT_TRUE(std::filesystem::is_directory(GetWritePath()));

    // Without XDG_DATA_HOME the home folder's .local/share is used.
    unsetenv("XDG_DATA_HOME");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv
    // changes the variable.
    std::string home = getenv("HOME") ? getenv("HOME") : "";
    setenv("HOME", xdg.c_str(), 1);
    BuildFolders();
    EXPECT_EQ(GetWritePath(), xdg + "/.local/share" + app);

    // Neither: the read folder is the base.
    unsetenv("HOME");
    BuildFolders();
    // The read path already ends with a slash, so the one at the start of app is cut off.
    EXPECT_EQ(GetWritePath(), GetReadPath() + app.substr(1));
    // This folder was made beside the test program, outside the temporary directory, so it needs a
    // removal of its own.
    std::filesystem::remove_all(GetReadPath() + "OrbixApps");

    // The environment and the company name belong to the whole process, so they are put back for
    // whatever runs next.
    if (!home.empty()) setenv("HOME", home.c_str(), 1);
    SetCompanyName("");
    std::filesystem::remove_all(xdg);
}
