#include "FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

namespace orbix {

bool ListFolder(const std::string& folder, FolderEntries& entries) {
    entries = {};
    DIR* dir = opendir(folder.c_str());
    if (!dir) return false;
    std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    while (dirent* entry = readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info;
        if (stat((prefix + name).c_str(), &info) != 0) continue;
        (S_ISDIR(info.st_mode) ? entries.folders : entries.files).push_back(name);
    }
    closedir(dir);
    return true;
}

} // namespace orbix
