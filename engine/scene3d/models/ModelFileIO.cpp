#include "scene3d/models/ModelFileIO.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/linux/files/File.h"
#include "platform/linux/files/FilePaths.h"

namespace orbix {
namespace {

File* FileOf(aiFile* file) {
    return file ? reinterpret_cast<File*>(file->UserData) : nullptr;
}

// Returns whole items, as fread does: the importer compares the result with the count it asked for.
size_t Read(aiFile* file, char* buffer, size_t size, size_t count) {
    File* f = FileOf(file);
    if (!f || size == 0 || count == 0 || count > std::numeric_limits<size_t>::max() / size) return 0;
    size_t wanted = size * count, done = 0;
    while (done < wanted) {
        uint32_t step = static_cast<uint32_t>(std::min<size_t>(wanted - done, 1u << 30));
        uint32_t got = f->ReadData(buffer + done, step);
        if (got == 0xFFFFFFFFu) break;
        done += got;
        if (got < step) break;
    }
    return done / size;
}

size_t Write(aiFile* file, const char* buffer, size_t size, size_t count) {
    File* f = FileOf(file);
    if (!f || size == 0 || count == 0 || count > std::numeric_limits<uint32_t>::max() / size) return 0;
    f->WriteData(buffer, static_cast<uint32_t>(size * count));
    return count;
}

size_t Tell(aiFile* file) {
    File* f = FileOf(file);
    return f ? static_cast<size_t>(f->GetPos()) : 0;
}

size_t Size(aiFile* file) {
    File* f = FileOf(file);
    return f ? static_cast<size_t>(f->GetSize()) : 0;
}

// The offset arrives unsigned; a step back from the current position or the end wraps, so it
// is read back as signed. Targets outside the file are refused rather than clamped.
aiReturn Seek(aiFile* file, size_t offset, aiOrigin origin) {
    File* f = FileOf(file);
    if (!f) return aiReturn_FAILURE;
    int64_t base = 0;
    switch (origin) {
    case aiOrigin_SET:
        base = 0;
        break;
    case aiOrigin_CUR:
        base = f->GetPos();
        break;
    case aiOrigin_END:
        base = f->GetSize();
        break;
    default:
        return aiReturn_FAILURE;
    }
    int64_t target = base + static_cast<int64_t>(offset);
    if (target < 0 || target > f->GetSize()) return aiReturn_FAILURE;
    f->Seek(static_cast<int>(target));
    return aiReturn_SUCCESS;
}

// File has no flush of its own: a written file reaches the disk when it is closed.
void Flush(aiFile*) {}

aiFile* Open(aiFileIO*, const char* name, const char* mode) {
    if (!name) return nullptr;
    const char* m = mode ? mode : "rb";
    auto* f = new File();
    bool opened = false;
    if (std::strchr(m, 'a')) {
        opened = f->OpenToWrite(name, true);
    } else if (std::strchr(m, 'w')) {
        opened = f->OpenToWrite(name, false);
    } else {
        // The importer probes for files that may not exist; only a file that is there is opened.
        opened = !FindForReading(name).empty() && f->OpenToRead(name);
    }
    if (!opened) {
        delete f;
        return nullptr;
    }
    return new aiFile{Read, Write, Tell, Size, Seek, Flush, reinterpret_cast<aiUserData>(f)};
}

void Close(aiFileIO*, aiFile* file) {
    if (!file) return;
    delete FileOf(file);
    delete file;
}

} // namespace

aiFileIO ModelFileIO() {
    return aiFileIO{Open, Close, nullptr};
}

} // namespace orbix
