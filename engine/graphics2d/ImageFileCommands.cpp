// Commands that work on image files without making an image: pre-caching scaled copies and
// reading a file's picture size from its header.
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <vector>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "graphics2d/ImageCacher.h"
#include "graphics2d/ImageOperations.h"
#include "graphics2d/codecs/JpegCodec.h"
#include "graphics2d/codecs/PngCodec.h"
#include "platform/linux/files/FilePaths.h"
#include "renderer/Renderer.h"
#include <orbix/Images.h>

namespace orbix {
namespace {

// A folder of that name does not count; only a regular file does.
bool FileExists(const std::string& absolutePath) {
    struct stat info;
    return stat(absolutePath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string LowerExtension(const std::string& path) {
    // Whatever PathWithoutExtension cuts off is the extension, so dots in folder names are
    // ignored: "Pic.PNG" gives "png" and "a.b/pic" gives an empty string.
    std::string ext = path.substr(PathWithoutExtension(path).size());
    if (!ext.empty()) ext.erase(0, 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

// The logical screen size at bytes 6-9 of a GIF, little-endian.
bool ReadGifSize(const std::vector<uint8_t>& bytes, uint32_t& width, uint32_t& height) {
    // Ten bytes are needed to reach the end of the height field.
    if (bytes.size() < 10 || bytes[0] != 'G' || bytes[1] != 'I' || bytes[2] != 'F') return false;
    // The low byte comes first: 0x40 then 0x01 is 64 + 256 = 320.
    width = bytes[6] | bytes[7] << 8;
    height = bytes[8] | bytes[9] << 8;
    return width > 0 && height > 0;
}

} // namespace

void PreCacheImage(const std::string& file, float scaleX, float scaleY) {
    // Written as a negated test so that NaN is refused along with zero and negatives.
    if (!(scaleX > 0) || !(scaleY > 0)) {
        ReportError("Failed to pre-cache image, scale values must be greater than 0");
        return;
    }
    // The scales are part of the name, so each pair has its own file: "pic.png" at 0.5 and 0.5
    // becomes "pic_0.500000_0.500000.png". A later call that finds the file returns without
    // queueing.
    const std::string cached = Format("%s_%.6f_%.6f.png", PathWithoutExtension(file).c_str(), scaleX, scaleY);
    const std::string target = IsRawPath(cached) ? cached.substr(4) : WriteForm(cached);
    if (FileExists(target)) return;
    // Paths are resolved here: the worker must not read the folder settings the main thread changes.
    const std::string source = FindForReading(file);
    if (source.empty()) {
        ReportError(Format("Could not find image: %s", file.c_str()));
        return;
    }
    Renderer* r = CurrentRenderer();
    const uint32_t maximum =
        r && r->maxTextureSize > 0 ? static_cast<uint32_t>(r->maxTextureSize) : kMaxDecodeSide;
    // The "raw:" prefix marks the source as already resolved, and the size limit is read here on
    // the calling thread and travels with the job.
    GetImageCacher().Queue({"raw:" + source, target, scaleX, scaleY, maximum});
}

void WaitForImageCacher() {
    GetImageCacher().WaitUntilIdle();
}

void StopImageCacher() {
    GetImageCacher().Stop();
}

uint32_t GetImageSizeFromFile(const std::string& file) {
    const std::string ext = LowerExtension(file);
    if (ext != "png" && ext != "jpg" && ext != "jpeg" && ext != "gif") {
        ReportError("Unsupported image format, only PNG, JPG, and GIF are allowed");
        return 0;
    }
    std::vector<uint8_t> bytes;
    if (FindForReading(file).empty() || !ReadWholeFile(file, bytes)) {
        ReportError(Format("Could not find image: %s", file.c_str()));
        return 0;
    }
    uint32_t width = 0, height = 0;
    // The reader is chosen by extension, not by content, so a PNG named .jpg goes to the JPEG
    // reader.
    const bool read = ext == "png"   ? ReadPngSize(bytes.data(), bytes.size(), width, height)
                      : ext == "gif" ? ReadGifSize(bytes, width, height)
                                     : ReadJpegSize(bytes.data(), bytes.size(), width, height);
    // Each side has to fit in 16 bits to be packed below.
    if (!read || width > 65535 || height > 65535) {
        ReportError(Format("Failed to load image file: %s", file.c_str()));
        return 0;
    }
    // Width fills the high half and height the low half: 640x480 gives 41943520. Dividing by 65536
    // returns the width and the remainder is the height. The largest pair just fits in 32 bits.
    return width * 65536 + height;
}

} // namespace orbix
