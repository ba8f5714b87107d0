/*
 * Turns the names a program uses into absolute paths and keeps the folders they are built from.
 * BuildFoldersFrom sets the read and write folders from the executable's path, the data root and
 * the company and app names stored beforehand; the lookup functions then combine those folders
 * with the current folder. Reading tries the write folder before the read folder, so a written
 * copy hides a shipped file of the same name. A shared flag records that folder contents may have
 * changed, for whoever caches a listing.
 */
#include "FilePaths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"

namespace orbix {
namespace {

// Paths are built by plain concatenation, so each folder here must end in "/"; only the current
// folder may also be empty.
struct PathState {
    std::string readFolder = "./";
    std::string writeFolder = "./";
    std::string currentFolder = "media/";
    std::string companyName;
    std::string appFolderName; // set by SetAppName
};

// Set from worker threads too (the image cacher writes through File).
std::atomic<bool> fileListDirty{true};

PathState& State() {
    static PathState state;
    return state;
}

bool EndsWithSeparator(const std::string& path) {
    return !path.empty() && (path.back() == '/' || path.back() == '\\');
}

std::string WithForwardSlashes(std::string path) {
    for (char& c : path)
        if (c == '\\') c = '/';
    return path;
}

bool CanOpenForReading(const std::string& absolutePath) {
    struct stat info;
    // Opening a folder with "rb" can succeed on Linux, so the file type is checked before fopen is
    // tried.
    if (stat(absolutePath.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    FILE* f = std::fopen(absolutePath.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

std::string StripRaw(const std::string& path) {
    return IsRawPath(path) ? path.substr(4) : path;
}

bool IsAbsolute(const std::string& path) {
    std::string p = StripRaw(path);
    return !p.empty() && p[0] == '/';
}

// Removes every character of `remove` from `text`.
std::string Without(std::string text, const char* remove) {
    std::string out;
    // strchr also finds the terminating NUL of `remove`, so NUL characters inside the text are
    // dropped too.
    for (char c : text)
        if (!std::strchr(remove, c)) out += c;
    return out;
}

std::string Replaced(std::string text, const char* from, char to) {
    for (char& c : text)
        if (std::strchr(from, c)) c = to;
    return text;
}

// The executable's name made safe as one folder name.
std::string ExecutableFolderName(const std::string& executablePath) {
    // Without a "/", find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole name.
    // For example, "/opt/My Game.x86" becomes "My Game.x86", then "My Game", and finally "MyGame".
    std::string name = executablePath.substr(executablePath.find_last_of('/') + 1);
    size_t dot = name.find_last_of('.');
    // A dot in first position is no extension; cutting there would leave an empty name.
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    name = Without(Replaced(name, "\\/", '_'), "\\/.: \t*");
    if (name.size() > 30) name.resize(30);
    return name;
}

std::string FormWithRoot(const std::string& root, const std::string& path) {
    std::string p = WithForwardSlashes(path);
    // A path that climbs keeps only its file name, so "../../a/b.txt" becomes "b.txt" inside the
    // current folder.
    if (p.find("../") != std::string::npos) p = p.substr(p.find_last_of('/') + 1);
    // A leading "/" means the root itself and skips the current folder: with "media/" current,
    // "/x.png" gives root + "x.png", but "x.png" gives root + "media/x.png".
    if (!p.empty() && p[0] == '/') return root + p.substr(1);
    return root + State().currentFolder + p;
}

std::string ExecutablePath() {
    char buffer[PATH_MAX];
    // readlink does not terminate the text, so the string below is built from the returned length.
    ssize_t length = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (length <= 0) return "./orbix";
    return std::string(buffer, static_cast<size_t>(length));
}

// $XDG_DATA_HOME, else $HOME/.local/share; empty when neither names a usable folder.
std::string UserDataRoot() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute value is accepted, since MakePath refuses a path that does not start with
    // "/".
    if (xdg && xdg[0] == '/') return xdg;
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return std::string(home) + "/.local/share";
    return {};
}

} // namespace

void BuildFolders() {
    BuildFoldersFrom(ExecutablePath(), UserDataRoot());
}

// With the executable "/opt/game/run", the data root "/home/u/data" and the company "Studio", the
// read folder is "/opt/game/" and the write folder "/home/u/data/OrbixApps/Studio/run/", followed
// by the app folder when one is set.
void BuildFoldersFrom(const std::string& executablePath, const std::string& dataRoot) {
    PathState& s = State();
    std::string exe = WithForwardSlashes(executablePath);
    s.readFolder = exe.substr(0, exe.find_last_of('/') + 1);
    if (s.readFolder.empty()) s.readFolder = "./";

    std::string base = dataRoot;
    if (!base.empty() && base.back() == '/') base.pop_back();
    // The read folder loses its final "/" here because "/OrbixApps/" brings its own.
    std::string write =
        (base.empty() ? s.readFolder.substr(0, s.readFolder.size() - 1) : base) + "/OrbixApps/";
    if (!s.companyName.empty()) write += s.companyName + "/";
    write += ExecutableFolderName(exe) + "/";
    if (!s.appFolderName.empty()) write += s.appFolderName + "/";
    // Without a usable per-user folder the read folder is the base; report but keep going.
    if (!MakePath(write)) ReportError(Format("Failed to create write path: %s", write.c_str()));
    s.writeFolder = write;
    // Relative paths of other libraries then start beside the executable, as on the desktop.
    if (chdir(s.readFolder.c_str()) != 0)
        ReportMessage("Could not make the read folder current: " + s.readFolder);
    MarkFileListDirty();
}

const std::string& ReadFolder() {
    return State().readFolder;
}
const std::string& WriteFolder() {
    return State().writeFolder;
}
const std::string& CurrentFolder() {
    return State().currentFolder;
}

// Stored as given: the caller must pass an empty text or one ending in "/", as SetFolder does.
void SetCurrentFolder(const std::string& folder) {
    State().currentFolder = folder;
    MarkFileListDirty();
}

void SetCompanyNameRaw(const std::string& name) {
    // Separators, dots and colons become "_" so the name stays a single folder; spaces are kept,
    // unlike in the app folder name.
    std::string safe = Without(Replaced(name, "/\\.:", '_'), "\t*");
    if (safe.size() > 30) safe.resize(30);
    State().companyName = safe;
}

void SetAppFolderName(const std::string& name) {
    // Slashes turn into "_" before the rest is removed, so "My App/2.0" becomes "MyApp_20".
    State().appFolderName = Without(Replaced(name, "\\/", '_'), "\\/.: \t*");
}

bool IsRawPath(const std::string& path) {
    return path.rfind("raw:", 0) == 0;
}

bool IsRelativeCandidate(const std::string& path) {
    // Backslash forms are refused as well, because FormWithRoot later turns them into forward
    // slashes.
    return !IsRawPath(path) && path.find(':') == std::string::npos && path.find("../") == std::string::npos &&
           path.find("..\\") == std::string::npos && !EndsWithSeparator(path);
}

std::string WriteForm(const std::string& path) {
    return FormWithRoot(State().writeFolder, path);
}
std::string WriteTarget(const std::string& path) {
    return IsRawPath(path) ? path.substr(4) : WriteForm(path);
}
std::string ReadForm(const std::string& path) {
    return FormWithRoot(State().readFolder, path);
}

std::string FindForReading(const std::string& path) {
    if (IsRawPath(path)) {
        std::string absolute = path.substr(4);
        // A raw path must be absolute, so "raw:data.txt" is never found, whatever the working
        // directory.
        bool rawFile = !EndsWithSeparator(path) && IsAbsolute(path) && CanOpenForReading(absolute);
        return rawFile ? absolute : std::string();
    }
    if (!IsRelativeCandidate(path)) return {};
    std::string write = WriteForm(path);
    if (CanOpenForReading(write)) return write;
    std::string read = ReadForm(path);
    if (CanOpenForReading(read)) return read;
    return {};
}

bool MakePath(const std::string& absolutePath) {
    std::string path = WithForwardSlashes(StripRaw(absolutePath));
    if (path.empty() || path[0] != '/') {
        ReportError(Format("Invalid path \"%s\", must be absolute", absolutePath.c_str()));
        return false;
    }
    // Every component that ends in "/" is a folder; the last component (a file name) is not.
    for (size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        // The search starts at index 1 to pass over the root. For "/a//b", the slash at index 3
        // follows another one and is refused, but "/a" has already been created by then.
        if (path[slash - 1] == '/') {
            ReportError(Format("Invalid path \"%s\", folder names must have at least one character",
                               absolutePath.c_str()));
            return false;
        }
        std::string folder = path.substr(0, slash);
        struct stat info;
        if (stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) continue;
        // EEXIST is accepted because another thread or process may create the folder between the
        // stat and this call.
        if (mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST) {
            ReportError(Format("Failed to create path \"%s\", the app may not have permission to create it",
                               absolutePath.c_str()));
            return false;
        }
    }
    return true;
}

bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes) {
    bytes.clear();
    std::string absolute = FindForReading(path);
    if (absolute.empty()) return false;
    FILE* f = std::fopen(absolute.c_str(), "rb");
    if (!f) return false;
    uint8_t chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof(chunk), f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    // fread returns 0 both at the end and on an error, and only ferror tells them apart. After an
    // error `bytes` still holds the part already read, so callers must check the result.
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

void MarkFileListDirty() {
    fileListDirty = true;
}

bool TakeFileListDirty() {
    // Reading and clearing happen in one atomic step, so a mark set by a worker thread is never
    // lost. One caller gets the true, which means a second consumer of the flag would miss
    // changes.
    return fileListDirty.exchange(false);
}

} // namespace orbix
