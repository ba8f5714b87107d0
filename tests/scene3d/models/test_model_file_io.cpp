// The importer's file access on top of the engine's file layer.
#include <gtest/gtest.h>

#include <cstring>

#include "ModelFiles.h"
#include "scene3d/models/ModelFileIO.h"

namespace orbix::test {
namespace {

class ModelFileAccess : public ::testing::Test {
  protected:
    // Goes through the callback table, as the importer does. The caller hands an opened file back
    // to io.CloseProc; null means that nothing was opened.
    aiFile* Open(const std::string& name, const char* mode = "rb") {
        return io.OpenProc(&io, name.c_str(), mode);
    }

    ModelFiles files;
    ReportCapture reports;
    aiFileIO io = ModelFileIO();
};

TEST_F(ModelFileAccess, ReadReturnsWholeItemsNotBytes) {
    aiFile* file = Open(files.Write("ten.bin", "0123456789"));
    ASSERT_NE(file, nullptr);
    char buffer[16] = {};
    // Two items of four bytes take 8 of the 10 bytes, and the result counts items.
    EXPECT_EQ(file->ReadProc(file, buffer, 4, 2), 2u);
    EXPECT_EQ(std::string(buffer, 8), "01234567");
    // Two bytes remain: not one whole four-byte item.
    EXPECT_EQ(file->ReadProc(file, buffer, 4, 1), 0u);
    // The incomplete item still used up the last two bytes, so the position is at the end.
    EXPECT_EQ(file->TellProc(file), 10u);
    io.CloseProc(&io, file);
}

TEST_F(ModelFileAccess, SeekFromEachOriginAndRefuseOutsideTheFile) {
    aiFile* file = Open(files.Write("ten.bin", "0123456789"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->FileSizeProc(file), 10u);
    EXPECT_EQ(file->SeekProc(file, 3, aiOrigin_SET), aiReturn_SUCCESS);
    EXPECT_EQ(file->SeekProc(file, 2, aiOrigin_CUR), aiReturn_SUCCESS);
    EXPECT_EQ(file->TellProc(file), 5u);
    // The offset is unsigned, so a step back is passed as a wrapped negative number: 10 - 4 = 6,
    // where the digit '6' stands.
    EXPECT_EQ(file->SeekProc(file, static_cast<size_t>(-4), aiOrigin_END), aiReturn_SUCCESS);
    char c = 0;
    EXPECT_EQ(file->ReadProc(file, &c, 1, 1), 1u);
    EXPECT_EQ(c, '6');
    // Past the end, before the start and an unknown origin are refused in turn. The position stays
    // at 7, one after the byte just read.
    EXPECT_EQ(file->SeekProc(file, 11, aiOrigin_SET), aiReturn_FAILURE);
    EXPECT_EQ(file->SeekProc(file, static_cast<size_t>(-1), aiOrigin_SET), aiReturn_FAILURE);
    EXPECT_EQ(file->SeekProc(file, 0, static_cast<aiOrigin>(7)), aiReturn_FAILURE);
    EXPECT_EQ(file->TellProc(file), 7u) << "a refused seek does not move";
    io.CloseProc(&io, file);
}

TEST_F(ModelFileAccess, MissingFileOpensNothingWithoutAReport) {
    // Both ways of naming a file, by full path and by folder lookup, have to fail silently.
    EXPECT_EQ(Open("raw:" + files.Path("absent.fbx")), nullptr);
    EXPECT_EQ(Open("models/absent.fbx"), nullptr);
    EXPECT_TRUE(reports.errors.empty());
}

TEST_F(ModelFileAccess, WriteModesCreateOrAppend) {
    const std::string path = "raw:" + files.Path("out.bin");
    aiFile* file = Open(path, "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->WriteProc(file, "abcd", 2, 2), 2u);
    // Closed before the next open, so the four bytes are in the file when "ab" adds to it.
    io.CloseProc(&io, file);
    file = Open(path, "ab");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->WriteProc(file, "ef", 1, 2), 2u);
    io.CloseProc(&io, file);
    file = Open(path);
    ASSERT_NE(file, nullptr);
    char buffer[8] = {};
    // Eight bytes are asked for and 4 + 2 = 6 exist. The zeros left in the buffer end the string
    // for the comparison below.
    EXPECT_EQ(file->ReadProc(file, buffer, 1, 8), 6u);
    EXPECT_STREQ(buffer, "abcdef");
    io.CloseProc(&io, file);
}

} // namespace
} // namespace orbix::test
