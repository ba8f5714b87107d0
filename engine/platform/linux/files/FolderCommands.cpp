/*
 * Moves the program through its folders, lists them, and creates or deletes them. The current
 * folder is one relative path applied to both the read and the write root, and its listing merges
 * the two. That listing is cached and rebuilt only when the dirty flag is set, and the First and
 * Next calls walk it with a stored mode and cursor. Raw folders work apart from this: each is
 * listed once when opened, kept under an id, and read by index.
 */
#include <orbix/Folders.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "FilePaths.h"
#include "FolderListing.h"
#include "core/Registry.h"

namespace orbix {
namespace {

bool HasAny(const std::string& text, std::initializer_list<const char*> parts) {
    for (const char* part : parts)
        if (text.find(part) != std::string::npos) return true;
    return false;
}

std::string WithForwardSlashes(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

// The merged listing of the current folder in both roots.
struct ListedEntry {
    std::string name;
    bool inRead = false;
    bool inWrite = false;
};

struct CurrentListing {
    std::vector<ListedEntry> files, folders; // newest entry last; handed out from the back
    // Modes other than 0 and 1 match everything, so -1 puts no filter on a Next call made before
    // its First call.
    int fileMode = -1, folderMode = -1;
    size_t fileCursor = 0, folderCursor = 0; // how many have been handed out
};

CurrentListing& Listing() {
    static CurrentListing listing;
    return listing;
}

void Merge(std::vector<ListedEntry>& into, const std::vector<std::string>& names, bool fromWrite) {
    for (const std::string& name : names) {
        ListedEntry* found = nullptr;
        for (ListedEntry& e : into)
            if (e.name == name) found = &e;
        if (!found) {
            into.push_back({name});
            // This pointer is good only until the next push_back, which may move the entries; it
            // is therefore looked up afresh for each name.
            found = &into.back();
        }
        (fromWrite ? found->inWrite : found->inRead) = true;
    }
}

void RefreshListing() {
    // The flag is taken before the scan, so a change marked while the scan runs causes another one
    // next time.
    if (!TakeFileListDirty()) return;
    CurrentListing& l = Listing();
    l.files.clear();
    l.folders.clear();
    // The read root goes first, so names found only in the write root end up at the back and are
    // handed out first. A name in both roots stays one entry with both flags set.
    for (bool fromWrite : {false, true}) {
        FolderEntries entries;
        ListFolder((fromWrite ? WriteFolder() : ReadFolder()) + CurrentFolder(), entries);
        Merge(l.files, entries.files, fromWrite);
        Merge(l.folders, entries.folders, fromWrite);
    }
}

// Mode 0 selects entries in the read root and mode 1 those in the write root; an entry in both
// matches either. Any other mode takes everything, counting such an entry once.
bool Matches(const ListedEntry& e, int mode) {
    if (mode == 0) return e.inRead;
    if (mode == 1) return e.inWrite;
    return true;
}

// Hands out the next entry matching `mode`, newest first; empty text at the end.
std::string NextEntry(const std::vector<ListedEntry>& list, size_t& cursor, int mode) {
    while (cursor < list.size()) {
        // The cursor counts entries passed over as well as those returned. With three entries and
        // cursor 0 this reads index 2, and the next step reads index 1.
        const ListedEntry& e = list[list.size() - 1 - cursor++];
        if (Matches(e, mode)) return e.name;
    }
    return {};
}

int CountEntries(const std::vector<ListedEntry>& list, int mode) {
    int count = 0;
    for (const ListedEntry& e : list)
        count += Matches(e, mode) ? 1 : 0;
    return count;
}

Registry<FolderEntries>& RawFolders() {
    static Registry<FolderEntries> folders(64);
    return folders;
}

constexpr const char* kMissingFolder = "Folder %d does not exist";

std::string EntryAt(const std::vector<std::string>& names, int index) {
    return index >= 0 && static_cast<size_t>(index) < names.size() ? names[index] : std::string();
}

} // namespace

// From "media/", the path "gfx" leads to "media/gfx/", "/gfx" to "gfx/", and an empty path or "/"
// to the root. The folder is not checked for existence, and a refused path leaves the current one
// unchanged.
int SetFolder(const std::string& path) {
    std::string current = CurrentFolder();
    if (path.empty()) {
        current.clear();
    } else if (path == "..") {
        // The final "/" has to go first, or the search would find it instead of the parent's:
        // "media/gfx/" becomes "media/gfx" and then "media/". From "media/" no slash is left,
        // which gives the root.
        std::string trimmed = current.empty() ? current : current.substr(0, current.size() - 1);
        size_t slash = trimmed.find_last_of('/');
        current = slash == std::string::npos ? std::string() : trimmed.substr(0, slash + 1);
    } else if (path.find(':') != std::string::npos) {
        ReportError("Invalid path for SetFolder, must be a relative path");
        // Any ".." inside a longer path is refused, even in a name such as "a..b"; going up works
        // only one level at a time with a plain "..".
        return 0;
    } else if (path.find("..") != std::string::npos) {
        ReportError(
            "Invalid path for SetFolder, must not traverse backwards up the directory tree using ../");
        return 0;
    } else {
        std::string folder = WithForwardSlashes(path);
        if (folder[0] == '/') {
            current = folder.substr(1);
        } else {
            current += folder;
        }
        // An empty result must stay empty, because the roots already end in "/".
        if (!current.empty() && current.back() != '/') current += '/';
    }
    SetCurrentFolder(current);
    return 1;
}

std::string GetFolder() {
    return CurrentFolder();
}
std::string GetReadPath() {
    return ReadFolder();
}
std::string GetWritePath() {
    return WriteFolder();
}

std::string GetDocumentsPath() {
    const char* documents = std::getenv("XDG_DOCUMENTS_DIR");
    // The variable is taken without checking that the folder exists, whereas the guess under HOME
    // counts only if it is a real folder.
    if (documents && documents[0] == '/') return documents;
    const char* home = std::getenv("HOME");
    struct stat info;
    if (home && home[0] == '/') {
        std::string path = std::string(home) + "/Documents";
        if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return path;
    }
    return WriteFolder();
}

int MakeFolder(const std::string& name) {
    // MakePath creates only components followed by "/", so one is added to include the last name.
    if (IsRawPath(name)) return MakePath(name.substr(4) + "/") ? 1 : 0;
    if (HasAny(name, {":", "/", "\\", ".."})) {
        ReportError(
            "Invalid folder name for MakeFolder, it must not contain the special characters / : \\ ..");
        return 0;
    }
    // An empty name would give a path ending in "//", which MakePath reports and refuses, so the
    // result is 0.
    int made = MakePath(WriteForm(name) + "/") ? 1 : 0;
    MarkFileListDirty();
    return made;
}

// The result of rmdir is not looked at: a folder that is missing or still has content is left as
// it is, with no report.
void DeleteFolder(const std::string& name) {
    if (IsRawPath(name)) {
        rmdir(name.substr(4).c_str());
    } else if (HasAny(name, {":", "/", "\\", ".."})) {
        ReportError(
            "Invalid folder name for DeleteFolder, it must not contain the special characters / : \\ ..");
        return;
    } else {
        // Only an empty folder is removed.
        rmdir((WriteFolder() + CurrentFolder() + name).c_str());
    }
    MarkFileListDirty();
}

void SetCompanyName(const std::string& name) {
    // The write folder does not change yet. Call this before SetAppName, which rebuilds the
    // folders with the stored name.
    SetCompanyNameRaw(name);
}

void SetAppName(const std::string& name) {
    if (name.empty()) {
        ReportError("Failed to set app name, must have a length greater than 0.");
        return;
    }
    // The order matters. The name must be stored before BuildFolders reads it, and the current
    // folder must be emptied before MakeFolder; otherwise, with "media/" still current, the new
    // folder would be "media/media/".
    SetAppFolderName(name);
    BuildFolders();
    SetFolder("");
    MakeFolder("media");
    SetFolder("media");
}

// Joins two paths with one "/" and resolves ".." by text alone, without touching the disk.
// "raw:/a/b/" and "/../c/" join to "raw:/a/b/../c/"; the prefix "raw:/" and the trailing slash are
// set aside, the parts a, b, .., c shrink to a, c, and the result is "raw:/a/c/".
std::string JoinPaths(const std::string& first, const std::string& second) {
    std::string a = WithForwardSlashes(first);
    std::string b = WithForwardSlashes(second);
    while (!a.empty() && a.back() == '/')
        a.pop_back();
    size_t start = b.find_first_not_of('/');
    b = start == std::string::npos ? std::string() : b.substr(start);
    std::string joined = a.empty() ? b : (b.empty() ? a : a + "/" + b);

    std::string prefix;
    if (joined.rfind("raw:", 0) == 0) {
        prefix = "raw:";
        joined = joined.substr(4);
    }
    bool absolute = !joined.empty() && joined[0] == '/';
    if (absolute) {
        prefix += "/";
        joined = joined.substr(1);
    }
    bool trailingSlash = !joined.empty() && joined.back() == '/';
    if (trailingSlash) joined.pop_back();

    std::vector<std::string> parts;
    size_t begin = 0;
    // The test for an empty text is needed because `begin` 0 would pass the first condition and an
    // empty part would be reported as an error.
    while (begin <= joined.size() && !joined.empty()) {
        size_t end = joined.find('/', begin);
        std::string part = joined.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        if (part.empty()) {
            ReportError(Format("Invalid path \"%s\", folder names must have at least one character",
                               (a + "/" + b).c_str()));
            return {};
        }
        // ".." cancels the name before it. With nothing to cancel, a relative path keeps it
        // ("../x" stays), while an absolute path drops it, since the root has no parent.
        if (part == ".." && !parts.empty() && parts.back() != "..") {
            parts.pop_back();
        } else if (part != ".." || !absolute) {
            parts.push_back(part);
        }
        if (end == std::string::npos) break;
        begin = end + 1;
    }
    std::string result = prefix;
    for (size_t i = 0; i < parts.size(); ++i)
        result += (i ? "/" : "") + parts[i];
    // When all parts cancel out, as in "a/../", adding the slash would turn an empty relative
    // result into the root "/".
    if (trailingSlash && !parts.empty()) result += "/";
    return result;
}

std::string GetFirstFile(int mode) {
    RefreshListing();
    CurrentListing& l = Listing();
    // The mode is remembered because GetNextFile takes none and must continue with the same
    // filter.
    l.fileMode = mode;
    l.fileCursor = 0;
    return NextEntry(l.files, l.fileCursor, mode);
}

std::string GetNextFile() {
    // No refresh happens here, so files created during a walk do not shift the entries under the
    // cursor.
    CurrentListing& l = Listing();
    return NextEntry(l.files, l.fileCursor, l.fileMode);
}

int GetFileCount(int mode) {
    RefreshListing();
    return CountEntries(Listing().files, mode);
}

std::string GetFirstFolder(int mode) {
    RefreshListing();
    CurrentListing& l = Listing();
    // Folders have their own mode and cursor, so a folder walk can run inside a file walk.
    l.folderMode = mode;
    l.folderCursor = 0;
    return NextEntry(l.folders, l.folderCursor, mode);
}

std::string GetNextFolder() {
    CurrentListing& l = Listing();
    return NextEntry(l.folders, l.folderCursor, l.folderMode);
}

int GetFolderCount(int mode) {
    RefreshListing();
    return CountEntries(Listing().folders, mode);
}

uint32_t OpenRawFolder(const std::string& path) {
    // The "raw:" prefix is optional here, but the path must be absolute either way.
    std::string folder = IsRawPath(path) ? path.substr(4) : path;
    if (folder.empty() || folder[0] != '/') {
        ReportError(Format("Failed to open folder \"%s\", it must be an absolute path", path.c_str()));
        return 0;
    }
    return RawFolders().CreateAuto(
        [&](uint32_t) -> std::unique_ptr<FolderEntries> {
            auto entries = std::make_unique<FolderEntries>();
            // The folder is read once, at this point; later changes on disk show up only after
            // opening it again.
            if (ListFolder(folder, *entries)) return entries;
            ReportError(
                Format("Failed to find files in folder \"%s\", the app may not have permission to access it",
                       path.c_str()));
            return nullptr;
        },
        "Failed to open folder, no free IDs found");
}

void CloseRawFolder(uint32_t id) {
    if (RawFolders().Get(id, kMissingFolder)) RawFolders().Delete(id);
}

int GetRawFolderNumFiles(uint32_t id) {
    FolderEntries* e = RawFolders().Get(id, kMissingFolder);
    return e ? static_cast<int>(e->files.size()) : 0;
}

int GetRawFolderNumFolders(uint32_t id) {
    FolderEntries* e = RawFolders().Get(id, kMissingFolder);
    return e ? static_cast<int>(e->folders.size()) : 0;
}

std::string GetRawFolderFileName(uint32_t id, int index) {
    FolderEntries* e = RawFolders().Get(id, kMissingFolder);
    // Indexes start at 0. One out of range gives an empty text, the same as an unknown id.
    return e ? EntryAt(e->files, index) : std::string();
}

std::string GetRawFolderFolderName(uint32_t id, int index) {
    FolderEntries* e = RawFolders().Get(id, kMissingFolder);
    return e ? EntryAt(e->folders, index) : std::string();
}

void DeleteAllRawFolders() {
    RawFolders().DeleteAll();
}

} // namespace orbix
