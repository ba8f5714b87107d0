#pragma once
// Numbered-handle file commands over cFile.
#include <cstdint>
#include <string>

namespace orbix {

uint32_t OpenToRead(const std::string& path);
void OpenToRead(uint32_t id, const std::string& path);
uint32_t OpenToWrite(const std::string& path, int append = 0);
void OpenToWrite(uint32_t id, const std::string& path, int append = 0);
void CloseFile(uint32_t id);
int FileIsOpen(uint32_t id);
int FileEOF(uint32_t id);
int GetFileSize(uint32_t id);
int GetFilePos(uint32_t id);
void SetFilePos(uint32_t id, int position);

int ReadByte(uint32_t id);
int ReadInteger(uint32_t id);
float ReadFloat(uint32_t id);
std::string ReadString(uint32_t id);
std::string ReadString2(uint32_t id);
std::string ReadLine(uint32_t id);

void WriteByte(uint32_t id, int value);
void WriteInteger(uint32_t id, int value);
void WriteFloat(uint32_t id, float value);
void WriteString(uint32_t id, const std::string& text);
void WriteString2(uint32_t id, const std::string& text);
void WriteLine(uint32_t id, const std::string& text);

int GetFileExists(const std::string& path);
void DeleteFile(const std::string& path);

}  // namespace orbix
