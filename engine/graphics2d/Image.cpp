/*
 * Turns image files, in-memory bytes and raw pixels into renderer textures, and cuts those
 * textures into named sub-images and font letters. File data runs from Load through
 * LoadFromMemory, which picks a decoder, to SetPixels, which shrinks or pads the picture, derives
 * its flags, alpha mask and UVs, and uploads it; sub-image rectangles are read afterwards because
 * they depend on the final size and scale. Sub-images and letters hold no texture but reach the
 * root's through parent_, and the parent deletes them. Animated GIFs keep compressed frames and
 * sit in a global linked list that UpdateAnimatedImages walks, sending each due frame through
 * SetPixels again.
 */
#include "graphics2d/Image.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "graphics2d/BuiltinImages.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/SubImageFiles.h"
#include "graphics2d/codecs/BoxResample.h"
#include "graphics2d/codecs/GifDecoder.h"
#include "graphics2d/codecs/JpegCodec.h"
#include "graphics2d/codecs/PngCodec.h"
#include "platform/linux/files/FilePaths.h"
#include "renderer/Renderer.h"

namespace orbix {
namespace {

uint32_t g_imageCounter = 0;
// Start of the doubly linked list of animated images, joined through prevAnimated_ and
// nextAnimated_. LoadFromMemory links an image in and the destructor takes it out.
Image* g_animatedHead = nullptr;

// Doubles from 1 until v is reached: 300 gives 512, 256 stays 256, and 0 gives 1.
uint32_t NextPowerOfTwo(uint32_t v) {
    uint32_t p = 1;
    while (p < v)
        p <<= 1;
    return p;
}

// Returns what follows the last dot in lower case, so "Art/Hero.PNG" gives "png"; a path without a
// dot gives an empty string.
std::string LowerExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    if (dot == std::string::npos) return "";
    std::string ext = path.substr(dot + 1);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The cast to unsigned char above is needed because tolower is undefined for negative values,
    // which a plain char can hold for non-ASCII bytes.
    return ext;
}

// Copies the picture into the centre of a larger texture, repeating its edge pixels outward.
PixelBuffer PadToSize(const PixelBuffer& src, uint32_t texW, uint32_t texH, uint32_t offX, uint32_t offY) {
    PixelBuffer out;
    out.Allocate(texW, texH);
    for (uint32_t y = 0; y < src.height; ++y) {
        uint8_t* row = out.Pixel(0, offY + y);
        std::copy_n(src.Pixel(0, y), src.width * 4, row + offX * 4);
        // With a picture 100 wide in a texture 128 wide, offX is 14: columns 0 to 13 repeat column
        // 14, and columns 114 to 127 repeat column 113. Filtering at the picture's border then
        // blends with its own edge colour.
        for (uint32_t x = 0; x < offX; ++x)
            std::copy_n(row + offX * 4, 4, row + x * 4);
        for (uint32_t x = offX + src.width; x < texW; ++x)
            std::copy_n(row + (offX + src.width - 1) * 4, 4, row + x * 4);
    }
    // Whole rows are copied only after the sides were filled, so the corners receive the corner
    // pixels too.
    for (uint32_t y = 0; y < offY; ++y)
        std::copy_n(out.Pixel(0, offY), texW * 4, out.Pixel(0, y));
    for (uint32_t y = offY + src.height; y < texH; ++y)
        std::copy_n(out.Pixel(0, offY + src.height - 1), texW * 4, out.Pixel(0, y));
    return out;
}

// The found flag lets the caller tell a missing file from an empty one, as the text alone cannot.
std::string ReadTextFile(const std::string& name, bool& found) {
    std::vector<uint8_t> bytes;
    found = ReadWholeFile(name, bytes);
    return std::string(bytes.begin(), bytes.end());
}

} // namespace

ImageDefaults& GetImageDefaults() {
    static ImageDefaults defaults;
    return defaults;
}

PixelBuffer MissingImagePixels() {
    // A magenta and black checkerboard: obviously wrong, never mistaken for art.
    PixelBuffer p;
    p.Allocate(64, 64);
    for (uint32_t y = 0; y < 64; ++y)
        for (uint32_t x = 0; x < 64; ++x) {
            // Squares are 8 pixels wide, 8 by 8 of them: pixel (0,0) sums to 0 and is magenta,
            // pixel (8,0) sums to 1 and is black.
            bool on = ((x / 8) + (y / 8)) % 2 == 0;
            uint8_t* px = p.Pixel(x, y);
            px[0] = on ? 255 : 0, px[1] = 0, px[2] = on ? 255 : 0, px[3] = 255;
        }
    return p;
}

Registry<Image>& Images() {
    static Registry<Image> images(1024);
    return images;
}

// The bounds start as size 1,1 and origin 0,0, which matches the default u0, v0, u1 and v1.
Image::Image() : creationNumber(++g_imageCounter) {
    uvBounds_.SetVector4(1, 1, 0, 0);
}

Image::~Image() {
    // Must come first. Child destructors test this flag and then leave children_ alone while it is
    // being looped over, and AddUser and RemoveUser do nothing, so users_ cannot change under the
    // loop that notifies it.
    deleting_ = true;
    // Children with an ID also sit in the image registry, which must forget them first.
    for (Image* child : children_) {
        // release() gives up the registry's ownership, so that the delete below is the only one.
        if (child->id) Images().Remove(child->id).release();
        delete child;
    }
    children_.clear();
    // A sub-image deleted on its own must leave its parent's list, or the parent would delete it a
    // second time. Letters are skipped because they were never put in children_.
    if (parent_ && !letter_ && !parent_->deleting_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    for (ImageUser* user : users_)
        user->OnImageDeleted(this);
    // Slots for characters the font lacks are null, which delete accepts.
    for (Image* l : letters_)
        delete l;
    for (Image* l : extLetters_)
        delete l;
    if (!frames_.empty()) {
        // An image can hold frames without being linked, since AddAnimationFrame does not link.
        // Having no previous image therefore does not prove it is the head, and the head is
        // compared before it is moved on.
        if (prevAnimated_)
            prevAnimated_->nextAnimated_ = nextAnimated_;
        else if (g_animatedHead == this)
            g_animatedHead = nextAnimated_;
        if (nextAnimated_) nextAnimated_->prevAnimated_ = prevAnimated_;
    }
    ReleaseTexture();
}

// Sub-images and letters have a null texture_ of their own, so deleting one leaves the root's
// texture in place.
void Image::ReleaseTexture() {
    if (texture_ && CurrentRenderer()) CurrentRenderer()->DeleteImage(texture_, 1);
    texture_ = nullptr;
}

// Stores the rectangle as size then origin: u from 0.25 to 0.75 gives 0.5 in the first component
// and 0.25 in the third. Call it after changing u0, v0, u1 or v1, because uvBounds_ is a separate
// copy.
void Image::UpdateUVBounds() {
    uvBounds_.SetVector4(u1 - u0, v1 - v0, u0, v0);
}

bool Image::Load(const std::string& requested, bool blackIsTransparent) {
    std::string name = requested;
    std::replace(name.begin(), name.end(), '\\', '/');
    // Built-in names are looked up before the disk, so a file with the same name is not reached.
    // Backslashes are already turned round by now, so both spellings match. A built-in without
    // usable data gets the placeholder.
    if (const BuiltinImage* builtin = FindBuiltinImage(name)) {
        path = name;
        parent_ = nullptr;
        if (builtin->data && LoadFromMemory(builtin->data, builtin->size, name, blackIsTransparent))
            return true;
        return SetPixels(MissingImagePixels());
    }
    path = name;
    parent_ = nullptr;
    std::vector<uint8_t> bytes;
    bool decoded = false;
    if (FindForReading(name).empty() || !ReadWholeFile(name, bytes)) {
        ReportError(Format("Could not find image: %s", name.c_str()));
    } else {
        decoded = LoadFromMemory(bytes.data(), bytes.size(), name, blackIsTransparent);
    }
    // The placeholder returns before the sub-image files are read, so it has no named rectangles.
    // The path keeps the requested name.
    if (!decoded) return SetPixels(MissingImagePixels());
    ReadSubImageFiles();
    return true;
}

// The content is tested as well as the extension, so a GIF or PNG with a misleading name still
// reaches its own decoder; whatever is neither goes to the JPEG decoder. The name serves only for
// this choice and for reports; path is set by the caller.
bool Image::LoadFromMemory(const uint8_t* data, size_t size, const std::string& name,
                           bool blackIsTransparent) {
    PixelBuffer pixels;
    if (LowerExtension(name) == "gif" || IsGifData(data, size)) {
        frames_.clear();
        // The first canvas becomes the picture shown at once, and each canvas, the first included,
        // is also stored compressed for playback.
        DecodeResult r = DecodeGif(data, size, [&](const PixelBuffer& canvas, float delay) {
            if (pixels.Empty()) pixels = canvas;
            AddAnimationFrame(canvas, delay);
        });
        if (!r.ok) {
            frames_.clear();
            ReportError(r.error);
            return false;
        }
        // A GIF with one frame is a still picture: without frames it stays out of the animated
        // list and may have mipmaps.
        if (frames_.size() < 2) frames_.clear();
    } else {
        DecodeResult r = IsPngData(data, size) || LowerExtension(name) == "png"
                             ? DecodePng(data, size, pixels)
                             : DecodeJpeg(data, size, pixels);
        if (!r.ok) {
            // rfind with position 0 tests for a prefix. Errors starting this way are shown in the
            // decoder's own words before the general failure is reported.
            if (r.error.rfind("JPEG Error", 0) == 0 || r.error.rfind("Color type", 0) == 0)
                ReportMessage(r.error);
            ReportError(Format("Failed to load image: %s", name.c_str()));
            return false;
        }
    }
    // Only exact black loses its alpha; a pixel of 1,0,0 keeps it. This runs before SetPixels
    // because the alpha mask and hasTransparency are worked out there from these values.
    if (blackIsTransparent) {
        for (size_t i = 0; i < pixels.rgba.size(); i += 4)
            if (pixels.rgba[i] == 0 && pixels.rgba[i + 1] == 0 && pixels.rgba[i + 2] == 0)
                pixels.rgba[i + 3] = 0;
    }
    // Loading into an image that is already linked must not link it twice. A linked image either
    // has a previous one or is the head, so both are tested.
    if (!frames_.empty() && !prevAnimated_ && g_animatedHead != this) {
        nextAnimated_ = g_animatedHead;
        if (g_animatedHead) g_animatedHead->prevAnimated_ = this;
        g_animatedHead = this;
    }
    if (!SetPixels(std::move(pixels))) return false;
    // A GIF too large for the device was shrunk above; its frames must follow.
    ResizeAnimationFrames(width, height);
    return true;
}

// Empty pixels are refused before any field changes. Otherwise size, flags, UVs and mask are all
// derived afresh on each call, including the calls UpdateAnimation makes for later frames.
bool Image::SetPixels(PixelBuffer pixels, int newFormat) {
    Renderer* r = CurrentRenderer();
    if (pixels.Empty()) return false;
    const ImageDefaults& d = GetImageDefaults();
    format = newFormat;
    padded = false;
    hasTransparency = false;
    flags = 0;
    if (d.minFilter == 0) flags |= kImgMinNearest;
    if (d.magFilter == 0) flags |= kImgMagNearest;
    if (d.wrapU == 1) flags |= kImgWrapU;
    if (d.wrapV == 1) flags |= kImgWrapV;
    if (d.generateMipmaps && frames_.empty() && format != kImageOneByte) flags |= kImgMipmapped;
    loadScale = 1;
    // 16384 stands in when there is no renderer or it states no maximum.
    int maxSize = r && r->maxTextureSize > 0 ? r->maxTextureSize : 16384;
    if (format == kImageColour &&
        (pixels.width > static_cast<uint32_t>(maxSize) || pixels.height > static_cast<uint32_t>(maxSize))) {
        // The longer side sets the factor, so both sides fit and the shape is kept: 4096x1024 with
        // a maximum of 2048 gives 0.5 and 2048x512. The lower bound of 1 matters for thin
        // pictures, where 10000x1 would otherwise round to a height of 0.
        float m = pixels.width < pixels.height ? std::min(1.0f, static_cast<float>(maxSize) / pixels.height)
                                               : std::min(1.0f, static_cast<float>(maxSize) / pixels.width);
        uint32_t nw = std::max(1u, static_cast<uint32_t>(std::lround(pixels.width * m)));
        uint32_t nh = std::max(1u, static_cast<uint32_t>(std::lround(pixels.height * m)));
        ReportMessage(Format("Image %s is too large, resizing to %dx%d", path.c_str(), nw, nh));
        // Taken before pixels is replaced, while the old width is still known. ReadSubImageFiles
        // multiplies the file's rectangles by it so that they follow the shrunken picture.
        loadScale = static_cast<float>(nw) / pixels.width;
        pixels = BoxResample(pixels, nw, nh);
    }
    width = pixels.width;
    height = pixels.height;
    // Depends on flags, so the mipmap bit must be decided first: some renderers accept odd sizes
    // only for textures without mipmaps.
    bool needPot =
        r && (!r->supportsNonPowerOfTwo || ((flags & kImgMipmapped) && !r->supportsNonPowerOfTwoMipmaps));
    uint32_t texW = needPot ? NextPowerOfTwo(width) : width;
    uint32_t texH = needPot ? NextPowerOfTwo(height) : height;
    if (format == kImageColour) {
        // One bit per pixel, rows following each other without gaps: pixel 10 is bit 2 of byte 1.
        // The extra byte holds a remainder, so 10 pixels get 2 bytes. It is built before padding
        // and is therefore indexed by width, not by the texture's width.
        alphaMask.assign(static_cast<size_t>(width) * height / 8 + 1, 0);
        for (size_t i = 0, n = static_cast<size_t>(width) * height; i < n; ++i) {
            uint8_t a = pixels.rgba[i * 4 + 3];
            // The mask counts a pixel as solid from alpha 129 up, while a single alpha below 255
            // is enough to mark the whole image as transparent.
            if (a > 128) alphaMask[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
            if (a != 255) hasTransparency = true;
        }
    } else {
        alphaMask.clear();
        hasTransparency = format == kImageOneByte;
    }
    if (texW != width || texH != height) {
        padded = true;
        // Centres the picture: 100 pixels in 128 give offX 14, u0 14/128 = 0.109375 and u1 100/128
        // + 0.109375 = 0.890625.
        uint32_t offX = (texW - width) / 2, offY = (texH - height) / 2;
        u0 = static_cast<float>(offX) / texW;
        v0 = static_cast<float>(offY) / texH;
        u1 = static_cast<float>(width) / texW + u0;
        v1 = static_cast<float>(height) / texH + v0;
        flags |= kImgSubRect;
        pixels = PadToSize(pixels, texW, texH, offX, offY);
    } else {
        u0 = v0 = 0;
        u1 = v1 = 1;
    }
    UpdateUVBounds();
    textureWidth_ = texW;
    textureHeight_ = texH;
    // Without a renderer the size, mask and UVs are still set and the call succeeds, but no
    // texture exists.
    if (!r) return true;
    int rendererFormat = format == kImageOneByte ? kImageR8 : kImageRGBA8;
    return r->CreateImage2D(rendererFormat, texW, texH, pixels.rgba.data(), flags & ~kImgRenderTarget,
                            &texture_) == 0;
}

// Unlike SetPixels, this needs a renderer and refuses a size above the maximum instead of
// shrinking it.
bool Image::CreateRenderTexture(uint32_t w, uint32_t h, int fmt, bool mipmap) {
    Renderer* r = CurrentRenderer();
    if (!r) return false;
    if (r->maxTextureSize > 0 &&
        (w > static_cast<uint32_t>(r->maxTextureSize) || h > static_cast<uint32_t>(r->maxTextureSize))) {
        ReportError(
            "Failed to create image, width or height is greater than maximum size supported by the device");
        return false;
    }
    const ImageDefaults& d = GetImageDefaults();
    flags = kImgRenderTarget | (d.wrapU ? uint32_t{kImgWrapU} : 0u) | (d.wrapV ? uint32_t{kImgWrapV} : 0u);
    if (mipmap) {
        // w & (w - 1) is zero for a power of two: 256 & 255 is 0, but 300 & 299 is 296. An
        // unsupported size loses only its mipmaps; the texture is still made.
        if (!r->supportsNonPowerOfTwoMipmaps && (w & (w - 1) || h & (h - 1)))
            ReportMessage("Renderer does not support non-power of 2 mipmaps, mipmapping on this image will "
                          "be turned off");
        else
            flags |= kImgMipmapped;
    }
    width = textureWidth_ = w;
    height = textureHeight_ = h;
    renderTarget = true;
    // Format 1 asks for depth; other values give a colour texture.
    format = fmt == 1 ? kImageDepth : kImageColour;
    if (format == kImageDepth) return r->CreateDepthImage2D(kImageDepth24, w, h, flags, &texture_) == 0;
    return r->CreateImage2D(kImageRGBA8, w, h, nullptr, flags, &texture_) == 0;
}

// Scales the rectangles from file pixels to loaded pixels and clips them to the texture, replacing
// the earlier list.
void Image::ApplyRects(const std::vector<SubImageRect>& rects, float sx, float sy) {
    subImages_.clear();
    float tw = static_cast<float>(textureWidth_), th = static_cast<float>(textureHeight_);
    for (const SubImageRect& rc : rects) {
        SubImageEntry e{rc.name, rc.x * sx, rc.y * sy, rc.width * sx, rc.height * sy};
        // The position is clipped first because the size limit depends on it: in a texture 256
        // wide, x 200 with width 100 is cut to width 56. The argument order matters too:
        // std::max(0.0f, x) returns 0 when x is not a number.
        e.x = std::min(tw, std::max(0.0f, e.x));
        e.y = std::min(th, std::max(0.0f, e.y));
        // A negative or unreadable size from a damaged file leaves an empty rectangle.
        e.width = std::max(0.0f, std::min(e.width, tw - e.x));
        e.height = std::max(0.0f, std::min(e.height, th - e.y));
        // Inserting at the front reverses the file's order, and MakeSubImage takes the first
        // match, so the last of several entries with one name wins.
        subImages_.insert(subImages_.begin(), e);
    }
}

// The sub-image text file takes precedence, and the atlas is tried only when that file is absent.
// Having neither is normal and is not reported. Needs path, loadScale and the texture size to be
// set.
void Image::ReadSubImageFiles() {
    bool found = false;
    std::string text = ReadTextFile(SubImageFileFor(path), found);
    if (found) {
        ApplyRects(ParseSubImageText(text, NumberStyle::kDecimalFraction), loadScale, loadScale);
        return;
    }
    std::string atlasName = AtlasFileFor(path);
    text = ReadTextFile(atlasName, found);
    if (!found) return;
    AtlasParse atlas = ParseAtlasText(text, NumberStyle::kDecimalFraction);
    if (atlas.unrecognised) {
        std::string message = Format("Unrecognised .atlas file format: %s", atlasName.c_str());
        ReportMessage(message);
        ReportError(message);
        subImages_.clear();
        return;
    }
    // This is reported, but the rectangles that were parsed are still applied.
    if (atlas.multiplePages)
        ReportError(Format("Orbix does not support multiple textures inside a single .atlas file: %s",
                           atlasName.c_str()));
    ApplyRects(atlas.rects, loadScale, loadScale);
}

bool Image::MakeSubImage(Image* parent, const std::string& name, bool quiet, bool letter) {
    // Named sub-images are taken from root images only, so the parent here owns the texture.
    if (parent->IsSubImage()) {
        if (!quiet) ReportError("Error loading sub image - Cannot load sub images from other sub images ");
        return false;
    }
    auto it = std::find_if(parent->subImages_.begin(), parent->subImages_.end(),
                           [&](const SubImageEntry& e) { return e.name == name; });
    if (it == parent->subImages_.end()) {
        if (!quiet) ReportError("Error loading sub image - Parent image does not contain sub image " + name);
        return false;
    }
    float tw = static_cast<float>(parent->RootTextureWidth()),
          th = static_cast<float>(parent->RootTextureHeight());
    // Rectangles are in picture pixels, and adding the parent's u0 and v0 steps over any padding.
    // In an unpadded texture 256 wide, x 64 and width 32 give u0 0.25 and u1 0.375.
    u0 = it->x / tw + parent->u0;
    v0 = it->y / th + parent->v0;
    u1 = (it->x + it->width) / tw + parent->u0;
    v1 = (it->y + it->height) / th + parent->v0;
    UpdateUVBounds();
    flags |= kImgSubRect;
    parent_ = parent;
    letter_ = letter;
    // The size drops fractions, so a scaled width of 15.7 becomes 15, while the UVs above keep the
    // exact value.
    width = textureWidth_ = static_cast<uint32_t>(it->width);
    height = textureHeight_ = static_cast<uint32_t>(it->height);
    hasTransparency = parent->hasTransparency;
    path = name;
    // Letters stay out of children_ because the letter tables own them; listed in both, they would
    // be deleted twice.
    if (!letter) parent->children_.insert(parent->children_.begin(), this);
    return true;
}

// Fills the table in one of two ways. With named rectangles, each letter is the one named by its
// decimal code, such as "65" for A, and a missing one leaves null. Without them, the picture is
// read as a grid of 16 columns in code order.
void Image::BuildLetters(std::vector<Image*>& table, int rows, int firstCode, const char* name) {
    table.assign(rows * 16, nullptr);
    if (!subImages_.empty()) {
        for (int i = 0; i < rows * 16; ++i) {
            auto* letterImage = new Image();
            if (letterImage->MakeSubImage(this, std::to_string(firstCode + i), true, true))
                table[i] = letterImage;
            else
                delete letterImage;
        }
        return;
    }
    // Whole pixels only: a picture 100 wide gives cells 6 wide and leaves the last 4 columns
    // unused.
    uint32_t cw = width / 16, ch = height / rows;
    float tw = static_cast<float>(RootTextureWidth()), th = static_cast<float>(RootTextureHeight());
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 16; ++c) {
            auto* l = new Image();
            // This image may itself be a sub-image, so the UVs are divided by the root's size and
            // shifted by this image's own u0 and v0.
            l->parent_ = this;
            l->letter_ = true;
            l->u0 = c * cw / tw + u0;
            l->v0 = r * ch / th + v0;
            l->u1 = (c + 1) * cw / tw + u0;
            l->v1 = (r + 1) * ch / th + v0;
            l->UpdateUVBounds();
            l->flags |= kImgSubRect;
            l->width = l->textureWidth_ = cw;
            l->height = l->textureHeight_ = ch;
            l->hasTransparency = hasTransparency;
            l->path = name;
            // With firstCode 32, A is 65 - 32 = 33, which is row 2, column 1.
            table[r * 16 + c] = l;
        }
}

Image* const* Image::LetterTable() {
    // The table is built once and reused, so sub-images replaced later do not change it. The image
    // keeps ownership of the letters.
    if (letters_.empty()) BuildLetters(letters_, 6, 32, "Fixed Width Letter");
    return letters_.data();
}

Image* const* Image::ExtLetterTable() {
    if (extLetters_.empty()) BuildLetters(extLetters_, 8, 128, "Fixed Width LetterExt");
    return extLetters_.data();
}

// Reads back the root's whole texture and copies out this image's rectangle, so it serves
// sub-images and padded pictures alike.
bool Image::GetPixels(PixelBuffer& out) const {
    Renderer* r = CurrentRenderer();
    const Image* root = Root();
    if (!r || !root->texture_) return false;
    std::vector<uint8_t> data;
    RendererImage* slot = root->texture_;
    // Zero means failure here, whereas the create and update calls return zero for success.
    if (r->GetImageData(&slot, data) == 0) return false;
    uint32_t tw = root->textureWidth_, th = root->textureHeight_;
    if (data.size() < static_cast<size_t>(tw) * th * 4) return false;
    // Turns the UV origin back into pixels. Rounding is needed because the float quotient can land
    // just below the whole number, and truncating would then start one pixel early.
    uint32_t x0 = static_cast<uint32_t>(std::lround(u0 * tw)),
             y0 = static_cast<uint32_t>(std::lround(v0 * th));
    if (x0 + width > tw || y0 + height > th) return false;
    out.Allocate(width, height);
    for (uint32_t y = 0; y < height; ++y)
        std::copy_n(&data[(static_cast<size_t>(y0 + y) * tw + x0) * 4], width * 4, out.Pixel(0, y));
    return true;
}

// x and y count from the picture's corner, and the padding offset is added here. Only the texture
// changes; alphaMask and hasTransparency stay as SetPixels left them.
bool Image::UpdateRegion(const PixelBuffer& pixels, uint32_t x, uint32_t y) {
    Renderer* r = CurrentRenderer();
    if (!r || !texture_ || IsSubImage()) return false;
    uint32_t offX = static_cast<uint32_t>(std::lround(u0 * textureWidth_));
    uint32_t offY = static_cast<uint32_t>(std::lround(v0 * textureHeight_));
    return r->UpdateSubImage2D(texture_, 0, offX + x, offY + y, pixels.width, pixels.height,
                               pixels.rgba.data()) == 0;
}

// This and the three setters below record the mode in flags even when there is no texture, and
// tell the renderer only when there is one.
void Image::SetMagFilter(int mode) {
    flags = mode == 0 ? flags | kImgMagNearest : flags & ~kImgMagNearest;
    if (CurrentRenderer() && texture_) CurrentRenderer()->SetImageMagFilter(texture_, mode);
}
void Image::SetMinFilter(int mode) {
    // kImgMinNearest covers two bits, 0x08 and 0x20, which are set and cleared together.
    flags = mode == 0 ? flags | kImgMinNearest : flags & ~kImgMinNearest;
    if (CurrentRenderer() && texture_) CurrentRenderer()->SetImageMinFilter(texture_, mode);
}
void Image::SetWrapU(int mode) {
    flags = mode == 1 ? flags | kImgWrapU : flags & ~kImgWrapU;
    if (CurrentRenderer() && texture_) CurrentRenderer()->SetImageWrapU(texture_, mode);
}
void Image::SetWrapV(int mode) {
    flags = mode == 1 ? flags | kImgWrapV : flags & ~kImgWrapV;
    if (CurrentRenderer() && texture_) CurrentRenderer()->SetImageWrapV(texture_, mode);
}

Image::AnimationFrame Image::CompressFrame(const PixelBuffer& canvas, float delaySeconds) {
    AnimationFrame f{{}, canvas.width, canvas.height, delaySeconds};
    // compressBound gives the largest size the result can need. compress2 then writes the real
    // size into length, and the second resize trims the buffer to it. Level 1 is zlib's fastest.
    uLongf length = compressBound(static_cast<uLong>(canvas.rgba.size()));
    f.compressed.resize(length);
    compress2(f.compressed.data(), &length, canvas.rgba.data(), static_cast<uLong>(canvas.rgba.size()), 1);
    f.compressed.resize(length);
    return f;
}

bool Image::InflateFrame(const AnimationFrame& f, PixelBuffer& canvas) {
    canvas.Allocate(f.width, f.height);
    // length goes in as the room available and comes back as the bytes written. A frame counts as
    // read only if it fills the canvas exactly.
    uLongf length = static_cast<uLongf>(canvas.rgba.size());
    return uncompress(canvas.rgba.data(), &length, f.compressed.data(),
                      static_cast<uLong>(f.compressed.size())) == Z_OK &&
           length == canvas.rgba.size();
}

void Image::AddAnimationFrame(const PixelBuffer& canvas, float delaySeconds) {
    if (frames_.empty()) frames_.reserve(4);
    frames_.push_back(CompressFrame(canvas, delaySeconds));
}

void Image::ResizeAnimationFrames(uint32_t newWidth, uint32_t newHeight) {
    for (AnimationFrame& f : frames_) {
        if (f.width == newWidth && f.height == newHeight) continue;
        PixelBuffer canvas;
        // A frame that cannot be read back would be skipped when shown; it stays as it is.
        if (InflateFrame(f, canvas)) f = CompressFrame(BoxResample(canvas, newWidth, newHeight), f.delay);
    }
}

void Image::UpdateAnimation(double now) {
    if (frames_.size() < 2) return;
    // Zero means the clock has not started: the first call notes the time and leaves the first
    // frame showing.
    if (frameShownAt_ == 0) {
        frameShownAt_ = now;
        return;
    }
    // The second test catches a clock that was set back. Without it, a frame shown at 500 would
    // stay until the time passed 500 again.
    if (!(now > frameShownAt_ + frames_[currentFrame_].delay || now < frameShownAt_ - 0.1)) return;
    currentFrame_ = (currentFrame_ + 1) % static_cast<int>(frames_.size());
    const AnimationFrame& f = frames_[currentFrame_];
    PixelBuffer canvas;
    // A frame of another size, or one that cannot be inflated, is passed over: the previous
    // picture stays for its delay while the index moves on.
    if (f.width == width && f.height == height && InflateFrame(f, canvas)) SetPixels(std::move(canvas));
    // Set to now, not to the time the frame was due, so a long pause moves on by one frame instead
    // of racing through those missed.
    frameShownAt_ = now;
}

void UpdateAnimatedImages(double now) {
    for (Image* image = g_animatedHead; image; image = image->nextAnimated_)
        image->UpdateAnimation(now);
}

} // namespace orbix
