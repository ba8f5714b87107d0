/*
 * Puts a byte buffer on disk under a "raw:" name; the first write also creates the shared folder
 * and switches the error mode.
 */
#include "FuzzFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "core/ErrorReport.h"

namespace orbix::fuzz {
namespace {

struct TemporaryFolder {
    std::filesystem::path path;

    TemporaryFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orbix-fuzz-XXXXXX").string();
        // mkdtemp overwrites the X's in place, so path is taken from pattern only afterwards.
        if (!mkdtemp(pattern.data())) std::abort();
        path = pattern;
        // Every input is bad input by design: reports are only recorded.
        SetErrorMode(kErrorRecordOnly);
    }
    ~TemporaryFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

TemporaryFolder& Folder() {
    static TemporaryFolder folder;
    return folder;
}

} // namespace

std::string WriteFuzzFile(const std::string& name, const uint8_t* data, size_t size) {
    const std::filesystem::path file = Folder().path / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes, so the check below also catches late write errors.
    out.close();
    if (!out) std::abort();
    return "raw:" + file.string();
}

std::string PlainPath(const std::string& rawPath) {
    // Drops the four characters of "raw:", so "raw:/tmp/a" gives "/tmp/a".
    return rawPath.substr(4);
}

} // namespace orbix::fuzz
