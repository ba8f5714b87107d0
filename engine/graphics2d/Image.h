#pragma once
// The engine's picture: RGBA pixels handed to the renderer as a texture (a root image), a
// rectangle of a root's texture (a sub-image or font letter), or a texture the renderer
// draws into (a render image). What draws with an image (sprites, texts, the default font
// slots) registers as its user and is told when the image is deleted.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "graphics2d/codecs/PixelBuffer.h"
#include "renderer/RenderTypes.h"
#include "renderer/ShaderConstants.h"

namespace orbix {

class Image;

// Told when an image it holds is deleted, so it can let go of it.
class ImageUser {
  public:
    virtual void OnImageDeleted(Image* image) = 0;

  protected:
    ~ImageUser() = default;
};

enum ImageFlagBits : uint32_t {
    kImgMipmapped = 0x03,
    kImgRenderTarget = 0x04,
    kImgMinNearest = 0x28,
    kImgMagNearest = 0x10,
    kImgWrapU = 0x40,
    kImgWrapV = 0x80,
    kImgSubRect = 0x100,
};

enum ImageFormatKind : int { kImageColour = 0, kImageDepth = 1, kImageOneByte = 2 };

// Settings applied to images created afterwards.
struct ImageDefaults {
    int magFilter = 1, minFilter = 1; // 1 linear
    int wrapU = 0, wrapV = 0;         // 0 clamp
    bool generateMipmaps = false;
};
ImageDefaults& GetImageDefaults();

struct SubImageEntry {
    std::string name;
    float x, y, width, height;
};

class Image {
  public:
    Image();
    ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    // Loads a file (or a built-in image name); an undecodable or missing file yields the
    // missing-image placeholder and still succeeds. False only when nothing could be made.
    bool Load(const std::string& path, bool blackIsTransparent);
    // Decodes PNG, JPEG or GIF bytes; false (after reporting) when they cannot be decoded.
    bool LoadFromMemory(const uint8_t* data, size_t size, const std::string& name, bool blackIsTransparent);
    bool SetPixels(PixelBuffer pixels, int format = kImageColour);
    bool CreateRenderTexture(uint32_t width, uint32_t height, int format, bool mipmap);
    // Makes this image the named rectangle of `parent`.
    bool MakeSubImage(Image* parent, const std::string& name, bool quiet, bool letter = false);
    void ReplaceSubImages(std::vector<SubImageEntry> list) { subImages_ = std::move(list); }
    const std::vector<SubImageEntry>& SubImages() const { return subImages_; }

    // Tables of letter images for bitmap fonts (96 for 32-127, 128 for 128-255), made on first use.
    Image* const* LetterTable();
    Image* const* ExtLetterTable();

    Image* Root() { return parent_ ? parent_->Root() : this; }
    const Image* Root() const { return parent_ ? parent_->Root() : this; }
    bool IsSubImage() const { return parent_ != nullptr; }
    RendererImage* Texture() const { return Root()->texture_; }
    ShaderConstantValue* UVBounds() { return &uvBounds_; }
    uint32_t RootTextureWidth() const { return Root()->textureWidth_; }
    uint32_t RootTextureHeight() const { return Root()->textureHeight_; }

    // Reads the picture's pixels back from the renderer; false when that fails.
    bool GetPixels(PixelBuffer& out) const;
    // Uploads a rectangle of new pixels into the texture (root images only).
    bool UpdateRegion(const PixelBuffer& pixels, uint32_t x, uint32_t y);

    void SetMagFilter(int mode);
    void SetMinFilter(int mode);
    void SetWrapU(int mode);
    void SetWrapV(int mode);

    // While the image is being deleted its users are being told, in no set order: none is
    // added or removed, and none is handed the image again (BeingDeleted).
    void AddUser(ImageUser* user) {
        if (!deleting_) users_.insert(user);
    }
    void RemoveUser(ImageUser* user) {
        if (!deleting_) users_.erase(user);
    }
    bool BeingDeleted() const { return deleting_; }

    // Animation frames (GIF): each frame is the whole canvas, zlib-compressed.
    void AddAnimationFrame(const PixelBuffer& canvas, float delaySeconds);
    int AnimationFrameCount() const { return static_cast<int>(frames_.size()); }
    // Advances to the next frame when its time has come.
    void UpdateAnimation(double now);
    // Resamples every stored frame to the new size, so later frames match resized pixels.
    void ResizeAnimationFrames(uint32_t newWidth, uint32_t newHeight);

    uint32_t id = 0;
    uint32_t creationNumber = 0;
    std::string path;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    uint32_t width = 0, height = 0;
    float loadScale = 1;
    uint32_t flags = 0;
    int format = kImageColour;
    bool hasTransparency = false;
    bool padded = false;
    bool renderTarget = false;
    std::vector<uint8_t> alphaMask;

  private:
    struct AnimationFrame {
        std::vector<uint8_t> compressed;
        uint32_t width, height;
        float delay;
    };
    static AnimationFrame CompressFrame(const PixelBuffer& canvas, float delaySeconds);
    static bool InflateFrame(const AnimationFrame& frame, PixelBuffer& canvas);

    void UpdateUVBounds();
    void ReadSubImageFiles();
    void ApplyRects(const std::vector<struct SubImageRect>& rects, float sx, float sy);
    void ReleaseTexture();
    void BuildLetters(std::vector<Image*>& table, int rows, int firstCode, const char* name);

    Image* parent_ = nullptr;
    bool letter_ = false;
    bool deleting_ = false;
    uint32_t textureWidth_ = 0, textureHeight_ = 0;
    RendererImage* texture_ = nullptr;
    ShaderConstantValue uvBounds_;
    std::vector<SubImageEntry> subImages_;
    std::vector<Image*> children_;
    std::vector<Image*> letters_, extLetters_;
    std::unordered_set<ImageUser*> users_;
    std::vector<AnimationFrame> frames_;
    int currentFrame_ = 0;
    double frameShownAt_ = 0;
    Image* prevAnimated_ = nullptr;
    Image* nextAnimated_ = nullptr;
    friend void UpdateAnimatedImages(double now);
};

// Advances every animated image (once per frame cycle).
void UpdateAnimatedImages(double now);
// The placeholder shown for a missing or undecodable file.
PixelBuffer MissingImagePixels();

} // namespace orbix
