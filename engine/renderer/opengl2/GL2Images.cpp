/*
 * Creates, updates, reads back and deletes the textures behind RendererImage records, and sets how
 * they are sampled. Methods that touch texture contents or parameters go through
 * BindTextureToStage with stage 0, which compares against the per-stage cache in stageTexture_
 * before calling GL. That cache and activeStage_ mirror GL state, so code that changes bindings
 * directly has to update them as well, as DeleteImage and ClearImageBindings do. The flags stored
 * in a record at creation decide later whether mip levels are rebuilt after an upload and which
 * minification filters fit.
 */
#include <algorithm>

#include "core/ErrorReport.h"
#include "renderer/opengl2/OpenGL2Renderer.h"

namespace orbix {

namespace {

// The sampling bits that are copied from the caller's flags into the image record;
// SetImageSampleSettings clears the same set before storing new ones.
constexpr uint32_t kSamplingFlags =
    kImageMinNearest | kImageMagNearest | kImageWrapURepeat | kImageWrapVRepeat;

// A power of two has a single bit set, so clearing its lowest set bit leaves zero: 256 & 255 is 0,
// while 300 & 299 is 296. Zero would pass that test too, so it is excluded first.
bool IsPowerOfTwo(uint32_t v) {
    return v != 0 && (v & (v - 1)) == 0;
}

} // namespace

void OpenGL2Renderer::ActivateStage(uint32_t stage) {
    if (activeStage_ == static_cast<int>(stage)) return;
    gl_.ActiveTexture(GL_TEXTURE0 + stage);
    activeStage_ = static_cast<int>(stage);
}

int OpenGL2Renderer::BindTextureToStage(GLuint texture, uint32_t stage) {
    if (stage >= kTextureStages) return kRenderNullArgument;
    // Rebinding the texture that the cache already lists for this stage costs no GL call.
    if (stageTexture_[stage] == texture) return 0;
    ActivateStage(stage);
    gl_.BindTexture(GL_TEXTURE_2D, texture);
    stageTexture_[stage] = texture;
    return 0;
}

// Without glGenerateMipmap this does nothing; callers then rely on the GL_GENERATE_MIPMAP texture
// parameter, which makes the driver rebuild the chain when level 0 changes.
void OpenGL2Renderer::GenerateMipmaps() {
    if (hasMipmapGeneration_) gl_.GenerateMipmap(GL_TEXTURE_2D);
}

// Wrap and filter choices come from flags, but whether mip levels exist comes from image.flags, so
// the record must be up to date before this call.
void OpenGL2Renderer::ApplyWrapAndFilters(const RendererImage& image, uint32_t flags) {
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S,
                      (flags & kImageWrapURepeat) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T,
                      (flags & kImageWrapVRepeat) ? GL_REPEAT : GL_CLAMP_TO_EDGE);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                      (flags & kImageMagNearest) ? GL_NEAREST : GL_LINEAR);
    GLint minFilter;
    // A mipmap filter on a texture lacking its full chain makes it incomplete in GL, so those
    // filters are limited to images marked kMipmapped.
    if (image.flags & RendererImage::kMipmapped)
        minFilter = (flags & kImageMinNearest) ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    else
        minFilter = (flags & kImageMinNearest) ? GL_NEAREST : GL_LINEAR;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}

// Values outside the known range are logged; known formats that this renderer lacks return false
// silently.
bool OpenGL2Renderer::IsImageFormatSupported(int format) {
    if (format > kImageDepth32F || format < 0) {
        ORBIX_LOG_ERROR("Image format %d is not recognised", format);
        return false;
    }
    return format == kImageR8 || format == kImageRGBA8 || format == kImageDepth16 || format == kImageDepth24;
}

// The image in `slot`, made with a new texture name when the slot is empty.
RendererImage& OpenGL2Renderer::SlotImage(RendererImage** slot) {
    if (!*slot) {
        *slot = new RendererImage();
        gl_.GenTextures(1, &(*slot)->texture);
    }
    return **slot;
}

// Reuses the texture name when the slot already holds an image, so calling again redefines the
// storage at the new size. Null data is legal for glTexImage2D and leaves the texels undefined.
int OpenGL2Renderer::CreateImage2D(int format, uint32_t width, uint32_t height, const uint8_t* data,
                                   uint32_t flags, RendererImage** slot) {
    if (!slot) return kRenderNullArgument;
    RendererImage& image = SlotImage(slot);
    image.width = width;
    image.height = height;
    // Single-channel data is stored as GL_ALPHA, so shaders find it in the alpha component, and
    // GetImageData uses this format to recognise one byte per pixel. Any other format value
    // becomes RGBA.
    image.format = format != kImageR8 ? GL_RGBA : GL_ALPHA;
    image.type = GL_UNSIGNED_BYTE;
    // Asking for generation implies mipmapped: the record gets both kMipmapped and kGenerates even
    // if the caller left out kImageMipmaps.
    const bool generates = (flags & kImageGenerateMipmaps) != 0;
    image.flags =
        (generates ? (RendererImage::kMipmapped | RendererImage::kGenerates) : (flags & kImageMipmaps)) |
        (flags & kSamplingFlags);

    // The GL_GENERATE_MIPMAP parameter has to be set before the upload, since the driver reacts to
    // the level 0 write; GenerateMipmaps has to run after it, since it reads level 0.
    BindTextureToStage(image.texture, 0);
    if (!hasMipmapGeneration_)
        gl_.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, generates ? GL_TRUE : GL_FALSE);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(image.format), static_cast<GLsizei>(width),
                   static_cast<GLsizei>(height), 0, image.format, image.type, data);
    if (generates) GenerateMipmaps();
    ApplyWrapAndFilters(image, flags);
    return 0;
}

// Data must match the format and type chosen at creation: a 4x4 region takes 16 bytes for a
// GL_ALPHA image and 64 for RGBA. The rectangle is not range-checked here, so the caller must keep
// it inside the level.
int OpenGL2Renderer::UpdateSubImage2D(RendererImage* image, uint32_t mipLevel, uint32_t x, uint32_t y,
                                      uint32_t width, uint32_t height, const uint8_t* data) {
    if (!image || !data) return kRenderNullArgument;
    BindTextureToStage(image->texture, 0);
    if (mipLevel > 0 && !(image->flags & RendererImage::kMipmapped)) {
        ORBIX_LOG_ERROR("Image mipmap level %d does not exist, image has %d mip levels",
                        static_cast<int>(mipLevel), 1);
        return kRenderMipLevelMissing;
    }
    const bool generates = (image->flags & RendererImage::kGenerates) != 0;
    if (!hasMipmapGeneration_)
        gl_.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, generates ? GL_TRUE : GL_FALSE);
    gl_.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(mipLevel), static_cast<GLint>(x),
                      static_cast<GLint>(y), static_cast<GLsizei>(width), static_cast<GLsizei>(height),
                      image->format, image->type, data);
    // Lower levels still hold the old picture after a partial upload, so they are rebuilt each
    // time for generating images.
    if (generates) GenerateMipmaps();
    return 0;
}

// The format argument is ignored: storage is 24-bit depth whatever the caller asks for, and no
// initial data is uploaded.
int OpenGL2Renderer::CreateDepthImage2D(int, uint32_t width, uint32_t height, uint32_t flags,
                                        RendererImage** slot) {
    if (!slot) return kRenderNullArgument;
    RendererImage& image = SlotImage(slot);
    image.width = width;
    image.height = height;
    // Only level 0 is allocated, so mipmap bits are dropped; otherwise a mipmapped minification
    // filter could be chosen for a chain that does not exist.
    image.flags = (flags & ~(kImageMipmaps | kImageGenerateMipmaps | kImageWrapURepeat | kImageWrapVRepeat)) |
                  RendererImage::kDepth;
    image.format = GL_DEPTH_COMPONENT;
    image.type = GL_UNSIGNED_INT;
    BindTextureToStage(image.texture, 0);
    gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, static_cast<GLsizei>(width),
                   static_cast<GLsizei>(height), 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    // With comparison off, a sampler returns the stored depth itself rather than a pass or fail
    // result.
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
    // Passing only the filter bits leaves both wrap bits clear, which selects clamping on both
    // axes.
    ApplyWrapAndFilters(image, flags & (kImageMinNearest | kImageMagNearest));
    return 0;
}

// Frees the record, so the caller's pointer dangles afterwards and must be nulled before its slot
// is handed to a create method, which would otherwise reuse it.
int OpenGL2Renderer::DeleteImage(RendererImage* image, int unbind) {
    if (!image) return kRenderNullArgument;
    // One texture may be bound to several stages, so the loop goes on after a match.
    for (uint32_t stage = 0; stage < kTextureStages; ++stage) {
        if (stageTexture_[stage] != image->texture) continue;
        if (unbind) {
            ActivateStage(stage);
            gl_.BindTexture(GL_TEXTURE_2D, 0);
        }
        // GL unbinds a deleted texture by itself; the cache must not keep its name, which
        // the next new texture may receive.
        stageTexture_[stage] = 0;
    }
    // Textures wrapped by SetImageNativeTexture have ownsTexture false and stay alive for whoever
    // created them.
    if (image->ownsTexture && image->texture) gl_.DeleteTextures(1, &image->texture);
    delete image;
    return 0;
}

// Replaces the sampling and mipmap flags as a whole: a bit missing from flags is switched off, not
// kept.
int OpenGL2Renderer::SetImageSampleSettings(RendererImage* image, uint32_t flags) {
    if (!image) return kRenderNullArgument;
    BindTextureToStage(image->texture, 0);
    image->flags &= ~(RendererImage::kMipmapped | RendererImage::kGenerates | kSamplingFlags);
    image->flags |= flags & kSamplingFlags;
    if (flags & (kImageMipmaps | kImageGenerateMipmaps)) image->flags |= RendererImage::kMipmapped;
    // Mip levels are built at once from the existing level 0 when glGenerateMipmap is present;
    // with the texture parameter they follow from a later upload.
    if (flags & kImageGenerateMipmaps) {
        image->flags |= RendererImage::kGenerates;
        if (hasMipmapGeneration_)
            GenerateMipmaps();
        else
            gl_.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_TRUE);
    } else if (!hasMipmapGeneration_) {
        gl_.TexParameteri(GL_TEXTURE_2D, GL_GENERATE_MIPMAP, GL_FALSE);
    }
    // Runs last because it reads the kMipmapped bit that was just rewritten.
    ApplyWrapAndFilters(*image, flags);
    return 0;
}

// Changes the GL parameter only; the filter bits in image->flags keep their earlier value.
void OpenGL2Renderer::SetImageMagFilter(RendererImage* image, int linear) {
    if (!image) return;
    BindTextureToStage(image->texture, 0);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
}

void OpenGL2Renderer::SetImageMinFilter(RendererImage* image, int linear) {
    if (!image) return;
    BindTextureToStage(image->texture, 0);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint minFilter;
    if (image->flags & RendererImage::kMipmapped)
        minFilter = linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST;
    else
        minFilter = linear ? GL_LINEAR : GL_NEAREST;
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
}

void OpenGL2Renderer::SetImageWrapU(RendererImage* image, int repeat) {
    if (!image) return;
    // Repeat needs a power-of-two size along the wrapped axis, so U tests the width alone and V
    // the height. A refused request leaves the current mode in place.
    if (repeat && !IsPowerOfTwo(image->width)) {
        ReportError("Cannot set image wrap mode to repeat on an image that is not a power of two in size "
                    "when using OpenGL2");
        return;
    }
    BindTextureToStage(image->texture, 0);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

void OpenGL2Renderer::SetImageWrapV(RendererImage* image, int repeat) {
    if (!image) return;
    if (repeat && !IsPowerOfTwo(image->height)) {
        ReportError("Cannot set image wrap mode to repeat on an image that is not a power of two in size "
                    "when using OpenGL2");
        return;
    }
    BindTextureToStage(image->texture, 0);
    gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE);
}

// Reads level 0 back into out. The vector is emptied first, so a missing image gives a return of 0
// and no stale bytes.
uint32_t OpenGL2Renderer::GetImageData(RendererImage** slot, std::vector<uint8_t>& out) {
    out.clear();
    if (!slot || !*slot || !(*slot)->texture) return 0;
    RendererImage& image = **slot;
    BindTextureToStage(image.texture, 0);
    const uint32_t bytesPerPixel = image.format == GL_ALPHA ? 1 : 4;
    // The cast widens the product to size_t before multiplying; a 64x32 RGBA image needs 8192
    // bytes.
    out.resize(static_cast<size_t>(image.width) * image.height * bytesPerPixel);
    gl_.GetTexImage(GL_TEXTURE_2D, 0, bytesPerPixel == 1 ? GL_ALPHA : GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    return static_cast<uint32_t>(out.size());
}

// Goes straight to GL rather than through the cached helpers, so the result holds even when the
// cache no longer matches the real bindings.
void OpenGL2Renderer::ClearImageBindings() {
    for (uint32_t stage = 0; stage < kTextureStages; ++stage) {
        gl_.ActiveTexture(GL_TEXTURE0 + stage);
        gl_.BindTexture(GL_TEXTURE_2D, 0);
        stageTexture_[stage] = 0;
    }
    gl_.ActiveTexture(GL_TEXTURE0);
    // This value differs from stage 0, so even ActivateStage(0) issues its GL call next time.
    activeStage_ = 255;
}

// Wraps a texture created elsewhere. Size and format are taken only when the slot is empty; with
// an existing record just the texture name changes.
int OpenGL2Renderer::SetImageNativeTexture(uint32_t width, uint32_t height, int format, uint32_t textureName,
                                           RendererImage** slot) {
    if (!slot) return kRenderNullArgument;
    if (!*slot) {
        *slot = new RendererImage();
        (*slot)->width = width;
        (*slot)->height = height;
        (*slot)->format = format == 0 ? GL_ALPHA : (format == 1 ? GL_LUMINANCE_ALPHA : GL_RGBA);
        (*slot)->type = GL_UNSIGNED_BYTE;
        (*slot)->flags = 0;
        (*slot)->ownsTexture = false;
    }
    (*slot)->texture = textureName;
    return 0;
}

} // namespace orbix
