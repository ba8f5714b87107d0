/*
 * Reads directories with opendir and readdir: one function sorts entries into files and folders by
 * calling stat on each, the other only compares names.
 */
#include "FolderListing.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstring>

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
        // stat follows symbolic links, so a link to a folder lands in folders, while a dangling
        // link fails here and is left out.
        if (stat((prefix + name).c_str(), &info) != 0) continue;
        (S_ISDIR(info.st_mode) ? entries.folders : entries.files).push_back(name);
    }
    closedir(dir);
    return true;
}

std::vector<std::string> NamesInFolder(const std::string& folder, const std::string& prefix) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (!dir) return names;
    while (dirent* entry = readdir(dir)) {
        if (std::strncmp(entry->d_name, prefix.c_str(), prefix.size()) == 0)
            names.emplace_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

} // namespace orbix
