// Commands that make a new image from existing pixels: the back buffer, a rectangle of another
// image, or a file drawn at a scale through the GPU.
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "core/StringFormat.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "graphics2d/ImageOperations.h"
#include "graphics2d/ImageRenderCopy.h"
#include "graphics2d/ScaledSubImages.h"
#include "renderer/Renderer.h"
#include <orbix/Images.h>

namespace orbix {
namespace {

// The explicit-ID form shared by the commands whose messages name the existing image's path.
template <class Make>
void CreateAtId(uint32_t id, const std::string& zeroMessage, const std::string& existsPrefix, Make&& make) {
    // Both checks come before make runs, so a refused ID costs no screen read or file load. The
    // result goes straight to Insert, and make may return null when its own work fails.
    if (id == 0) {
        ReportError(zeroMessage);
        return;
    }
    if (Image* existing = Images().Find(id)) {
        ReportError(existsPrefix + existing->path);
        return;
    }
    Images().Insert(id, make(id));
}

// Takes ownership of the pixels and hands them on to the image. A failed SetPixels drops the
// half-built image and gives null, which the callers return unchanged.
std::unique_ptr<Image> ImageFromPixels(uint32_t id, PixelBuffer pixels, const std::string& path) {
    auto image = std::make_unique<Image>();
    image->path = path;
    if (!image->SetPixels(std::move(pixels))) return nullptr;
    image->id = id;
    return image;
}

// The back-buffer rectangle under virtual (x, y, width, height), clipped to the device.
std::unique_ptr<Image> CaptureNew(uint32_t id, float x, float y, float width, float height) {
    Renderer* r = CurrentRenderer();
    const DisplayState& d = Display();
    if (!r || d.virtualWidth <= 0 || d.virtualHeight <= 0) return nullptr;
    // Virtual units become device pixels by scale, then offset. With 1600 used pixels over a
    // virtual width of 100, sx is 16, so x = 10 with an offset of 40 lands on pixel 200.
    const float sx = d.usedWidth / d.virtualWidth, sy = d.usedHeight / d.virtualHeight;
    int left = static_cast<int>(std::lround(x * sx + d.offsetX)),
        top = static_cast<int>(std::lround(y * sy + d.offsetY));
    // The size is rounded apart from the position, so equal widths give equal pixel counts
    // wherever the rectangle starts.
    int right = left + static_cast<int>(std::lround(width * sx)),
        bottom = top + static_cast<int>(std::lround(height * sy));
    // right and bottom were worked out from the unclipped corner, so clipping trims the picture
    // instead of shifting it: left = -20 with 100 pixels gives right = 80, and columns 0 to 79 are
    // read.
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, d.surfaceWidth), bottom = std::min(bottom, d.surfaceHeight);
    PixelBuffer pixels;
    // A rectangle wholly off the surface, or one with a zero or negative size, skips the read and
    // leaves pixels empty, which the check below reports. On a surface 1000 high, top 100 and
    // bottom 300 read 200 rows starting at row 700 from the bottom.
    if (right > left && bottom > top) {
        // The renderer counts rows from the bottom of the surface and hands back the top row first.
        r->ReadScreenPixels(pixels.rgba, left, d.surfaceHeight - bottom, right - left, bottom - top);
        pixels.width = static_cast<uint32_t>(right - left);
        pixels.height = static_cast<uint32_t>(bottom - top);
    }
    // The byte count must match four bytes per pixel exactly, since the later steps index the
    // buffer by width and height.
    if (pixels.Empty() || pixels.rgba.size() != static_cast<size_t>(pixels.width) * pixels.height * 4) {
        ReportError("Failed to get image data");
        return nullptr;
    }
    // Partly transparent pixels still have the clear colour mixed in; it is taken out so the new
    // image can be drawn over another background.
    RemoveClearColour(pixels, d.clearColour);
    return ImageFromPixels(id, std::move(pixels), "GetImage");
}

// Checks the rectangle against the source and copies it; null after reporting.
std::unique_ptr<Image> CopyNew(uint32_t id, Image& source, int x, int y, int width, int height) {
    // CopyRect does no bounds checks, so the rectangle must have passed CopySource first, as both
    // CopyImage forms ensure. The whole source picture is fetched even for a small rectangle.
    PixelBuffer pixels;
    if (!source.GetPixels(pixels)) {
        ReportError("Failed to get source image data");
        return nullptr;
    }
    return ImageFromPixels(id, CopyRect(pixels, x, y, width, height), source.path);
}

// The corner is tested before the size so that each mistake gets its own message. A corner equal
// to the width or height is already outside.
bool CopyRectValid(uint32_t sourceId, const Image& source, int x, int y, int width, int height) {
    if (x < 0 || y < 0 || static_cast<uint32_t>(x) >= source.width ||
        static_cast<uint32_t>(y) >= source.height) {
        ReportError(
            Format("Failed to copy from image %u - x,y values must be within the image bounds", sourceId));
        return false;
    }
    // The sum is made in 64 bits so that a large width cannot wrap round and pass. In a source 100
    // wide, x = 10 accepts width 90 and refuses 91.
    if (width <= 0 || height <= 0 || static_cast<uint64_t>(x) + width > source.width ||
        static_cast<uint64_t>(y) + height > source.height) {
        ReportError(Format(
            "Failed to copy from image %u - width,height values must be within the image bounds", sourceId));
        return false;
    }
    return true;
}

// The source image when it exists and holds the rectangle; null after reporting.
Image* CopySource(uint32_t sourceId, int x, int y, int width, int height) {
    Image* source = Images().Get(sourceId, "Failed to copy from image %u - image does not exist ");
    return source && CopyRectValid(sourceId, *source, x, y, width, height) ? source : nullptr;
}

// Loads the file, draws it into a render image of the scaled size and reads its named
// rectangles again at that scale.
std::unique_ptr<Image> ResizedNew(uint32_t id, const std::string& file, float scaleX, float scaleY) {
    Renderer* r = CurrentRenderer();
    if (!r) return nullptr;
    // The full-size picture lives only for this call; it is the source of the draw and of the
    // size, path and flags copied below.
    Image loaded;
    if (!loaded.Load(file, false)) return nullptr;
    // A side of 300 at scale 0.5 becomes 150. The limit is applied to both sides together, and a
    // maxTextureSize of zero or less is passed as 0, which means no limit.
    uint32_t w = ScaledSide(loaded.width, scaleX), h = ScaledSide(loaded.height, scaleY);
    if (FitWithinMaximum(w, h, static_cast<uint32_t>(std::max(r->maxTextureSize, 0))))
        ReportMessage(
            Format("LoadImageResized final image size is larger than the device can support, it will be "
                   "reduced to %dx%d",
                   w, h));
    auto image = std::make_unique<Image>();
    // The target is made as a render texture because the scaling is done by drawing into it.
    if (!image->CreateRenderTexture(w, h, kImageColour, false)) return nullptr;
    image->path = loaded.path;
    image->hasTransparency = loaded.hasTransparency;
    image->loadScale = loaded.loadScale;
    // Filter and wrap choices made when the file was loaded carry over to the scaled image; its
    // other flag bits are left as CreateRenderTexture set them.
    uint32_t sampling = loaded.flags & (kImgMinNearest | kImgMagNearest | kImgWrapU | kImgWrapV);
    // A power of two shares no bits with the number below it: 256 & 255 is 0, while 300 & 299 is
    // not. Both sides are at least 1 here, so zero never reaches the test.
    const bool powerOfTwo = (w & (w - 1)) == 0 && (h & (h - 1)) == 0;
    // Scaling can turn a power-of-two picture into one that is not, so wrapping is judged again
    // for the new size.
    if (!r->supportsNonPowerOfTwo && !powerOfTwo) sampling &= ~(kImgWrapU | kImgWrapV);
    image->flags = (image->flags & ~(kImgMinNearest | kImgMagNearest | kImgWrapU | kImgWrapV)) | sampling;
    r->SetImageSampleSettings(image->Texture(), image->flags & ~kImgRenderTarget);
    if (!DrawImageInto(loaded, *image)) {
        ReportError(Format("Failed to load resized image %s - it could not be drawn", file.c_str()));
        return nullptr;
    }
    // Rectangles in the files are in the picture's size before any shrinking at load.
    const float sourceW = loaded.width / loaded.loadScale, sourceH = loaded.height / loaded.loadScale;
    // The factors compare the final size with the size on disk. A picture loaded 1024 wide at
    // loadScale 0.5 was 2048 wide, so a 512 wide result scales its rectangles by 0.25. Using w and
    // h after the maximum check keeps the rectangles right when the image was reduced.
    std::vector<SubImageRect> rects;
    if (ReadScaledSubImages(loaded.path, w / sourceW, h / sourceH, rects))
        image->ReplaceSubImages(ClampedSubImageEntries(rects, static_cast<float>(w), static_cast<float>(h)));
    image->id = id;
    return image;
}

} // namespace

uint32_t GetImage(float x, float y, float width, float height) {
    return Images().CreateAuto([&](uint32_t id) { return CaptureNew(id, x, y, width, height); },
                               "Failed to get image - no free image IDs found");
}

void GetImage(uint32_t id, float x, float y, float width, float height) {
    CreateAtId(id, "Failed to get image - image ID must be greater than 0",
               Format("Failed to get image into image id %u - image already added with ", id),
               [&](uint32_t i) { return CaptureNew(i, x, y, width, height); });
}

// The source and rectangle are checked before an ID is sought, and 0 is returned when they fail.
// The lambda uses the source pointer while the new image is being made, so the source must stay in
// the registry until then.
uint32_t CopyImage(uint32_t sourceId, int x, int y, int width, int height) {
    Image* source = CopySource(sourceId, x, y, width, height);
    if (!source) return 0;
    return Images().CreateAuto([&](uint32_t id) { return CopyNew(id, *source, x, y, width, height); },
                               "Failed to copy image - no free image IDs found");
}

void CopyImage(uint32_t newId, uint32_t sourceId, int x, int y, int width, int height) {
    if (newId == 0) {
        CopyImage(sourceId, x, y, width, height);
        return;
    }
    // A bad source or rectangle is reported ahead of a taken newId, and only one error is given
    // per call.
    Image* source = CopySource(sourceId, x, y, width, height);
    if (!source) return;
    if (Images().Exists(newId)) {
        ReportError(Format("Failed to copy to image %u - image already exists", newId));
        return;
    }
    Images().Insert(newId, CopyNew(newId, *source, x, y, width, height));
}

uint32_t LoadImageResized(const std::string& file, float scaleX, float scaleY, int) {
    return Images().CreateAuto([&](uint32_t id) { return ResizedNew(id, file, scaleX, scaleY); },
                               "Failed to load resized image " + file + " - no free ID found");
}

void LoadImageResized(uint32_t id, const std::string& file, float scaleX, float scaleY, int) {
    // The second message is a prefix: CreateAtId adds the path of the image that already holds the
    // ID.
    CreateAtId(id, "Failed to load resized image " + file + " - image ID must be greater than 0",
               Format("Failed to load resized image %s into image id %u - image already loaded with ",
                      file.c_str(), id),
               [&](uint32_t i) { return ResizedNew(i, file, scaleX, scaleY); });
}

} // namespace orbix
