#pragma once
// Reading folder contents from the file system.
#include <string>
#include <vector>

namespace orbix {

struct FolderEntries {
    std::vector<std::string> files;
    std::vector<std::string> folders;
};

// Lists `folder` ("." and ".." skipped); false when it cannot be read.
bool ListFolder(const std::string& folder, FolderEntries& entries);

// The names in `folder` that start with `prefix`, files and folders alike, without looking at
// any of them; none when the folder cannot be read.
std::vector<std::string> NamesInFolder(const std::string& folder, const std::string& prefix);

} // namespace orbix
