#pragma once
// A textured, coloured, rotatable rectangle of the 2D world, optionally animated through
// frames cut from its image. The sprite draw manager updates, culls, sorts and batches them.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics2d/ConvexShapes.h"
#include "graphics2d/Image.h"
#include "graphics2d/SpriteDrawing.h"
#include "renderer/RenderTypes.h"

namespace orbix {

class Shader;
class ShaderConstantValue;
struct SpriteDrawEntry;

// Sprites whose animation is playing: while there are none, the per-frame update of every
// sprite can be skipped without visiting them.
uint32_t& PlayingSpriteCount();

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

inline constexpr uint32_t kSpriteDefaultFlags = 0x22163;

class Sprite : public ImageUser {
  public:
    Sprite();
    explicit Sprite(Image* sharedImage);
    ~Sprite();
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // A copy with a new creation number (the caller gives it an ID and a manager entry).
    std::unique_ptr<Sprite> Clone() const;
    // Loads and owns its own image.
    bool LoadOwnImage(const std::string& path);

    // Inline: games move many sprites every frame.
    void SetPosition(float x, float y) {
        x_ = x + offsetX_;
        y_ = y + offsetY_;
        flags_ |= kSprByTopLeft;
    }
    void SetPositionByOffset(float x, float y) {
        x_ = x;
        y_ = y;
        flags_ &= ~kSprByTopLeft;
    }
    void SetX(float x) { SetPosition(x, GetY()); }
    void SetY(float y) { SetPosition(GetX(), y); }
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
    void SetRed(float r) { colour_[0] = r, flags_ |= kSprColourChanged; }
    void SetGreen(float g) { colour_[1] = g, flags_ |= kSprColourChanged; }
    void SetBlue(float b) { colour_[2] = b, flags_ |= kSprColourChanged; }
    void SetVisible(bool on) { SetFlag(kSprVisible, on); }
    void SetActive(bool on) { SetFlag(kSprActive, on); }
    void SetFixedToScreen(bool fixed) { SetFlag(kSprWorld, !fixed); }
    void SetTransparency(int mode);
    // The custom blend pair used by transparency mode 3 (factor codes 0-10; others are ignored).
    void SetBlendModes(int source, int destination);
    void SetImage(Image* image);
    void SetAdditionalImage(Image* image, int stage);
    void SetUVOffset(float u, float v) { uvOffset_[0] = u, uvOffset_[1] = v; }
    void SetUVScale(float u, float v);
    void SetUVBorder(float pixels) { uvBorder_ = pixels < 0 ? 0 : pixels; }
    // Per-corner UVs (top-left, bottom-left, top-right, bottom-right) in place of the computed
    // ones.
    void SetCustomUV(const float uv[8]);
    void ResetCustomUV() { customUVOn_ = false; }
    // A shader loaded by command, looked up by its ID at every draw because it may be deleted
    // while the sprite holds it (0 or a deleted shader: the default shader).
    void SetUserShader(uint32_t shaderId);
    void SetFlip(bool h, bool v);
    void SetScissor(float x1, float y1, float x2, float y2);
    void SetTrackImages(bool on) { SetFlag(kSprTrackImages, on); }
    void SetSnap(bool on) { SetFlag(kSprSnap, on); }

    // Animation.
    bool SetAnimation(int frameWidth, int frameHeight, int frameCount);
    void AddAnimationFrame(Image* image);
    void ClearAnimationFrames();
    void Play(float fps, bool loop, int from, int to);
    void Stop() { SetPlaying(false); }
    void Resume();
    void SetFrame(int frame, uint32_t id);
    void SetSpeed(float fps);
    void Update(float dt);
    // Whether Update has anything to do (active and playing): lets the manager skip the call.
    bool NeedsUpdate() const { return (flags_ & (kSprActive | kSprPlaying)) == (kSprActive | kSprPlaying); }

    // Hit tests and culling (world coordinates).
    // The screen rectangle sprites are culled against, read once per pass by the manager.
    struct CullBounds {
        float left, top, right, bottom;
    };
    static CullBounds ScreenCullBounds();
    bool InBounds(const CullBounds& b) const {
        return !(x_ + radius_ < b.left || x_ - radius_ > b.right || y_ + radius_ < b.top ||
                 y_ - radius_ > b.bottom);
    }
    bool InScreen() const { return InBounds(ScreenCullBounds()); }
    bool HitTest(float x, float y) const;
    // The drawn quad in world coordinates, corners in order round the rim.
    Quad2 Outline() const;
    // Sprite-relative points (from the pivot, rotated with the sprite) to world and back.
    Point2 SpriteToWorld(float x, float y) const;
    Point2 WorldToSprite(float x, float y) const;

    // Writes the four vertices (position, colour, UV) the quad is drawn with.
    void WriteQuad(float* out) const;
    void Draw(); // immediate draw of this sprite alone

    // Called by an image being deleted.
    void OnImageDeleted(Image* image) override;

    bool HasFlag(uint32_t f) const { return (flags_ & f) != 0; }
    uint32_t Flags() const { return flags_; }
    Image* GetImage() const { return image_; }
    uint32_t ImageID() const;
    int Depth() const { return depth_; }
    float Z() const { return z_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    float OffsetX() const { return offsetX_; }
    float OffsetY() const { return offsetY_; }
    float AngleRad() const { return angle_; }
    float ScaleX() const { return width_ / unscaledWidth_; }
    float ScaleY() const { return height_ / unscaledHeight_; }
    const float* Colour() const { return colour_; }
    int Transparency() const { return transparency_; }
    int FrameCount() const { return static_cast<int>(frames_.size()); }
    int CurrentFrame() const { return currentFrame_; }
    bool UsesExtraStages() const { return highestStage_ > 0; }
    // Sprites the manager cannot batch: extra texture stages, a scissor of their own, or a
    // shader that takes the sprite's own position and size.
    bool DrawsAlone() const {
        return highestStage_ > 0 || (flags_ & kSprScissor) != 0 ||
               ((flags_ & kSprCustomShader) && TakesSpriteValues());
    }
    Shader* GetShader() const;
    const RenderState& State() const { return state_; }
    float BoundingRadius() const { return radius_; }

    uint32_t id = 0;
    uint32_t creationNumber = 0;
    SpriteDrawEntry* managerEntry = nullptr;

  private:
    struct Frame {
        float u0, v0, u1, v1;
        int width, height;
        Image* image;
    };

    void SetFlag(uint32_t f, bool on) { flags_ = on ? flags_ | f : flags_ & ~f; }
    // Every change of the playing flag goes through here, to keep PlayingSpriteCount true.
    void SetPlaying(bool on);
    void SwapImage(Image* image, bool registerUser);
    void Register(Image* image);
    void Unregister(Image* image);
    bool StillUses(const Image* image) const;
    void RecomputeRadius();
    // Corners as drawn (before snapping), in vertex order: top-left, bottom-left, top-right,
    // bottom-right.
    void Corners(float px[4], float py[4]) const;
    bool TakesSpriteValues() const;
    // The sprite's position and size for a shader that declares them, listed in `list`.
    ShaderConstantList SpriteValues(ShaderConstantValue* list[2]);
    void WriteVertices(float* out, const float px[4], const float py[4], const float uv[8]) const;
    void ReevaluateTransparency();
    void ApplyTransparency(int mode);
    void StepFrame();
    void ShowFrame(int index);
    void ResizeForFrames();

    // Fields read for every sprite every frame (update, cull, batch key, quad) come first, so
    // a pass over many sprites touches as few cache lines per sprite as possible.
    uint32_t flags_ = kSpriteDefaultFlags;
    int depth_ = 10;
    float x_ = 0, y_ = 0, radius_ = 2, z_ = 0.001f;
    float width_ = 10, height_ = 10, offsetX_ = 5, offsetY_ = 5;
    float angle_ = 0, cos_ = 1, sin_ = 0;
    Image* image_ = nullptr;
    RenderState state_;
    int highestStage_ = -1;
    float colour_[4] = {1, 1, 1, 1};
    float uvBorder_ = 0, uvOffset_[2] = {0, 0}, uvScale_[2] = {1, 1};
    bool customUVOn_ = false;
    float customUV_[8] = {0, 0, 0, 1, 1, 0, 1, 1};
    std::vector<Frame> frames_;
    int currentFrame_ = 0;

    std::vector<Image*> stages_ = std::vector<Image*>(1, nullptr);
    bool ownsImage_ = false;
    float unscaledWidth_ = 10, unscaledHeight_ = 10;
    float hitRadius_ = 2;
    float scissor_[4] = {0, 0, 0, 0};
    int transparency_ = -1;
    uint32_t blendSource_ = kBlendOne, blendDest_ = kBlendZero;
    int frameWidth_ = 0, frameHeight_ = 0;
    int startFrame_ = 0, endFrame_ = 0;
    float frameTimer_ = 0, frameDuration_ = 0;
    uint32_t userShaderId_ = 0;
    // orbix_spritepos and orbix_spritesize, made for the first shader that declares them.
    std::unique_ptr<ShaderConstantValue> spriteValues_[2];
};

} // namespace orbix
