/*
 * Holds the state of one 2D quad and turns it into vertices. The setters keep derived values in
 * step, namely the pivot position, the cached sine and cosine, the bounding radii and the blend
 * state, so that drawing and hit tests only read them. Update moves the frame timer on, and
 * showing a frame may swap the image and refit the size. Images are either owned by the sprite or
 * shared, in which case the sprite registers as a user to hear of their deletion. The count of
 * playing sprites is shared by all of them.
 */
#include "graphics2d/Sprite.h"

#include <algorithm>
#include <cmath>

#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "core/StringFormat.h"
#include "graphics2d/Image.h"
#include "graphics2d/SpriteDrawEntry.h"
#include "graphics2d/SpriteDrawing.h"
#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"
#include "renderer/ShaderRegistry.h"
#include "renderer/TransparencyState.h"
#include <orbix/Shaders.h>

namespace orbix {
namespace {

uint32_t g_spriteCounter = 0;
// Sizes are held at or above this, since scale and offset ratios divide by them.
constexpr float kMinSize = 0.00001f;
constexpr float kTwoPi = 6.2831853f;

// A factor of zero or less reads as 1, because the geometry divides by it.
float PixelAspect() {
    float p = Display().pixelAspectFactor;
    return p > 0 ? p : 1.0f;
}

} // namespace

Sprite::Sprite() : creationNumber(++g_spriteCounter) {
    state_.bits = 0x61600;
    // With no image this gives width 10 and height 10 times the pixel aspect. The position must
    // come second, as SetPosition adds the offset that SetSize has just worked out.
    SetSize(-1, -1);
    SetPosition(0, 0);
}

Sprite::Sprite(Image* sharedImage) : Sprite() {
    if (sharedImage) {
        SetImage(sharedImage);
        SetSize(-1, -1);
        SetPosition(0, 0);
    }
}

uint32_t& PlayingSpriteCount() {
    static uint32_t count = 0;
    return count;
}

void Sprite::SetPlaying(bool on) {
    // The count moves only when the flag really changes, so stopping a stopped sprite cannot take
    // it below zero.
    if (on != HasFlag(kSprPlaying)) on ? ++PlayingSpriteCount() : --PlayingSpriteCount();
    SetFlag(kSprPlaying, on);
}

Sprite::~Sprite() {
    // Takes a sprite that is deleted while playing out of the shared count.
    SetPlaying(false);
    for (const Frame& f : frames_)
        if (f.image) f.image->RemoveUser(this);
    for (int s = 1; s <= highestStage_; ++s)
        if (stages_[s]) stages_[s]->RemoveUser(this);
    if (ownsImage_)
        delete image_;
    else if (image_)
        image_->RemoveUser(this);
}

uint32_t Sprite::ImageID() const {
    return image_ && !ownsImage_ ? image_->id : 0;
}

void Sprite::Register(Image* image) {
    if (image && HasFlag(kSprTrackImages)) image->AddUser(this);
}

// Callers must first take the image out of the field or list it is leaving, because StillUses
// searches them all. An image that is both a frame and the main image thus stays registered until
// its last use goes.
void Sprite::Unregister(Image* image) {
    if (image && !StillUses(image)) image->RemoveUser(this);
}

bool Sprite::StillUses(const Image* image) const {
    if (image == image_) return true;
    for (const Frame& f : frames_)
        if (f.image == image) return true;
    for (int s = 1; s <= highestStage_; ++s)
        if (stages_[s] == image) return true;
    return false;
}

bool Sprite::LoadOwnImage(const std::string& path) {
    auto* image = new Image();
    if (!image->Load(path, false)) {
        delete image;
        return false;
    }
    SetImage(image);
    // Set only after SetImage: SwapImage deletes the outgoing image when this is true, and that
    // image may be a shared one. SetImage also registered the sprite as a user, which is undone
    // below because the sprite now deletes the image itself.
    ownsImage_ = true;
    flags_ &= ~kSprSharedImage;
    image->RemoveUser(this);
    SetSize(-1, -1);
    SetPosition(0, 0);
    return true;
}

std::unique_ptr<Sprite> Sprite::Clone() const {
    auto copy = std::make_unique<Sprite>();
    uint32_t number = copy->creationNumber;
    copy->state_ = state_;
    copy->stages_ = stages_;
    copy->highestStage_ = highestStage_;
    copy->x_ = x_, copy->y_ = y_, copy->z_ = z_, copy->depth_ = depth_;
    copy->width_ = width_, copy->height_ = height_, copy->offsetX_ = offsetX_, copy->offsetY_ = offsetY_;
    copy->angle_ = angle_, copy->cos_ = cos_, copy->sin_ = sin_;
    copy->unscaledWidth_ = unscaledWidth_, copy->unscaledHeight_ = unscaledHeight_;
    // The playing bit is masked out so that SetPlaying sees a change and counts the clone. Copied
    // as it stands, it would leave the count one short.
    copy->flags_ = (flags_ | kSprColourChanged) & ~kSprPlaying;
    copy->SetPlaying(HasFlag(kSprPlaying));
    copy->radius_ = radius_, copy->hitRadius_ = hitRadius_;
    std::copy_n(colour_, 4, copy->colour_);
    std::copy_n(scissor_, 4, copy->scissor_);
    copy->uvBorder_ = uvBorder_;
    std::copy_n(uvOffset_, 2, copy->uvOffset_);
    std::copy_n(uvScale_, 2, copy->uvScale_);
    copy->customUVOn_ = customUVOn_;
    std::copy_n(customUV_, 8, copy->customUV_);
    copy->userShaderId_ = userShaderId_;
    // Has to agree with the copied state_, since ApplyTransparency does nothing when the mode is
    // already the stored one.
    copy->transparency_ = transparency_;
    copy->blendSource_ = blendSource_, copy->blendDest_ = blendDest_;
    copy->frames_ = frames_;
    copy->frameWidth_ = frameWidth_, copy->frameHeight_ = frameHeight_;
    copy->currentFrame_ = currentFrame_, copy->startFrame_ = startFrame_, copy->endFrame_ = endFrame_;
    copy->frameTimer_ = frameTimer_, copy->frameDuration_ = frameDuration_;
    copy->creationNumber = number;
    if (ownsImage_ && image_) {
        static bool warned = false;
        if (!warned) {
            ReportMessage(
                "Warning, cloning a sprite created with LoadSprite will load the image multiple times, use "
                "LoadImage and CreateSprite instead for better performance");
            warned = true;
        }
        // Two sprites cannot both delete one Image, so the clone of an owner loads its own from
        // the same path.
        auto* image = new Image();
        image->Load(image_->path, false);
        copy->image_ = image;
        copy->ownsImage_ = true;
        copy->stages_[0] = image;
    } else {
        copy->image_ = image_;
        copy->Register(image_);
    }
    for (const Frame& f : copy->frames_)
        copy->Register(f.image);
    for (int s = 1; s <= highestStage_; ++s)
        copy->Register(stages_[s]);
    return copy;
}

// A negative side is worked out from the other by the aspect of the frame or image, and two
// negatives take the base size. With a 200 by 100 image and pixel aspect 1, (50, -1) gives 50 by
// 25 and (-1, -1) gives 200 by 100. The auto flags remember which sides were derived, for
// ResizeForFrames.
void Sprite::SetSize(float w, float h) {
    flags_ &= ~(kSprAutoWidth | kSprAutoHeight);
    float baseW = 10, baseH = 10;
    if (!frames_.empty())
        baseW = static_cast<float>(frameWidth_), baseH = static_cast<float>(frameHeight_);
    else if (image_)
        baseW = static_cast<float>(image_->width), baseH = static_cast<float>(image_->height);
    float aspect = image_ && baseH > 0 ? baseW / baseH : 1.0f;
    float p = PixelAspect();
    // Read before the offsets change, because the top-left corner is derived from them.
    float left = GetX(), top = GetY();
    if (w < 0 && h < 0) {
        w = baseW;
        h = -1;
        flags_ |= kSprAutoWidth | kSprAutoHeight;
    }
    if (h < 0) {
        w = std::max(kMinSize, w);
        h = p * w / aspect;
        flags_ |= kSprAutoHeight;
    } else if (w < 0) {
        h = std::max(kMinSize, h);
        w = h * aspect / p;
        flags_ |= kSprAutoWidth;
    }
    float oldW = width_, oldH = height_;
    // Setting both widths alike brings the scale back to 1; a caller that wants to keep a scale
    // must save it first.
    width_ = unscaledWidth_ = std::max(kMinSize, w);
    height_ = unscaledHeight_ = std::max(kMinSize, h);
    // A pivot set by the user keeps its relative place: offset 10 in a width of 40 becomes 20 at
    // width 80. Otherwise the pivot returns to the centre.
    if (HasFlag(kSprUserOffset)) {
        offsetX_ *= width_ / oldW;
        offsetY_ *= height_ / oldH;
    } else {
        offsetX_ = width_ / 2;
        offsetY_ = height_ / 2;
    }
    if (HasFlag(kSprByTopLeft)) x_ = left + offsetX_, y_ = top + offsetY_;
    RecomputeRadius();
}

void Sprite::SetScale(float sx, float sy, bool keepPivot) {
    float left = GetX(), top = GetY();
    // Scales the unscaled size, not the current one, so calls do not compound: width 100 scaled by
    // 2 and then by 3 ends at 300, not 600. The offsets follow by the ratio of new to old size.
    float newW = std::max(kMinSize, sx) * unscaledWidth_, newH = std::max(kMinSize, sy) * unscaledHeight_;
    offsetX_ *= newW / width_;
    offsetY_ *= newH / height_;
    width_ = newW;
    height_ = newH;
    if (!keepPivot) x_ = left + offsetX_, y_ = top + offsetY_;
    RecomputeRadius();
}

void Sprite::SetOffset(float x, float y) {
    float left = GetX(), top = GetY();
    offsetX_ = x;
    offsetY_ = y;
    // Makes later SetSize calls scale this pivot instead of centring it again.
    flags_ |= kSprUserOffset;
    if (HasFlag(kSprByTopLeft)) x_ = left + offsetX_, y_ = top + offsetY_;
    RecomputeRadius();
}

void Sprite::SetAngleRad(float radians) {
    // fmod keeps the sign of its input, so a negative angle needs one more turn: -1.57 becomes
    // about 4.71. The stored angle thus stays within a single turn from 0.
    float a = std::fmod(radians, kTwoPi);
    if (a < 0) a += kTwoPi;
    angle_ = a;
    cos_ = std::cos(a);
    sin_ = std::sin(a);
}

void Sprite::SetDepth(int depth) {
    // Depth 10 gives z 0.001, the value a new sprite starts with, so setting it there returns
    // early.
    float z = depth / 10000.0f;
    if (z == z_) return;
    z_ = z;
    depth_ = depth;
    if (managerEntry) RaiseDepthBound(*managerEntry->depthBound, depth);
}

void Sprite::SetColour(float r, float g, float b, float a) {
    colour_[0] = r, colour_[1] = g, colour_[2] = b, colour_[3] = a;
    flags_ |= kSprColourChanged;
    ReevaluateTransparency();
}

void Sprite::SetAlpha(float a) {
    colour_[3] = a;
    flags_ |= kSprColourChanged;
    ReevaluateTransparency();
}

void Sprite::ApplyTransparency(int mode) {
    if (mode == transparency_) return;
    transparency_ = mode;
    SetTransparencyState(state_, mode, {.custom = BlendFactors{blendSource_, blendDest_}});
}

void Sprite::SetTransparency(int mode) {
    if (mode < 0 || mode > 3) return;
    // From here on ReevaluateTransparency leaves the chosen mode alone.
    flags_ |= kSprUserTransparency;
    ApplyTransparency(mode);
}

void Sprite::SetBlendModes(int source, int destination) {
    const int last = static_cast<int>(kBlendSrcAlphaSaturate);
    if (source < 0 || source > last || destination < 0 || destination > last) return;
    blendSource_ = static_cast<uint32_t>(source);
    blendDest_ = static_cast<uint32_t>(destination);
    // Writes the state directly, because ApplyTransparency would return early when only the
    // factors change and the mode stays 3.
    if (transparency_ == 3)
        SetTransparencyState(state_, 3, {.custom = BlendFactors{blendSource_, blendDest_}});
}

// Picks mode 1 when alpha is below 1 or the image or a frame has transparency, else mode 0. All
// frames are checked, not just the current one, so the mode holds steady as an animation moves
// between opaque and transparent images.
void Sprite::ReevaluateTransparency() {
    if (HasFlag(kSprUserTransparency)) return;
    bool transparent = colour_[3] < 1.0f || (image_ && image_->hasTransparency);
    for (const Frame& f : frames_)
        transparent |= f.image && f.image->hasTransparency;
    ApplyTransparency(transparent ? 1 : 0);
}

void Sprite::SwapImage(Image* image, bool registerUser) {
    if (image == image_) return;
    Image* old = image_;
    if (ownsImage_) {
        delete old;
        old = nullptr;
        ownsImage_ = false;
    }
    image_ = image;
    flags_ |= kSprSharedImage;
    stages_[0] = image;
    // image_ and stages_ already hold the new image here, so StillUses judges the old one
    // correctly. Frame changes pass false, as AddAnimationFrame has already registered its images.
    if (registerUser) {
        Register(image);
        if (old) Unregister(old);
    }
    ReevaluateTransparency();
    // A sub-image gets an inset of at least half a texel, which keeps filtering off its neighbours
    // in the shared texture. Other images go back to no inset.
    uvBorder_ = image && image->IsSubImage() ? std::max(uvBorder_, 0.5f) : 0.0f;
    if (image && highestStage_ < 0) highestStage_ = 0;
}

void Sprite::SetImage(Image* image) {
    std::vector<Frame> oldFrames;
    // The frames leave the list first, so they no longer count as uses. Their images are released
    // only after the new image is in place, so one that is also the new image stays registered.
    oldFrames.swap(frames_);
    currentFrame_ = 0;
    SetPlaying(false);
    SwapImage(image, true);
    for (const Frame& f : oldFrames)
        if (f.image) Unregister(f.image);
}

// The stage is used as an index, so it must not be negative. Passing null clears a stage.
void Sprite::SetAdditionalImage(Image* image, int stage) {
    if (stage >= static_cast<int>(stages_.size())) stages_.resize(stage + 1, nullptr);
    Image* old = stages_[stage];
    stages_[stage] = image;
    if (image) Register(image);
    if (old) Unregister(old);
    // Searches down for the last filled stage: with 1 and 3 filled, clearing 3 gives 1. Empty
    // stages in between stay in the list as null.
    highestStage_ = 0;
    for (int s = static_cast<int>(stages_.size()) - 1; s > 0; --s)
        if (stages_[s]) {
            highestStage_ = s;
            break;
        }
}

void Sprite::SetUVScale(float u, float v) {
    // Kept above zero because WriteQuad divides by it; a scale of 2 shows half the texture range.
    uvScale_[0] = std::max(0.0001f, u);
    uvScale_[1] = std::max(0.0001f, v);
}

void Sprite::SetCustomUV(const float uv[8]) {
    std::copy_n(uv, 8, customUV_);
    customUVOn_ = true;
}

void Sprite::SetUserShader(uint32_t shaderId) {
    userShaderId_ = shaderId;
    SetFlag(kSprCustomShader, shaderId != 0);
}

void Sprite::SetFlip(bool h, bool v) {
    // Mirrors the pivot so it stays over the same point of the picture: offset 20 in a width of
    // 100 becomes 80. Comparing with the current flag stops a repeated call from mirroring twice.
    // The radii need no update, since the farthest corner is equally far either way.
    if (h != HasFlag(kSprFlipH)) offsetX_ = width_ - offsetX_;
    if (v != HasFlag(kSprFlipV)) offsetY_ = height_ - offsetY_;
    SetFlag(kSprFlipH, h);
    SetFlag(kSprFlipV, v);
}

void Sprite::SetScissor(float x1, float y1, float x2, float y2) {
    // Four zeros turn the scissor off; other corners may come in either order and are sorted.
    if (x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0) {
        flags_ &= ~kSprScissor;
        return;
    }
    scissor_[0] = std::min(x1, x2), scissor_[1] = std::min(y1, y2);
    scissor_[2] = std::max(x1, x2), scissor_[3] = std::max(y1, y2);
    flags_ |= kSprScissor;
}

void Sprite::ResizeForFrames() {
    // SetSize resets the scale to 1, so it is saved here and applied again at the end. Passing the
    // unscaled sides keeps it from being applied twice.
    float sx = ScaleX(), sy = ScaleY();
    bool autoW = HasFlag(kSprAutoWidth), autoH = HasFlag(kSprAutoHeight);
    SetSize(autoW ? -1 : unscaledWidth_, autoH ? -1 : unscaledHeight_);
    if (autoW && autoH) SetSize(-1, -1);
    SetScale(sx, sy, !HasFlag(kSprByTopLeft));
}

bool Sprite::SetAnimation(int fw, int fh, int count) {
    ClearAnimationFrames();
    if (count <= 0 || !image_) return true;
    const char* message = "Image is not big enough to have that many animation frames ";
    // A frame size of zero or less is refused too, since the walk below could not advance.
    if (static_cast<int>(image_->width) < fw || static_cast<int>(image_->height) < fh || fw <= 0 || fh <= 0) {
        ReportError(message);
        return false;
    }
    float tw = static_cast<float>(image_->RootTextureWidth()),
          th = static_cast<float>(image_->RootTextureHeight());
    // The walk runs in pixels of the root texture, so the frames of a sub-image stay within its
    // own region.
    int x0 = static_cast<int>(tw * image_->u0), y = static_cast<int>(th * image_->v0);
    int right = static_cast<int>(tw * image_->u1), bottom = static_cast<int>(th * image_->v1);
    int x = x0;
    while (static_cast<int>(frames_.size()) < count) {
        frames_.push_back({x / tw, y / th, (x + fw) / tw, (y + fh) / th, fw, fh, image_});
        // Starts a new row when another whole frame would not fit. In a 100 by 100 image with 40
        // by 40 frames, x goes 0, 40, then wraps, and the walk ends after two rows with 4 frames.
        // Asking for 6 reports an error but keeps those 4 and returns true.
        if (right < x + 2 * fw) {
            x = x0;
            y += fh;
            if (bottom < y + fh) break;
        } else {
            x += fw;
        }
    }
    if (static_cast<int>(frames_.size()) < count) ReportError(message);
    frameWidth_ = fw;
    frameHeight_ = fh;
    ResizeForFrames();
    return true;
}

void Sprite::AddAnimationFrame(Image* image) {
    if (!image) return;
    bool first = frames_.empty();
    frames_.push_back({image->u0, image->v0, image->u1, image->v1, static_cast<int>(image->width),
                       static_cast<int>(image->height), image});
    Register(image);
    if (first) {
        // The frame was registered just above, so the swap must not register it again.
        if (!image_) SwapImage(image, false);
        frameWidth_ = static_cast<int>(image->width);
        frameHeight_ = static_cast<int>(image->height);
        ResizeForFrames();
    }
}

void Sprite::ClearAnimationFrames() {
    std::vector<Frame> old;
    // Emptied before unregistering, so that StillUses does not find the frames being dropped.
    old.swap(frames_);
    for (const Frame& f : old)
        if (f.image) Unregister(f.image);
    currentFrame_ = 0;
    SetPlaying(false);
}

void Sprite::Play(float fps, bool loop, int from, int to) {
    int n = static_cast<int>(frames_.size());
    if (n == 0) return;
    frameDuration_ = 1.0f / (fps <= 0 ? 0.001f : fps);
    SetFlag(kSprLoop, loop);
    // Frame numbers come in from 1 and are stored from 0. Zero or less means the first frame for
    // the start and the last for the end, and numbers past the end become the last. With 5 frames,
    // from 3 to 1 stores 2 and 0, which StepFrame plays backwards.
    startFrame_ = from <= 0 ? 0 : (from > n ? n - 1 : from - 1);
    endFrame_ = to <= 0 || to > n ? n - 1 : to - 1;
    SetPlaying(true);
    frameTimer_ = 0;
    ShowFrame(startFrame_);
}

void Sprite::Resume() {
    // With a duration of zero the loop in Update would never use up the timer, so a sprite that
    // was never played gets 60 frames a second.
    if (frameDuration_ <= 0) {
        frameDuration_ = 1.0f / 60.0f;
        ReportError("ResumeSprite called without first calling PlaySprite");
    }
    SetPlaying(true);
}

void Sprite::SetSpeed(float fps) {
    frameDuration_ = 1.0f / (fps <= 0 ? 0.001f : fps);
    // Stops a burst of frames after speeding up: 0.9 s waited at 1 fps becomes 0.1 s at 10 fps,
    // not nine frames at once.
    frameTimer_ = std::min(frameTimer_, frameDuration_);
}

// The index counts from 0 and must lie within frames_. A frame whose image was deleted leaves the
// current image showing, and a frame of another size refits the sprite.
void Sprite::ShowFrame(int index) {
    currentFrame_ = index;
    const Frame& f = frames_[index];
    if (f.image && f.image != image_) SwapImage(f.image, false);
    if (f.width != frameWidth_ || f.height != frameHeight_) {
        frameWidth_ = f.width;
        frameHeight_ = f.height;
        ResizeForFrames();
    }
}

void Sprite::SetFrame(int frame, uint32_t spriteId) {
    int n = static_cast<int>(frames_.size());
    if (n == 0) {
        ReportError(
            Format("Tried to set an animation frame on a sprite (%d) that has no animation", spriteId));
        return;
    }
    if (frame < 1 || frame > n) {
        ReportError(Format("Invalid frame number %d for sprite (%d), should be in the range 1 to %d.", frame,
                           spriteId, n));
        // A bad number is reported, yet the nearest valid frame is still shown.
        frame = std::clamp(frame, 1, n);
    }
    ShowFrame(frame - 1);
}

void Sprite::StepFrame() {
    // An end before the start means stepping down: 2, 1, 0, and then -1 counts as past the end.
    // Looping returns to the start; otherwise the end frame stays up and playing stops.
    bool backwards = endFrame_ < startFrame_;
    int next = currentFrame_ + (backwards ? -1 : 1);
    bool past = backwards ? next < endFrame_ : next > endFrame_;
    if (past) {
        if (HasFlag(kSprLoop)) {
            next = startFrame_;
        } else {
            next = endFrame_;
            SetPlaying(false);
        }
    }
    ShowFrame(next);
}

void Sprite::Update(float dt) {
    if (!HasFlag(kSprActive) || !HasFlag(kSprPlaying) || frames_.empty()) return;
    frameTimer_ += dt;
    // One long step can pass several frames, and the remainder is kept: 0.25 s at 0.1 s a frame
    // shows two steps and leaves 0.05. The flag is tested again because StepFrame may stop the
    // animation.
    while (frameTimer_ > frameDuration_ && HasFlag(kSprPlaying)) {
        frameTimer_ -= frameDuration_;
        StepFrame();
    }
}

void Sprite::RecomputeRadius() {
    // Takes the side farther from the pivot: width 100 with offset 20 gives 80. The sign is lost
    // in the squares below.
    float dx = (offsetX_ < width_ / 2 ? width_ : 0) - offsetX_;
    float dy = (offsetY_ < height_ / 2 ? height_ : 0) - offsetY_;
    float p = PixelAspect();
    // A rotated corner reaches dx·cos − dy·sin / P across and dy·cos + dx·sin · P down (as the
    // quad is built), so the farthest it gets along each axis is one of these two lengths.
    radius_ = std::max(std::sqrt(dx * dx + (dy / p) * (dy / p)), std::sqrt(dy * dy + (dx * p) * (dx * p)));
    // Measured in horizontal units, with the vertical part divided by the pixel aspect, exactly as
    // HitTest measures its distance.
    float hy = dy / p;
    hitRadius_ = std::sqrt(dx * dx + hy * hy);
}

Sprite::CullBounds Sprite::ScreenCullBounds() {
    const DisplayState& d = Display();
    // Widened by the borders, so sprites lying in them are not culled.
    return {-d.borderX, -d.borderY, d.virtualWidth + d.borderX, d.virtualHeight + d.borderY};
}

bool Sprite::HitTest(float x, float y) const {
    if (HasFlag(kSprScissor) && (x < scissor_[0] || x > scissor_[2] || y < scissor_[1] || y > scissor_[3]))
        return false;
    float p = PixelAspect();
    float dx = x - x_, dy = y - y_;
    // A cheap circle test before the exact one; the slight margin keeps rounding from rejecting a
    // point right on a corner.
    if (dx * dx + (dy / p) * (dy / p) > hitRadius_ * hitRadius_ * 1.0001f) return false;
    // Into the sprite's own frame: inverse of the quad rotation.
    float lx = dx * cos_ + dy * sin_ / p;
    float ly = dy * cos_ - dx * sin_ * p;
    return lx >= -offsetX_ && lx <= width_ - offsetX_ && ly >= -offsetY_ && ly <= height_ - offsetY_;
}

void Sprite::Corners(float px[4], float py[4]) const {
    const float left = -offsetX_, right = width_ - offsetX_, top = -offsetY_, bottom = height_ - offsetY_;
    // Without rotation the edges need no trigonometry and come out exact.
    if (angle_ == 0) {
        px[0] = px[1] = x_ + left;
        px[2] = px[3] = x_ + right;
        py[0] = py[2] = y_ + top;
        py[1] = py[3] = y_ + bottom;
    } else {
        const float p = PixelAspect();
        const float cornerX[4] = {left, left, right, right};
        const float cornerY[4] = {top, bottom, top, bottom};
        for (int i = 0; i < 4; ++i) {
            px[i] = x_ + cornerX[i] * cos_ - cornerY[i] * sin_ / p;
            py[i] = y_ + cornerY[i] * cos_ + cornerX[i] * sin_ * p;
        }
    }
}

Quad2 Sprite::Outline() const {
    float px[4], py[4];
    Corners(px, py);
    // Vertex order to rim order: top-left, bottom-left, bottom-right, top-right.
    return {{{px[0], py[0]}, {px[1], py[1]}, {px[3], py[3]}, {px[2], py[2]}}};
}

Point2 Sprite::SpriteToWorld(float x, float y) const {
    return {x_ + x * cos_ - y * sin_, y_ + x * sin_ + y * cos_};
}

Point2 Sprite::WorldToSprite(float x, float y) const {
    const float dx = x - x_, dy = y - y_;
    // The transpose of the rotation in SpriteToWorld, so a point sent there and back returns to
    // its place within rounding. Change the two together.
    return {dx * cos_ + dy * sin_, dy * cos_ - dx * sin_};
}

void Sprite::WriteQuad(float* out) const {
    float px[4], py[4];
    Corners(px, py);
    if (flags_ & kSprSnap) {
        const DisplayState& d = Display();
        // The size of one surface pixel in virtual units. With 100 units over 200 pixels it is
        // 0.5, so 10.3 snaps to 10.5.
        float sx = d.usedWidth > 0 ? d.virtualWidth / d.usedWidth : 1,
              sy = d.usedHeight > 0 ? d.virtualHeight / d.usedHeight : 1;
        for (int i = 0; i < 4; ++i)
            px[i] = std::round(px[i] / sx) * sx, py[i] = std::round(py[i] / sy) * sy;
    }
    // Custom coordinates are used exactly as given: frame, scale, offset, border and flips do not
    // touch them.
    if (customUVOn_) {
        WriteVertices(out, px, py, customUV_);
        return;
    }
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (image_) {
        float bu0 = image_->u0, bv0 = image_->v0, bu1 = image_->u1, bv1 = image_->v1;
        if (!frames_.empty()) {
            const Frame& f = frames_[currentFrame_];
            bu0 = f.u0, bv0 = f.v0, bu1 = f.u1, bv1 = f.v1;
        }
        // Scaling works from the top-left edge: a range of 0 to 1 at scale 2 becomes 0 to 0.5, and
        // then the offset shifts both ends.
        u1 = (bu1 - bu0) / uvScale_[0] + bu0 + uvOffset_[0];
        v1 = (bv1 - bv0) / uvScale_[1] + bv0 + uvOffset_[1];
        u0 = bu0 + uvOffset_[0];
        v0 = bv0 + uvOffset_[1];
        if (uvBorder_ > 0) {
            float bu = uvBorder_ / image_->RootTextureWidth(), bv = uvBorder_ / image_->RootTextureHeight();
            u0 += bu, u1 -= bu, v0 += bv, v1 -= bv;
        }
        // Flips come after the inset, which assumes u0 is the lower end; swapped earlier, the
        // border would push outwards.
        if (flags_ & kSprFlipH) std::swap(u0, u1);
        if (flags_ & kSprFlipV) std::swap(v0, v1);
    }
    const float uv[8] = {u0, v0, u0, v1, u1, v0, u1, v1};
    WriteVertices(out, px, py, uv);
}

void Sprite::WriteVertices(float* out, const float px[4], const float py[4], const float uv[8]) const {
    const float r = colour_[0], g = colour_[1], b = colour_[2], a = colour_[3], z = z_;
    for (int i = 0; i < 4; ++i) {
        // Corners arrive in top-left, bottom-left, top-right, bottom-right order, and kRimVertex
        // gives the slot each one is written to.
        float* v = out + kRimVertex[i] * kVertexFloats;
        v[0] = px[i], v[1] = py[i], v[2] = z;
        v[3] = r, v[4] = g, v[5] = b, v[6] = a;
        v[7] = uv[2 * i], v[8] = uv[2 * i + 1];
    }
}

Shader* Sprite::GetShader() const {
    if (flags_ & kSprCustomShader)
        if (Shader* user = ShaderRegistry().Find(userShaderId_)) return user;
    return GetBuiltInShader(image_ ? BuiltInShader::kTexColor : BuiltInShader::kColor);
}

bool Sprite::TakesSpriteValues() const {
    const Shader* shader = GetShader();
    return shader && shader->HasFlag(kShaderUsesSpriteValues);
}

ShaderConstantList Sprite::SpriteValues(ShaderConstantValue* list[2]) {
    if (!TakesSpriteValues()) return {};
    const BuiltInConstant kinds[2] = {kBuiltInSpritePos, kBuiltInSpriteSize};
    for (int i = 0; i < 2; ++i) {
        // Created on first need and kept for later draws; only the numbers are refreshed each
        // time.
        if (!spriteValues_[i])
            spriteValues_[i] = std::make_unique<ShaderConstantValue>(kConstantBuiltIn, kinds[i]);
        list[i] = spriteValues_[i].get();
    }
    spriteValues_[0]->SetVector2(x_, y_);
    spriteValues_[1]->SetVector2(width_, height_);
    return {list, 2};
}

void Sprite::Draw() {
    if (!HasFlag(kSprVisible) || !InScreen()) return;
    flags_ &= ~kSprColourChanged;
    float quad[kQuadFloats];
    WriteQuad(quad);
    // A copy, so that the scissor affects this draw alone and state_ stays as it was.
    RenderState state = state_;
    if (HasFlag(kSprScissor) && !SetSurfaceScissor(state, scissor_)) return;
    // At least one stage is passed even when no image was ever set; it is then null.
    const std::span<Image* const> stages(stages_.data(), static_cast<size_t>(std::max(1, highestStage_ + 1)));
    ShaderConstantValue* values[2] = {};
    DrawQuadsNow(GetShader(), state, stages, quad, 1, SpriteValues(values));
}

// Clears the pointers without calling back into the image. Frames stay in the list with a null
// image, so frame numbers and the frame count do not shift.
void Sprite::OnImageDeleted(Image* image) {
    for (Frame& f : frames_)
        if (f.image == image) f.image = nullptr;
    for (int s = 1; s <= highestStage_; ++s)
        if (stages_[s] == image) stages_[s] = nullptr;
    if (image_ == image) {
        image_ = nullptr;
        stages_[0] = nullptr;
        ReevaluateTransparency();
    }
}

} // namespace orbix
