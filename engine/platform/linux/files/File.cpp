/*
 * Reads and writes binary values, strings and lines through one C stream. Opening with a non-empty
 * path closes the previous stream and sets mode_, which CanRead and CanWrite check before data
 * moves. A plain write goes to a temporary file beside the target and replaces it only in Close,
 * so new contents appear under the real name once the file is closed. Appending writes to the
 * target directly.
 */
#include "File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "FilePaths.h"
#include "core/ErrorReport.h"

namespace orbix {
namespace {

// Values are stored little-endian; this machine is little-endian, so bytes copy straight.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "file value layouts assume little-endian");

// A rename changes the folder, not the file: the folder is flushed as well, so the replacement
// survives a power cut as the file's bytes do.
void SyncFolderOf(const std::string& path) {
    // The substring keeps the final slash: "/a/b.txt" opens "/a/". Failures are ignored, since the
    // rename has already happened.
    const int folder =
        open(path.substr(0, path.find_last_of('/') + 1).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    fsync(folder);
    ::close(folder);
}

} // namespace

bool File::OpenToRead(const std::string& path) {
    // An empty path returns before Close, so a file that is already open stays open.
    if (path.empty()) return false;
    Close();
    mode_ = kRead;
    std::string resolved = FindForReading(path);
    if (resolved.empty()) {
        ReportError("Could not find file " + path);
        return false;
    }
    stream_ = std::fopen(resolved.c_str(), "rb");
    if (!stream_) {
        ReportError("Failed to open file for reading " + resolved);
        return false;
    }
    path_ = resolved;
    return true;
}

bool File::OpenToWrite(const std::string& path, bool append) {
    if (path.empty()) return false;
    Close();
    mode_ = kWrite;
    std::string resolved = WriteTarget(path);
    if (!MakePath(resolved)) return false;
    if (append) {
        stream_ = std::fopen(resolved.c_str(), "ab");
    } else {
        // The temporary file sits in the target's folder because rename cannot cross file systems.
        // mkstemp fills in the X's in place, so temp then holds the real name.
        std::string temp = resolved + ".tmpXXXXXX";
        int fd = mkstemp(temp.data());
        // mkstemp creates the file readable by its owner alone; this mode is what the finished
        // file keeps.
        if (fd >= 0) fchmod(fd, 0644);
        if (fd >= 0) {
            // On success the stream owns the descriptor and fclose closes it; otherwise it is
            // closed by hand and the stray file removed.
            stream_ = fdopen(fd, "wb");
            if (stream_) {
                // A non-empty tempPath_ tells Close that a rename is due.
                tempPath_ = temp;
            } else {
                ::close(fd);
                unlink(temp.c_str());
            }
        }
    }
    if (!stream_) {
        ReportError("Failed to open file for writing " + path);
        return false;
    }
    path_ = resolved;
    MarkFileListDirty();
    return true;
}

void File::Close() {
    if (!stream_) return;
    if (tempPath_.empty()) {
        std::fclose(stream_);
    } else {
        // Flushed to disk before the rename, so the old file is only ever replaced by a complete
        // one; a write that failed on the way (a full disk) leaves the old file in place.
        int error = 0;
        // Three stages: the C buffer goes to the system, earlier failed writes show in ferror, and
        // fsync waits for the disk. ferror need not leave an errno, hence the EIO fallback.
        if (std::fflush(stream_) != 0 || std::ferror(stream_) || fsync(fileno(stream_)) != 0)
            error = errno ? errno : EIO;
        // The stream is closed even after an error, but the first error is the one kept and
        // reported.
        if (std::fclose(stream_) != 0 && !error) error = errno;
        if (!error && std::rename(tempPath_.c_str(), path_.c_str()) != 0) error = errno;
        if (error) {
            unlink(tempPath_.c_str());
            ReportError("Failed to write file " + path_ + ": " + std::strerror(error));
        } else {
            SyncFolderOf(path_);
        }
        tempPath_.clear();
        MarkFileListDirty();
    }
    stream_ = nullptr;
}

bool File::IsEOF() const {
    // Turns true only after a read has run into the end, not once the last byte has been read.
    return !stream_ || std::feof(stream_);
}

int File::GetSize() const {
    if (!stream_) return 0;
    long position = std::ftell(stream_);
    // Measures by seeking to the end and back. A successful seek clears the end-of-file mark, so
    // IsEOF is false again afterwards.
    std::fseek(stream_, 0, SEEK_END);
    long size = std::ftell(stream_);
    std::fseek(stream_, position, SEEK_SET);
    return static_cast<int>(size);
}

int File::GetPos() const {
    return stream_ ? static_cast<int>(std::ftell(stream_)) : 0;
}

void File::Seek(int position) {
    if (stream_) std::fseek(stream_, position, SEEK_SET);
}

// A null message keeps a closed file silent; reading a file opened for writing is reported either
// way.
bool File::CanRead(const char* notOpenMessage) {
    if (!stream_) {
        if (notOpenMessage) ReportError(notOpenMessage);
        return false;
    }
    if (mode_ == kWrite) {
        ReportError("Cannot read from file opened for writing");
        return false;
    }
    return true;
}

bool File::CanWrite() {
    if (!stream_) return false;
    if (mode_ == kRead) {
        ReportError("Cannot write to file opened for reading");
        return false;
    }
    return true;
}

// A read past the end leaves the missing bytes zero.
void File::ReadRaw(void* value, size_t size) {
    // Cleared first, so a closed file reads as zero too. With only bytes 01 02 left, ReadInteger
    // returns 513.
    std::memset(value, 0, size);
    if (CanRead(nullptr)) std::fread(value, 1, size, stream_);
}

int File::ReadByte() {
    uint8_t value;
    ReadRaw(&value, 1);
    return value;
}

int File::ReadInteger() {
    int32_t value;
    ReadRaw(&value, 4);
    return value;
}

float File::ReadFloat() {
    float value;
    ReadRaw(&value, 4);
    return value;
}

int File::ReadUntil(char terminator, std::string& text) {
    text.clear();
    if (!CanRead("Cannot read from file, file not open")) return -1;
    int c;
    // c is an int so that byte 0xFF differs from EOF, and the terminator is cast to match bytes
    // above 127. The terminator is consumed but not stored.
    while ((c = std::getc(stream_)) != EOF && c != static_cast<unsigned char>(terminator)) {
        text += static_cast<char>(c);
    }
    return static_cast<int>(text.size());
}

int File::ReadString(std::string& text) {
    return ReadUntil('\0', text);
}

int File::ReadLine(std::string& text) {
    if (ReadUntil('\n', text) < 0) return -1;
    // "abc\r\n" arrives as "abc\r" and becomes "abc". A blank line returns 0, just as the end of
    // the file does; IsEOF helps tell them apart.
    size_t first = text.find_first_not_of("\r\n");
    if (first == std::string::npos) {
        text.clear();
    } else {
        text = text.substr(first, text.find_last_not_of("\r\n") - first + 1);
    }
    return static_cast<int>(text.size());
}

int File::ReadString2(std::string& text) {
    text.clear();
    if (!CanRead("Cannot read from file, file not open")) return -1;
    uint32_t length = 0;
    std::fread(&length, 1, 4, stream_);
    // A hostile length never allocates more than the file holds.
    long position = std::ftell(stream_);
    // GetSize restores the position, so the text is still read from just after its length.
    long remaining = GetSize() - position;
    if (remaining < 0) remaining = 0;
    // Compared in 64 bits so that a large remainder is not cut: a length of 1000 with 20 bytes
    // left becomes 20.
    if (length > static_cast<uint64_t>(remaining)) length = static_cast<uint32_t>(remaining);
    text.resize(length);
    size_t got = std::fread(text.data(), 1, length, stream_);
    text.resize(got);
    return static_cast<int>(got);
}

uint32_t File::ReadData(void* buffer, uint32_t count) {
    // 0xFFFFFFFF means not readable; a smaller count than asked for means the data ran out, and
    // the rest of the buffer is left untouched.
    if (!CanRead("File::ReadData() cannot not read from file, file not open")) return 0xFFFFFFFFu;
    return static_cast<uint32_t>(std::fread(buffer, 1, count, stream_));
}

void File::WriteByte(int value) {
    // Only the low 8 bits are kept: 300 is written as 44, -1 as 255.
    uint8_t byte = static_cast<uint8_t>(value);
    WriteData(&byte, 1);
}

void File::WriteInteger(int value) {
    int32_t v = value;
    WriteData(&v, 4);
}

void File::WriteFloat(float value) {
    WriteData(&value, 4);
}

void File::WriteString(const std::string& text) {
    // The extra byte is the closing zero at which ReadString stops, so text containing a zero
    // needs WriteString2 to come back whole.
    WriteData(text.c_str(), static_cast<uint32_t>(text.size() + 1));
}

void File::WriteString2(const std::string& text) {
    // Checked once for both writes, so a length is not attempted without its text.
    if (!CanWrite()) return;
    uint32_t length = static_cast<uint32_t>(text.size());
    std::fwrite(&length, 1, 4, stream_);
    std::fwrite(text.data(), 1, text.size(), stream_);
}

void File::WriteLine(const std::string& text) {
    if (!CanWrite()) return;
    std::fwrite(text.data(), 1, text.size(), stream_);
    std::fwrite("\r\n", 1, 2, stream_);
}

void File::WriteData(const void* data, uint32_t count) {
    // The result is not tested here; for a file being replaced, Close finds a failed write through
    // the stream's error flag and keeps the old file.
    if (CanWrite()) std::fwrite(data, 1, count, stream_);
}

} // namespace orbix
