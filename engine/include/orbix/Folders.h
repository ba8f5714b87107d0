#pragma once
// Folder commands: the current folder, the two roots, folder creation and removal,
// listings of the current folder and of absolute folders, and path joining.
#include <cstdint>
#include <string>

namespace orbix {

int SetFolder(const std::string& path);
std::string GetFolder();
std::string GetReadPath();
std::string GetWritePath();
std::string GetDocumentsPath();
int MakeFolder(const std::string& name);
void DeleteFolder(const std::string& name);
void SetCompanyName(const std::string& name);
void SetAppName(const std::string& name);
std::string JoinPaths(const std::string& first, const std::string& second);

// Listings of the current folder. mode 0: entries in the read folder, 1: in the write
// folder, anything else: all. The Next calls go on with the mode of the last First call.
std::string GetFirstFile(int mode = -1);
std::string GetNextFile();
int GetFileCount(int mode = -1);
std::string GetFirstFolder(int mode = -1);
std::string GetNextFolder();
int GetFolderCount(int mode = -1);

// Listings of an absolute folder, by ID.
uint32_t OpenRawFolder(const std::string& path);
void CloseRawFolder(uint32_t id);
int GetRawFolderNumFiles(uint32_t id);
int GetRawFolderNumFolders(uint32_t id);
std::string GetRawFolderFileName(uint32_t id, int index);
std::string GetRawFolderFolderName(uint32_t id, int index);
void DeleteAllRawFolders();

}  // namespace orbix
