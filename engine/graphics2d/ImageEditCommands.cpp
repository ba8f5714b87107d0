// Commands that change an existing image's pixels or write them to a file.
#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "graphics2d/ImageOperations.h"
#include "graphics2d/codecs/BoxResample.h"
#include "platform/linux/files/FilePaths.h"
#include "renderer/Renderer.h"
#include <orbix/Images.h>

namespace orbix {
namespace {

// Uploads a rectangle given in the picture's own pixels; a sub-image's picture sits at its
// rectangle inside the root's picture.
bool UpdatePictureRegion(Image& image, const PixelBuffer& region, uint32_t x, uint32_t y) {
    Image* root = image.Root();
    // A root's picture coordinates are already what UpdateRegion takes, so no offset is needed.
    if (root == &image) return image.UpdateRegion(region, x, y);
    const float tw = static_cast<float>(root->RootTextureWidth()),
                th = static_cast<float>(root->RootTextureHeight());
    // Texture coordinates turn back into whole texels, and the root's own start is subtracted
    // because the root counts from its picture's corner. On a texture 1024 wide with root u0 = 0,
    // a sub-image at u0 = 0.25 has offset 256, so x = 10 uploads at 266. Rounding absorbs float
    // error in the stored coordinates.
    const long offX = std::lround(image.u0 * tw) - std::lround(root->u0 * tw);
    const long offY = std::lround(image.v0 * th) - std::lround(root->v0 * th);
    return root->UpdateRegion(region, static_cast<uint32_t>(offX + x), static_cast<uint32_t>(offY + y));
}

// Keeps a root image's alpha mask and transparency flag true to pixels whose alpha changed.
void RefreshAlpha(Image& image, const PixelBuffer& picture) {
    // Sub-images and images of other formats are left alone. The picture passed in must be the
    // image's full picture, since the mask is rebuilt from nothing.
    if (image.IsSubImage() || image.format != kImageColour) return;
    const size_t n = static_cast<size_t>(picture.width) * picture.height;
    // One bit per pixel, with a spare byte covering any remainder: 20 pixels take 3 bytes.
    image.alphaMask.assign(n / 8 + 1, 0);
    image.hasTransparency = false;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t a = picture.rgba[i * 4 + 3];
        // Alpha must exceed 128 to count as solid in the mask, so 128 itself does not. Pixel 10 is
        // bit 2 of byte 1. The transparency flag is stricter, and a single alpha of 254 sets it.
        if (a > 128) image.alphaMask[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
        if (a != 255) image.hasTransparency = true;
    }
}

// Scales a copy, so the image's own list stays intact until ReplaceSubImages swaps it, and the
// entries' other fields pass through unchanged.
std::vector<SubImageEntry> ScaledEntries(const std::vector<SubImageEntry>& entries, float sx, float sy) {
    std::vector<SubImageEntry> out = entries;
    for (SubImageEntry& e : out)
        e.x *= sx, e.y *= sy, e.width *= sx, e.height *= sy;
    return out;
}

} // namespace

void ResizeImage(uint32_t id, int width, int height) {
    Image* image = Images().Get(id, "Failed to resize image %u - image does not exist ");
    if (!image) return;
    if (width <= 0 || height <= 0) {
        ReportError(Format("Failed to resize image %u - width and height values must be greater than 0", id));
        return;
    }
    // A sub-image is a window onto its root's texture and has no pixels of its own to resize.
    if (image->IsSubImage()) return;
    PixelBuffer pixels;
    if (!image->GetPixels(pixels)) {
        ReportError("Failed to get image data");
        return;
    }
    uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    // The texture could not hold more anyway; shrinking first avoids resampling into a huge buffer.
    Renderer* r = CurrentRenderer();
    // The limit keeps the proportions, so asking for 4000x2000 with a maximum of 2048 gives
    // 2048x1024.
    FitWithinMaximum(w, h,
                     r && r->maxTextureSize > 0 ? static_cast<uint32_t>(r->maxTextureSize) : kMaxDecodeSide);
    // The factors and flags are taken before SetPixels, while the image still has its old size and
    // sampling. They use the limited size, not the requested one.
    const float sx = static_cast<float>(w) / image->width, sy = static_cast<float>(h) / image->height;
    const uint32_t sampling = image->flags;
    // A failed upload returns here, before the animation frames and sub-images are touched, so
    // they still fit the old picture.
    if (!image->SetPixels(BoxResample(pixels, w, h))) return;
    image->ResizeAnimationFrames(image->width, image->height);
    // Sub-image rectangles follow the picture: at half width, one at x = 40 moves to 20.
    image->ReplaceSubImages(ScaledEntries(image->SubImages(), sx, sy));
    // New pixels take the default sampling; keep what was set on this image.
    image->SetMinFilter((sampling & kImgMinNearest) ? 0 : 1);
    // For filters a set bit means nearest, which is mode 0; the wrap bits below run the other way,
    // with a set bit giving mode 1.
    image->SetMagFilter((sampling & kImgMagNearest) ? 0 : 1);
    image->SetWrapU((sampling & kImgWrapU) ? 1 : 0);
    image->SetWrapV((sampling & kImgWrapV) ? 1 : 0);
}

void SaveImage(uint32_t id, const std::string& file) {
    if (file.empty()) {
        ReportError("Failed to save image, the string has not been assigned a value");
        return;
    }
    Image* image = Images().Get(id, "Failed to save image %u - image does not exist ");
    if (!image) return;
    // A raw path is used as given once its four-character "raw:" prefix is cut off; other names go
    // through WriteForm.
    const std::string path = IsRawPath(file) ? file.substr(4) : WriteForm(file);
    if (!MakePath(path)) return;
    PixelBuffer pixels;
    if (!image->GetPixels(pixels)) {
        ReportError("Failed to get image data");
        return;
    }
    std::vector<uint8_t> bytes;
    // The encoder is picked from the extension of the name, and nothing is written unless encoding
    // succeeded.
    if (!EncodeForFileName(pixels, file, bytes) || !WriteFileBytes(path, bytes)) {
        ReportError(Format("Failed to save image %u - could not write %s", id, path.c_str()));
        return;
    }
    MarkFileListDirty();
}

void SetImageMask(uint32_t destId, uint32_t sourceId, int destChannel, int sourceChannel, int x, int y) {
    if (destChannel < 1 || destChannel > 4) {
        ReportError(
            Format("Failed to set mask for image %u - destination channel must be between 1 and 4", destId));
        return;
    }
    if (sourceChannel < 1 || sourceChannel > 4) {
        ReportError(
            Format("Failed to set mask for image %u - source channel must be between 1 and 4", destId));
        return;
    }
    Image* dest = Images().Get(destId, "Failed to set mask for image %u - image does not exist ");
    if (!dest) return;
    // Find is used here in place of Get so that the message can name the destination image.
    Image* source = Images().Find(sourceId);
    if (!source) {
        ReportError(Format("Failed to set mask for image %u - source image does not exist ", destId));
        return;
    }
    // Each image is read into its own buffer, so an image can be its own source without the copy
    // reading pixels it has just changed.
    PixelBuffer destPixels, sourcePixels;
    if (!source->GetPixels(sourcePixels)) {
        ReportError("Failed to get source image data");
        return;
    }
    if (!dest->GetPixels(destPixels)) {
        ReportError("Failed to get destination image data");
        return;
    }
    // Channels are 1 to 4 for the caller and byte offsets 0 to 3 inside a pixel. x and y place the
    // source's corner on the destination and may be negative.
    PixelRect overlap = CopyChannel(destPixels, sourcePixels, destChannel - 1, sourceChannel - 1, x, y);
    if (overlap.Empty()) return;
    // Only the overlap has changed, so only that part is uploaded; with no overlap there is
    // nothing to do.
    UpdatePictureRegion(*dest, CopyRect(destPixels, overlap.x, overlap.y, overlap.width, overlap.height),
                        overlap.x, overlap.y);
    // The mask and transparency flag depend on alpha alone, so changes to channels 1 to 3 leave
    // them valid.
    if (destChannel == 4) RefreshAlpha(*dest, destPixels);
}

void SetImageTransparentColor(uint32_t id, int r, int g, int b) {
    Image* image = Images().Get(id, "Failed to set image transparent color%u - image does not exist ");
    if (!image) return;
    PixelBuffer pixels;
    if (!image->GetPixels(pixels)) {
        ReportError("Failed to get image data");
        return;
    }
    // Values out of range are clamped before the cast, so 300 matches as 255 rather than wrapping
    // to 44.
    auto byte = [](int v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); };
    KeyTransparentColour(pixels, byte(r), byte(g), byte(b));
    // Keying rewrites the alpha of the whole picture, so all of it is uploaded and the mask is
    // rebuilt.
    UpdatePictureRegion(*image, pixels, 0, 0);
    RefreshAlpha(*image, pixels);
}

} // namespace orbix
