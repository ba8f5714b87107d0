#pragma once
// Folders: files are read from the read folder (beside the executable) and written to a
// per-user write folder (under $XDG_DATA_HOME or ~/.local/share, then OrbixApps, the company
// name and the executable's name). Relative paths start in the current folder, which is the
// same inside both roots ("media/" at start). Listings of the current folder merge both
// roots; absolute folders anywhere are listed by ID. Folder paths use forward slashes.
#include <cstdint>
#include <string>

namespace orbix {

// Changes the current folder: a path starting with "/" is taken from the roots, any other
// is added to the current folder, ".." goes up one level and empty text returns to the
// roots. Returns 1, or 0 after reporting a path with ':' or another "..".
int SetFolder(const std::string& path);
// The current folder relative to the roots, ending in "/" (empty at the roots).
std::string GetFolder();
// Absolute path of the read folder, ending in "/".
std::string GetReadPath();
// Absolute path of the write folder, ending in "/".
std::string GetWritePath();
// $XDG_DOCUMENTS_DIR, else ~/Documents when it exists, else the write folder.
std::string GetDocumentsPath();
// Creates a folder in the current folder of the write folder, or any absolute "raw:" folder
// with its parents. Returns 1 on success; 0 after reporting a name with / : \ or "..", or
// when the folder cannot be made.
int MakeFolder(const std::string& name);
// Removes an empty folder from the current folder of the write folder, or a "raw:" folder;
// a folder that is not empty or missing stays without a message. Names with / : \ or ".."
// are reported.
void DeleteFolder(const std::string& name);
// Names the company folder of the write folder (at most 30 characters, '/', '\', '.' and ':'
// become '_'); it takes effect when the engine starts or at the next SetAppName.
void SetCompanyName(const std::string& name);
// Adds an application folder to the write folder, rebuilds both roots and makes "media" the
// current folder (creating it in the write folder). Empty text is reported and changes nothing.
void SetAppName(const std::string& name);
// Joins two paths with one "/" and resolves ".." parts (backslashes become "/"; "raw:" and a
// leading "/" are kept). Empty text after reporting an empty folder name such as "a//b".
std::string JoinPaths(const std::string& first, const std::string& second);

// Listings of the current folder. mode 0: entries in the read folder, 1: in the write
// folder, anything else: all. GetFirst starts a listing and returns its first name;
// GetNext returns the following ones with the mode of the last GetFirst call, and empty
// text after the last.
std::string GetFirstFile(int mode = -1);
std::string GetNextFile(); // next file name; empty after the last
// Number of files in the current folder, with the listing modes above.
int GetFileCount(int mode = -1);
// As GetFirstFile and GetNextFile, for the folders in the current folder.
std::string GetFirstFolder(int mode = -1);
std::string GetNextFolder(); // next folder name; empty after the last
// Number of folders in the current folder, with the listing modes above.
int GetFolderCount(int mode = -1);

// Lists an absolute folder (with or without "raw:") once, now; returns its ID (from 100001),
// or 0 after reporting a relative path or a folder that cannot be read. A listing does not
// follow later changes to the folder. Missing IDs report "Folder N does not exist" below.
uint32_t OpenRawFolder(const std::string& path);
// Frees the listing's ID.
void CloseRawFolder(uint32_t id);
// Number of files in the listing.
int GetRawFolderNumFiles(uint32_t id);
// Number of folders in the listing (without "." and "..").
int GetRawFolderNumFolders(uint32_t id);
// Name of file `index` (0-based) in the listing; empty text for an index out of range.
std::string GetRawFolderFileName(uint32_t id, int index);
// Name of folder `index` (0-based) in the listing; empty text for an index out of range.
std::string GetRawFolderFolderName(uint32_t id, int index);
// Frees every raw folder listing.
void DeleteAllRawFolders();

} // namespace orbix
