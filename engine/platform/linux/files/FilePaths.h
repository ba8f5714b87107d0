#pragma once
// Path resolution between the read folder (beside the executable) and the per-user write
// folder, the current folder inserted before relative names, and the "raw:" prefix for
// absolute paths. Every file the engine touches is found through these functions.
#include <cstdint>
#include <string>
#include <vector>

namespace orbix {

// Builds the read and write folders from the executable's path (start-up and SetAppName).
void BuildFolders();
// Same, for tests: the executable path and the per-user data root are given.
void BuildFoldersFrom(const std::string& executablePath, const std::string& dataRoot);

const std::string& ReadFolder();
const std::string& WriteFolder();
const std::string& CurrentFolder(); // "media/" at start
void SetCurrentFolder(const std::string& folder);
void SetCompanyNameRaw(const std::string& name); // takes effect at the next BuildFolders
void SetAppFolderName(const std::string& name);  // the application folder SetAppName adds

// Absolute path of a file to read: a "raw:" file, else the write form, else the read form.
// Empty when the file cannot be opened from any of them.
std::string FindForReading(const std::string& path);
// Absolute path a relative name is written to (write folder + current folder + name).
std::string WriteForm(const std::string& path);
// Absolute path a file is written to: the text after "raw:", else the write form.
std::string WriteTarget(const std::string& path);
std::string ReadForm(const std::string& path);

bool IsRawPath(const std::string& path); // starts with "raw:"
bool IsRelativeCandidate(const std::string& path);
// Creates every folder of an absolute path up to its last "/"; reports and returns false on failure.
bool MakePath(const std::string& absolutePath);

// Finds and reads a whole file; false (and no report) when it cannot be found or read.
bool ReadWholeFile(const std::string& path, std::vector<uint8_t>& bytes);

// Set whenever the current folder or its contents may have changed.
void MarkFileListDirty();
bool TakeFileListDirty();

} // namespace orbix
