/*
 * Offers the image functions that callers use by number, turning each ID into an Image through the
 * registry. Creation goes through small builders that return a finished image or null, and the
 * registry then owns the result under its ID. Creating functions come in two forms, one that picks
 * a free ID and returns it and one that takes the caller's ID. Texture settings are refused for
 * sub-images, because the texture belongs to the root, while the default settings take effect when
 * an image's pixels or render texture are next set up.
 */
#include <orbix/Images.h>

#include <algorithm>
#include <memory>

#include "core/ErrorReport.h"
#include "core/MemoryTrim.h"
#include "core/StringFormat.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "graphics2d/ImageTextureSettings.h"

namespace orbix {
namespace {

Image* ImageOrReport(uint32_t id) {
    return Images().Get(id, "Image %u does not exist");
}

// The ID is stored only once loading has succeeded. A missing file still gives an image, the
// placeholder, so it takes up an ID like a real picture; null comes back only when no image could
// be made.
std::unique_ptr<Image> LoadNew(uint32_t id, const std::string& file, int blackIsTransparent) {
    auto image = std::make_unique<Image>();
    if (!image->Load(file, blackIsTransparent > 0)) return nullptr;
    image->id = id;
    return image;
}

// Makes a picture of a single pixel.
std::unique_ptr<Image> ColourNew(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    auto image = std::make_unique<Image>();
    PixelBuffer p;
    p.Allocate(1, 1);
    const uint32_t c[4] = {r, g, b, a};
    // Values above 255 are capped before the cast, which would otherwise wrap 300 round to 44.
    for (int k = 0; k < 4; ++k)
        p.rgba[k] = static_cast<uint8_t>(std::min(c[k], 255u));
    image->path = "";
    if (!image->SetPixels(std::move(p))) return nullptr;
    image->id = id;
    return image;
}

// Null when there is no renderer or the size exceeds the device's maximum, among other failures.
std::unique_ptr<Image> RenderNew(uint32_t id, uint32_t w, uint32_t h, int format, int mipmap) {
    auto image = std::make_unique<Image>();
    if (!image->CreateRenderTexture(w, h, format, mipmap > 0)) return nullptr;
    image->id = id;
    return image;
}

} // namespace

uint32_t LoadImage(const std::string& file, int blackIsTransparent) {
    // The message passed here covers only running out of IDs; problems with the file are reported
    // while it loads.
    return Images().CreateAuto([&](uint32_t id) { return LoadNew(id, file, blackIsTransparent); },
                               "Failed to add image " + file + " - no free image IDs found");
}

void LoadImage(uint32_t id, const std::string& file, int blackIsTransparent) {
    if (id == 0) {
        ReportError("Failed to add image " + file + " - image ID must be greater than 0");
        return;
    }
    // An ID in use keeps its present image, and the report names the file that image came from.
    if (Image* existing = Images().Find(id)) {
        ReportError(Format("Failed to add image %s into image id %u - image already added with %s",
                           file.c_str(), id, existing->path.c_str()));
        return;
    }
    Images().Insert(id, LoadNew(id, file, blackIsTransparent));
}

// Returns 0 on failure, which cannot be mistaken for an image because IDs start at 1.
uint32_t LoadSubImage(uint32_t parentId, const std::string& name) {
    if (parentId == 0) {
        ReportError(Format("Error loading sub image %u - Parent image ID must be greater than 0", parentId));
        return 0;
    }
    Image* parent = Images().Find(parentId);
    if (!parent) {
        ReportError(Format("Failed to load sub image %s from parent image %u - parent image does not exist ",
                           name.c_str(), parentId));
        return 0;
    }
    return Images().CreateAuto(
        [&](uint32_t id) {
            auto image = std::make_unique<Image>();
            // A failed MakeSubImage returns before it touches the parent, so the discarded image
            // leaves no trace there. The empty pointer is spelled out because both returns of the
            // lambda must have the same type.
            if (!image->MakeSubImage(parent, name, false)) return std::unique_ptr<Image>();
            image->id = id;
            return image;
        },
        Format("Failed to load sub image %s from parent image %u - no free ID found", name.c_str(),
               parentId));
}

// Components run from 0 to 255, and larger values count as 255.
uint32_t CreateImageColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return Images().CreateAuto([&](uint32_t id) { return ColourNew(id, r, g, b, a); },
                               "Failed to create color image - no free image IDs found");
}

void CreateImageColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    Images().CreateWithId(
        id, [&](uint32_t i) { return ColourNew(i, r, g, b, a); },
        "Failed to create color image - image ID must be greater than 0",
        "Failed to create color image %u - image already exists");
}

// Format 1 makes a depth texture and other values a colour one; mipmap is on when above 0.
uint32_t CreateRenderImage(uint32_t width, uint32_t height, int format, int mipmap) {
    return Images().CreateAuto([&](uint32_t id) { return RenderNew(id, width, height, format, mipmap); },
                               "Failed to create render image - no free image IDs found");
}

void CreateRenderImage(uint32_t id, uint32_t width, uint32_t height, int format, int mipmap) {
    Images().CreateWithId(
        id, [&](uint32_t i) { return RenderNew(i, width, height, format, mipmap); },
        "Failed to create render image - image ID must be greater than 0",
        "Failed to create render image %u - image already exists");
}

// Sub-images made from this image are deleted with it, and their IDs go too.
void DeleteImage(uint32_t id) {
    Images().Delete(id);
}

void DeleteAllImages() {
    // Children are deleted by their parents, so take roots only on each sweep.
    while (Images().Count() > 0) {
        // Zero can stand for none found because no image has that ID. The victim is only noted
        // inside ForEach and deleted after it, so the registry does not change while it is being
        // walked.
        uint32_t victim = 0;
        Images().ForEach([&](Image& image) {
            if (!victim && !image.IsSubImage()) victim = image.id;
        });
        // If no root is left, a remaining sub-image is taken instead, so that the loop still has
        // something to delete.
        if (!victim)
            Images().ForEach([&](Image& image) {
                if (!victim) victim = image.id;
            });
        // One deletion can remove many entries, as children go with their parent, so the count is
        // read again on each pass.
        Images().Delete(victim);
    }
    NoteBulkRelease();
}

int GetImageExists(uint32_t id) {
    return Images().Exists(id) ? 1 : 0;
}

// Gives 0 for an unknown ID. For a sub-image this is the width of its rectangle, and for a padded
// picture the width without padding.
float GetImageWidth(uint32_t id) {
    Image* image = Images().Find(id);
    return image ? static_cast<float>(image->width) : 0.0f;
}

float GetImageHeight(uint32_t id) {
    Image* image = Images().Find(id);
    return image ? static_cast<float>(image->height) : 0.0f;
}

// For a sub-image this is its name within the parent, not a file. Loaded files give the requested
// name with forward slashes, even when the placeholder is shown.
std::string GetImageFilename(uint32_t id) {
    Image* image = Images().Get(id, "Failed to get file name for image %u - image does not exist ");
    return image ? image->path : "";
}

namespace {
// Texture settings live on the root texture, so a sub-image refuses them.
void ApplyTextureSetting(Image& image, int mode, const char* subImageMessage, void (Image::*set)(int)) {
    // The setter comes in as a member pointer, so the filter and wrap settings share this one
    // check.
    if (image.IsSubImage()) return ReportError(subImageMessage);
    (image.*set)(mode);
}
void SetTextureSetting(uint32_t id, int mode, const char* subImageMessage, void (Image::*set)(int)) {
    if (Image* image = ImageOrReport(id)) ApplyTextureSetting(*image, mode, subImageMessage, set);
}
// Reduces a mode to 0 or 1: -3 becomes 0 and 5 becomes 1. Only the defaults use it; settings for a
// single image pass the mode on unchanged.
int Clamp01(int mode) {
    return mode >= 1 ? 1 : 0;
}
constexpr const char* kMinFilterOnSubImage =
    "Cannot set min filter on a texture derived from an atlas texture.";
constexpr const char* kMagFilterOnSubImage =
    "Cannot set mag filter on a texture derived from an atlas texture.";
} // namespace

// For code that already holds the image; it gives the same refusal as the version that takes an
// ID.
void ApplyMinFilter(Image& image, int mode) {
    ApplyTextureSetting(image, mode, kMinFilterOnSubImage, &Image::SetMinFilter);
}
void ApplyMagFilter(Image& image, int mode) {
    ApplyTextureSetting(image, mode, kMagFilterOnSubImage, &Image::SetMagFilter);
}
void SetImageMinFilter(uint32_t id, int mode) {
    SetTextureSetting(id, mode, kMinFilterOnSubImage, &Image::SetMinFilter);
}
void SetImageMagFilter(uint32_t id, int mode) {
    SetTextureSetting(id, mode, kMagFilterOnSubImage, &Image::SetMagFilter);
}
// Mode 1 sets the wrap flag and other values clear it.
void SetImageWrapU(uint32_t id, int mode) {
    SetTextureSetting(id, mode, "Cannot set UV repeat/clamp mode on a texture derived from an atlas texture.",
                      &Image::SetWrapU);
}
void SetImageWrapV(uint32_t id, int mode) {
    SetTextureSetting(id, mode, "Cannot set UV repeat/clamp mode on a texture derived from an atlas texture.",
                      &Image::SetWrapV);
}
// SetPixels reads this default, so a still image that already exists keeps its filter. Render
// images take only the wrap defaults.
void SetDefaultMinFilter(int mode) {
    GetImageDefaults().minFilter = Clamp01(mode);
}
void SetDefaultMagFilter(int mode) {
    GetImageDefaults().magFilter = Clamp01(mode);
}
void SetDefaultWrapU(int mode) {
    GetImageDefaults().wrapU = Clamp01(mode);
}
void SetDefaultWrapV(int mode) {
    GetImageDefaults().wrapV = Clamp01(mode);
}
// Applies to colour pictures without animation frames; render images go by their own mipmap
// argument.
void SetGenerateMipmaps(int on) {
    GetImageDefaults().generateMipmaps = on > 0;
}
void SetImageSavePixels(int) {
    ReportError("SetImageSavePixels() has been removed from Orbiplex and no longer does anything, it should "
                "be removed "
                "from your code");
}

} // namespace orbix
