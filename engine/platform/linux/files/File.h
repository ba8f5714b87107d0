#pragma once
// One open file with the engine's binary value layouts (little-endian integers and floats,
// NUL-terminated, length-prefixed and CR LF strings). A file opened for writing without
// append is written to a temporary file beside it and moved over the old one on Close, so
// a crash while writing never leaves the stored file truncated.
#include <cstdint>
#include <cstdio>
#include <string>

namespace orbix {

class File {
  public:
    enum Mode { kRead = 0, kWrite = 1 };

    File() = default;
    ~File() { Close(); }
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    bool OpenToRead(const std::string& path);
    bool OpenToWrite(const std::string& path, bool append);
    void Close();

    bool IsOpen() const { return stream_ != nullptr; }
    bool IsEOF() const;
    int GetSize() const;
    int GetPos() const;
    void Seek(int position);

    int ReadByte();
    int ReadInteger();
    float ReadFloat();
    // Strings return their length, or -1 (and an empty text) when the file cannot be read.
    int ReadString(std::string& text);
    int ReadString2(std::string& text);
    int ReadLine(std::string& text);
    // Returns the bytes read, or 0xFFFFFFFF when the file cannot be read.
    uint32_t ReadData(void* buffer, uint32_t count);

    void WriteByte(int value);
    void WriteInteger(int value);
    void WriteFloat(float value);
    void WriteString(const std::string& text);
    void WriteString2(const std::string& text);
    void WriteLine(const std::string& text);
    void WriteData(const void* data, uint32_t count);

    const std::string& GetPath() const { return path_; }

  private:
    bool CanRead(const char* notOpenMessage);
    bool CanWrite();
    void ReadRaw(void* value, size_t size);
    int ReadUntil(char terminator, std::string& text);

    FILE* stream_ = nullptr;
    Mode mode_ = kRead;
    std::string path_;
    std::string tempPath_; // non-empty while a replacing write is in progress
};

} // namespace orbix
