#pragma once
// A throw-away read folder (with the executable's media/ folder) and per-user data root,
// with the engine's folders built over them.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/ErrorReport.h"
#include "platform/linux/files/FilePaths.h"

class FileTestFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        // The engine's folder commands change the process's folder; the next test starts where this one did.
        startFolder_ = std::filesystem::current_path();
        char pattern[] = "/tmp/orbix-files-XXXXXX";
        root_ = mkdtemp(pattern);
        std::filesystem::create_directories(root_ + "/bin/media");
        orbix::SetErrorMode(orbix::kErrorReport);
        orbix::SetCompanyNameRaw("");
        orbix::SetAppFolderName("");
        orbix::SetCurrentFolder("media/");
        orbix::BuildFoldersFrom(root_ + "/bin/zindral", root_ + "/data");
    }
    void TearDown() override {
        std::filesystem::current_path(startFolder_);
        std::filesystem::remove_all(root_);
    }

    std::string ReadRoot() const { return root_ + "/bin/"; }
    std::string WriteRoot() const { return root_ + "/data/OrbixApps/zindral/"; }

    static void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    static std::vector<uint8_t> ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
    }

    std::string root_;

  private:
    std::filesystem::path startFolder_;
};
