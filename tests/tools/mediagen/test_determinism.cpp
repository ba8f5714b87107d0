// The generator must write the same bytes on every run, so a rebuild never changes the
// shipped media and reviews compare like with like.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "MediaReader.h"

namespace fs = std::filesystem;

TEST(MediaGenerator, SecondRunWritesIdenticalFiles) {
    fs::path scratch = fs::temp_directory_path() / ("mediagen-rerun-" + std::to_string(::getpid()));
    fs::remove_all(scratch);
    std::string command = std::string("\"") + ORBIX_MEDIAGEN + "\" \"" + scratch.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);

    size_t compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(ORBIX_MEDIA_DIR)) {
        if (!entry.is_regular_file()) continue;
        fs::path relative = fs::relative(entry.path(), ORBIX_MEDIA_DIR);
        fs::path again = scratch / relative;
        ASSERT_TRUE(fs::exists(again)) << relative << " was not written again";
        EXPECT_TRUE(mediatest::ReadFileBytes(entry.path().string()) ==
                    mediatest::ReadFileBytes(again.string()))
            << relative << " differs between runs";
        ++compared;
    }
    EXPECT_GT(compared, 80u) << "the media folder looks incomplete";
    fs::remove_all(scratch);
}
