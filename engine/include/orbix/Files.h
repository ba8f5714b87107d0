#pragma once
// Files by ID: open a file to read or to write, read and write bytes, 4-byte little-endian
// integers and floats, and text, then close it. A relative path is looked up first in the
// write folder, then in the read folder (both under the current folder, see Folders.h);
// "raw:" followed by an absolute path names any file. Writes always go to the write folder.
// A command given a file ID that does not exist reports "File N does not exist" and returns 0
// or empty text.
#include <cstdint>
#include <string>

namespace orbix {

// Opens an existing file for reading; returns its ID (from 100001), or 0 after reporting
// a file that cannot be found or opened. An empty path gives 0 without a message.
uint32_t OpenToRead(const std::string& path);
// As above with a chosen ID; ID 0 or one in use is reported and nothing is opened.
void OpenToRead(uint32_t id, const std::string& path);
// Opens a file for writing, creating its folders; returns its ID, or 0 after a report.
// append 0 writes a new file that replaces the old one only when closed complete; append 1
// adds to the end of the existing file.
uint32_t OpenToWrite(const std::string& path, int append = 0);
// As above with a chosen ID; ID 0 or one in use is reported and nothing is opened.
void OpenToWrite(uint32_t id, const std::string& path, int append = 0);
// Closes the file and frees its ID; a failed final write is reported and keeps the old file.
void CloseFile(uint32_t id);
// 1 while the file is open; 0 (with a report) for a missing ID.
int FileIsOpen(uint32_t id);
// 1 once a read has passed the end of the file; also 1 (with a report) for a missing ID.
int FileEOF(uint32_t id);
// Size of the file in bytes.
int GetFileSize(uint32_t id);
// Read or write position in bytes from the start.
int GetFilePos(uint32_t id);
// Moves the read or write position to `position` bytes from the start.
void SetFilePos(uint32_t id, int position);

// Reads one byte (0-255). Reading past the end, or from a file opened for writing (reported),
// gives 0.
int ReadByte(uint32_t id);
// Reads a 4-byte little-endian signed integer; 0 past the end.
int ReadInteger(uint32_t id);
// Reads a 4-byte little-endian float; 0 past the end.
float ReadFloat(uint32_t id);
// Reads text up to a terminating zero byte (or the end of the file).
std::string ReadString(uint32_t id);
// Reads text written by WriteString2: a 4-byte length, then that many bytes (never more than
// the file still holds).
std::string ReadString2(uint32_t id);
// Reads one line, without its CR and LF characters.
std::string ReadLine(uint32_t id);

// Writes the low byte of `value`. Writing to a file opened for reading is reported and does
// nothing.
void WriteByte(uint32_t id, int value);
// Writes a 4-byte little-endian signed integer.
void WriteInteger(uint32_t id, int value);
// Writes a 4-byte little-endian float.
void WriteFloat(uint32_t id, float value);
// Writes the text and a terminating zero byte.
void WriteString(uint32_t id, const std::string& text);
// Writes a 4-byte length, then the text without a terminator.
void WriteString2(uint32_t id, const std::string& text);
// Writes the text and a CR LF line end.
void WriteLine(uint32_t id, const std::string& text);

// Locks a file of the write folder (or a "raw:" file) against other programs that lock it too,
// for a read, a comparison and a replacing write that must not interleave with theirs. The lock
// is held on "<file>.lock" beside it, made when missing and left in place. Waits up to two
// seconds while another program holds it; returns the lock's ID, or 0 after reporting "Failed
// to lock file <path>: <reason>". The lock ends with UnlockFile, the engine's reset, or the
// process, however it ends.
uint32_t LockFile(const std::string& path);
// Releases a lock; an ID that does not exist reports "File lock N does not exist".
void UnlockFile(uint32_t id);

// 1 when the file can be opened for reading from the write folder, the read folder or as a
// "raw:" path; 0 otherwise, without a message.
int GetFileExists(const std::string& path);
// Deletes the write folder's copy of a relative file (files beside the executable stay) or
// a "raw:" file. A path ending in a slash is reported; a missing file is ignored silently.
void DeleteFile(const std::string& path);

} // namespace orbix
