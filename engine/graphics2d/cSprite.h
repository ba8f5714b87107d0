/*
 * Keeps the placement, colour, texture stages, animation frames and flag bits of one sprite.
 * Position is stored at the pivot, and the plain X and Y are derived from it by subtracting the
 * offset. The draw manager reads depth, flags, render state and image to decide whether and with
 * what a sprite is drawn, then either collects its vertices through WriteQuad or calls Draw. It
 * also sets managerEntry while the sprite is listed, and finds the sprite's place in its list by
 * creationNumber.
 */
#pragma once
// A textured, coloured, rotatable rectangle of the 2D world, optionally animated through
// frames cut from its image. The sprite draw manager updates, culls, sorts and batches them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "renderer/RenderTypes.h"

namespace orbix {

// Just pointers and references to these types appear below, so declarations are enough and the
// header stays free of their includes.
class cImage;
class OrbixShader;
struct SpriteMgrEntry;

// Each value is a single bit, so flags combine with | in one 32-bit word. A new flag needs an
// unused bit, the next being 0x80000.
enum SpriteFlags : uint32_t {
    kSprVisible = 0x1,
    kSprActive = 0x2,
    kSprAutoWidth = 0x4,
    kSprAutoHeight = 0x8,
    kSprScissor = 0x10,
    kSprShaderChanged = 0x20,
    kSprColourChanged = 0x40,
    kSprUserOffset = 0x80,
    kSprLoop = 0x100,
    kSprPlaying = 0x200,
    kSprSharedImage = 0x400,
    kSprCustomShader = 0x800,
    kSprByTopLeft = 0x1000,
    kSprWorld = 0x2000,
    kSprFlipH = 0x4000,
    kSprFlipV = 0x8000,
    kSprSnap = 0x10000,
    kSprTrackImages = 0x20000,
    kSprUserTransparency = 0x40000,
};

// Sum of 0x20000, 0x2000, 0x100, 0x40, 0x20, 0x2 and 0x1: track images, world, loop, colour
// changed, shader changed, active and visible. Renumbering a flag means recomputing this value.
inline constexpr uint32_t kSpriteDefaultFlags = 0x22163;
inline constexpr int kQuadFloats = 36;  // 4 vertices × (position 3, colour 4, uv 2)

class cSprite {
  public:
    cSprite();
    explicit cSprite(cImage* sharedImage);
    ~cSprite();
    // A member-wise copy would share the image pointer along with ownsImage_, and the same
    // managerEntry, between two sprites. Clone is the way to duplicate one.
    cSprite(const cSprite&) = delete;
    cSprite& operator=(const cSprite&) = delete;

    // A copy with a new creation number (the caller gives it an ID and a manager entry).
    std::unique_ptr<cSprite> Clone() const;
    // Loads and owns its own image.
    bool LoadOwnImage(const std::string& path);

    void SetPosition(float x, float y);
    void SetPositionByOffset(float x, float y);
    // Goes through SetPosition with the other coordinate read back, so both axes follow one path.
    void SetX(float x) { SetPosition(x, GetY()); }
    void SetY(float y) { SetPosition(GetX(), y); }
    // x_ is the pivot, not the edge: a new sprite has x_ 0 and offsetX_ 5, so GetX gives -5.
    float GetX() const { return x_ - offsetX_; }
    float GetY() const { return y_ - offsetY_; }
    float GetXByOffset() const { return x_; }
    float GetYByOffset() const { return y_; }
    void SetSize(float w, float h);
    void SetScale(float sx, float sy, bool keepPivot);
    void SetOffset(float x, float y);
    void SetAngleRad(float radians);
    void SetDepth(int depth);
    void SetColour(float r, float g, float b, float a);
    void SetAlpha(float a);
    // Single-channel setters raise kSprColourChanged themselves; a write to colour_ without it
    // would leave the change unmarked.
    void SetRed(float r) { colour_[0] = r, flags_ |= kSprColourChanged; }
    void SetGreen(float g) { colour_[1] = g, flags_ |= kSprColourChanged; }
    void SetBlue(float b) { colour_[2] = b, flags_ |= kSprColourChanged; }
    void SetVisible(bool on) { SetFlag(kSprVisible, on); }
    void SetActive(bool on) { SetFlag(kSprActive, on); }
    // The flag has the opposite sense: fixed to the screen means kSprWorld is cleared.
    void SetFixedToScreen(bool fixed) { SetFlag(kSprWorld, !fixed); }
    void SetTransparency(int mode);
    // The custom blend pair used by transparency mode 3 (factor codes 0-10; others are ignored).
    void SetBlendModes(int source, int destination);
    void SetImage(cImage* image);
    void SetAdditionalImage(cImage* image, int stage);
    void SetUVOffset(float u, float v) { uvOffset_[0] = u, uvOffset_[1] = v; }
    void SetUVScale(float u, float v);
    void SetUVBorder(float pixels) { uvBorder_ = pixels < 0 ? 0 : pixels; }
    void SetFlip(bool h, bool v);
    void SetScissor(float x1, float y1, float x2, float y2);
    void SetTrackImages(bool on) { SetFlag(kSprTrackImages, on); }
    void SetSnap(bool on) { SetFlag(kSprSnap, on); }

    // Animation.
    bool SetAnimation(int frameWidth, int frameHeight, int frameCount);
    void AddAnimationFrame(cImage* image);
    void ClearAnimationFrames();
    void Play(float fps, bool loop, int from, int to);
    // Clears just the playing bit, so the current frame and the frame timer keep their values.
    void Stop() { flags_ &= ~kSprPlaying; }
    void Resume();
    void SetFrame(int frame, uint32_t id);
    void SetSpeed(float fps);
    void Update(float dt);

    // Hit tests and culling (world coordinates).
    bool InScreen() const;
    bool HitTest(float x, float y) const;

    // Writes the four vertices (position, colour, UV) the quad is drawn with.
    void WriteQuad(float* out) const;
    void Draw();  // immediate draw of this sprite alone

    // Called by an image being deleted.
    void OnImageDeleted(cImage* image);

    // True when at least one bit of f is set, which matters if f combines several flags.
    bool HasFlag(uint32_t f) const { return (flags_ & f) != 0; }
    uint32_t Flags() const { return flags_; }
    cImage* Image() const { return image_; }
    uint32_t ImageID() const;
    int Depth() const { return depth_; }
    float Z() const { return z_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    float OffsetX() const { return offsetX_; }
    float OffsetY() const { return offsetY_; }
    float AngleRad() const { return angle_; }
    // Current width relative to the unscaled one: 20 over 10 gives 2. The unscaled size must not
    // be zero.
    float ScaleX() const { return width_ / unscaledWidth_; }
    float ScaleY() const { return height_ / unscaledHeight_; }
    const float* Colour() const { return colour_; }
    int Transparency() const { return transparency_; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int CurrentFrame() const { return currentFrame_; }
    // Stage 0 alone does not count. The draw manager draws sprites with further stages one by one
    // instead of batching them.
    bool UsesExtraStages() const { return highestStage_ > 0; }
    OrbixShader* Shader() const;
    const RenderState& State() const { return state_; }
    float BoundingRadius() const { return radius_; }

    uint32_t id = 0;
    // Must be set before the sprite is added to the manager, which keeps higher numbers nearer the
    // front of its list.
    uint32_t creationNumber = 0;
    // Null while the sprite is not listed. The manager allocates and frees the entry, so it is not
    // the sprite's to delete.
    SpriteMgrEntry* managerEntry = nullptr;

  private:
    struct Frame {
        float u0, v0, u1, v1;
        int width, height;
        cImage* image;
    };

    void SetFlag(uint32_t f, bool on) { flags_ = on ? flags_ | f : flags_ & ~f; }
    void SwapImage(cImage* image, bool registerUser);
    void Register(cImage* image);
    void Unregister(cImage* image);
    bool StillUses(const cImage* image) const;
    void RecomputeRadius();
    void ReevaluateTransparency();
    void ApplyTransparency(int mode);
    void StepFrame();
    void ShowFrame(int index);
    void ResizeForFrames();

    RenderState state_;
    std::vector<cImage*> stages_ = std::vector<cImage*>(1, nullptr);
    int highestStage_ = -1;
    cImage* image_ = nullptr;
    bool ownsImage_ = false;
    float x_ = 0, y_ = 0, z_ = 0.001f;
    int depth_ = 10;
    // The offset is half the size, which puts the pivot of a new sprite in its centre.
    float width_ = 10, height_ = 10, offsetX_ = 5, offsetY_ = 5;
    // cos_ and sin_ belong to angle_ and have to change with it; the starting values 1 and 0 match
    // angle 0.
    float angle_ = 0, cos_ = 1, sin_ = 0;
    float unscaledWidth_ = 10, unscaledHeight_ = 10;
    uint32_t flags_ = kSpriteDefaultFlags;
    float radius_ = 2, hitRadius_ = 2;
    float colour_[4] = {1, 1, 1, 1};
    float scissor_[4] = {0, 0, 0, 0};
    float uvBorder_ = 0, uvOffset_[2] = {0, 0}, uvScale_[2] = {1, 1};
    int transparency_ = -1;
    uint32_t blendSource_ = kBlendOne, blendDest_ = kBlendZero;
    std::vector<Frame> frames_;
    int frameWidth_ = 0, frameHeight_ = 0;
    int currentFrame_ = 0, startFrame_ = 0, endFrame_ = 0;
    float frameTimer_ = 0, frameDuration_ = 0;
};

}  // namespace orbix
