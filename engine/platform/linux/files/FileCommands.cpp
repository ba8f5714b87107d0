/*
 * Lets a program use open files through numeric ids instead of objects. One registry holds the
 * File objects: the open commands add an entry, the read, write and position commands look it up
 * and pass the call on, and CloseFile or DeleteAllFiles drops it. A command whose lookup finds no
 * file returns a neutral value or does nothing. GetFileExists and DeleteFile take paths instead of
 * ids and resolve them through the functions of FilePaths.
 */
#include <orbix/Files.h>

#include <unistd.h>

#include <memory>

#include "File.h"
#include "FilePaths.h"
#include "core/Registry.h"
#include "platform/linux/files/OpenFiles.h"

namespace orbix {
namespace {

constexpr const char* kMissingFile = "File %d does not exist";

Registry<File>& Files() {
    static Registry<File> files(512);
    return files;
}

// Builds a file object opened as asked, or null when the open failed (it reported why).
std::unique_ptr<File> OpenedFile(const std::string& path, bool write, bool append) {
    auto file = std::make_unique<File>();
    bool opened = write ? file->OpenToWrite(path, append) : file->OpenToRead(path);
    // A File whose open failed is destroyed here, so the registry is handed either an opened file
    // or null.
    return opened ? std::move(file) : nullptr;
}

File* Lookup(uint32_t id) {
    return Files().Get(id, kMissingFile);
}

} // namespace

uint32_t OpenToRead(const std::string& path) {
    return Files().CreateAuto([&](uint32_t) { return OpenedFile(path, false, false); },
                              "Failed to open file for reading, no free IDs found");
}

void OpenToRead(uint32_t id, const std::string& path) {
    Files().CreateWithId(
        id, [&](uint32_t) { return OpenedFile(path, false, false); },
        "Failed to open file for reading, ID must be greater than 0",
        "Failed to open file for reading, File %d already exists");
}

// Only a positive `append` keeps the old content: 1 appends, while 0 and -1 both start a replacing
// write.
uint32_t OpenToWrite(const std::string& path, int append) {
    return Files().CreateAuto([&](uint32_t) { return OpenedFile(path, true, append > 0); },
                              "Failed to open file for writing, no free IDs found");
}

void OpenToWrite(uint32_t id, const std::string& path, int append) {
    Files().CreateWithId(
        id, [&](uint32_t) { return OpenedFile(path, true, append > 0); },
        "Failed to open file for writing, ID must be greater than 0",
        "Failed to open file for writing, File %d already exists");
}

void CloseFile(uint32_t id) {
    // File closes itself in its destructor, so no separate Close call is needed; for a replacing
    // write, that is when the new content takes the old file's place.
    if (Lookup(id)) Files().Delete(id);
}

int FileIsOpen(uint32_t id) {
    File* f = Lookup(id);
    return f && f->IsOpen() ? 1 : 0;
}

int FileEOF(uint32_t id) {
    File* f = Lookup(id);
    // A missing file counts as being at its end, so a loop that reads until FileEOF stops instead
    // of running forever on a bad id.
    return !f || f->IsEOF() ? 1 : 0;
}

int GetFileSize(uint32_t id) {
    File* f = Lookup(id);
    return f ? f->GetSize() : 0;
}

int GetFilePos(uint32_t id) {
    File* f = Lookup(id);
    return f ? f->GetPos() : 0;
}

void SetFilePos(uint32_t id, int position) {
    if (File* f = Lookup(id)) f->Seek(position);
}

int ReadByte(uint32_t id) {
    File* f = Lookup(id);
    return f ? f->ReadByte() : 0;
}

int ReadInteger(uint32_t id) {
    File* f = Lookup(id);
    return f ? f->ReadInteger() : 0;
}

float ReadFloat(uint32_t id) {
    File* f = Lookup(id);
    return f ? f->ReadFloat() : 0.0f;
}

namespace {

// The length returned by the reader is dropped, so a failed read (-1) and a stored empty string
// both reach the caller as empty text.
std::string ReadText(uint32_t id, int (File::*read)(std::string&)) {
    std::string text;
    if (File* f = Lookup(id)) (f->*read)(text);
    return text;
}

} // namespace

std::string ReadString(uint32_t id) {
    return ReadText(id, &File::ReadString);
}
std::string ReadString2(uint32_t id) {
    return ReadText(id, &File::ReadString2);
}
std::string ReadLine(uint32_t id) {
    return ReadText(id, &File::ReadLine);
}

void WriteByte(uint32_t id, int value) {
    if (File* f = Lookup(id)) f->WriteByte(value);
}

void WriteInteger(uint32_t id, int value) {
    if (File* f = Lookup(id)) f->WriteInteger(value);
}

void WriteFloat(uint32_t id, float value) {
    if (File* f = Lookup(id)) f->WriteFloat(value);
}

void WriteString(uint32_t id, const std::string& text) {
    if (File* f = Lookup(id)) f->WriteString(text);
}

void WriteString2(uint32_t id, const std::string& text) {
    if (File* f = Lookup(id)) f->WriteString2(text);
}

void WriteLine(uint32_t id, const std::string& text) {
    if (File* f = Lookup(id)) f->WriteLine(text);
}

int GetFileExists(const std::string& path) {
    return FindForReading(path).empty() ? 0 : 1;
}

void DeleteFile(const std::string& path) {
    if (!path.empty() && (path.back() == '/' || path.back() == '\\')) {
        ReportError("Invalid path for DeleteFile file, must not end in a forward or backward slash");
        return;
    }
    if (IsRawPath(path)) {
        // The lookup yields only a regular file that can be opened for reading, so a raw path
        // naming a folder never gets as far as unlink.
        std::string raw = FindForReading(path);
        if (!raw.empty()) unlink(raw.c_str());
    } else if (IsRelativeCandidate(path)) {
        // Only the write folder's copy is ever deleted; shipped files stay.
        unlink(WriteForm(path).c_str());
    }
    // Marked even when nothing was removed; the cost is one extra scan at the next listing.
    MarkFileListDirty();
}

void DeleteAllFiles() {
    Files().DeleteAll();
}

} // namespace orbix
