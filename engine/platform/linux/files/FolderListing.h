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

} // namespace orbix
