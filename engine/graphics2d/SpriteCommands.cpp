/*
 * Turns calls that name sprites by number into calls on Sprite objects. The sprite registry owns
 * the sprites while the draw manager keeps raw pointers to them, so creation normally passes
 * through Managed, and deletion takes a sprite out of the manager and the tween system before its
 * memory goes. Setters hand a lambda to With and getters hand one to Read, which reach the sprite
 * by its ID. ID 0 stands for no sprite or no image. Colours cross this interface on a 0 to 255
 * scale and are handed to Sprite as fractions of 1, and angles reach it in radians.
 */
#include <orbix/Sprites.h>

#include <cmath>
#include <memory>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "graphics2d/Sprite.h"
#include "graphics2d/SpriteDrawManager.h"
#include "graphics2d/SpriteLookup.h"
#include "renderer/ShaderRegistry.h"
#include "tween/TweenRunner.h"
#include <orbix/Shaders.h>

namespace orbix {
namespace {

using sprite_lookup::Read;
using sprite_lookup::With;

// Rounds to the nearest integer instead of truncating, because a channel set as v / 255.0f can
// come back slightly below v after the multiplication. For example 0.5 gives 127.5 and returns
// 128. There is no clamp here, so 2.0 would return 510.
int Channel255(float v) {
    return static_cast<int>(std::lround(v * 255.0f));
}

// Ownership passes straight through to the caller, which hands it to the registry. Moving the
// unique_ptr does not move the Sprite itself, so the raw pointer stored by the draw manager stays
// valid for as long as the registry keeps the sprite.
std::unique_ptr<Sprite> Managed(std::unique_ptr<Sprite> sprite, uint32_t id) {
    sprite->id = id;
    SpriteManager().AddSprite(sprite.get());
    return sprite;
}

// Takes ownership, so the sprite is freed when this call ends, after the draw manager and the
// tweens have dropped their raw pointers. A null pointer is accepted, and RemoveSprite returns at
// once for a sprite that has no manager entry, such as a dummy sprite.
void Destroy(std::unique_ptr<Sprite> sprite) {
    if (!sprite) return;
    SpriteManager().RemoveSprite(sprite.get());
    ForgetTweenTarget(sprite.get());
}

} // namespace

// Image ID 0 makes a sprite without an image. An unknown nonzero ID is refused before CreateAuto
// runs, so the failure makes no sprite and returns 0.
uint32_t CreateSprite(uint32_t imageId) {
    Image* image = nullptr;
    if (imageId && !(image = Images().Find(imageId))) {
        ReportError(Format("Failed to create sprite, Image %u does not exist", imageId));
        return 0;
    }
    return Sprites().CreateAuto([&](uint32_t id) { return Managed(std::make_unique<Sprite>(image), id); },
                                "Failed to create sprite - no free sprite IDs found");
}

// The caller picks the ID here, so there is no result and failures show only through ReportError.
// Every check comes before Managed, because by the time Insert runs the draw manager already
// points at the new sprite.
void CreateSprite(uint32_t id, uint32_t imageId) {
    if (id == 0) return ReportError(Format("Failed to create sprite %u, ID must be greater than 0", id));
    if (Sprites().Exists(id)) return ReportError(Format("Failed to create sprite %u, ID already exists", id));
    Image* image = nullptr;
    if (imageId && !(image = Images().Find(imageId)))
        return ReportError(Format("Failed to create sprite %u, Image %u does not exist", id, imageId));
    Sprites().Insert(id, Managed(std::make_unique<Sprite>(image), id));
}

// The file is loaded into the sprite before Managed runs, so the draw manager learns of the sprite
// only after LoadOwnImage has returned.
uint32_t LoadSprite(const std::string& file) {
    return Sprites().CreateAuto(
        [&](uint32_t id) {
            auto sprite = std::make_unique<Sprite>();
            sprite->LoadOwnImage(file);
            return Managed(std::move(sprite), id);
        },
        "Failed to create sprite - no free sprite IDs found");
}

// Sets the ID by hand instead of calling Managed, so the sprite gets no draw manager entry and the
// manager's Update and Draw passes never reach it. It still lives in the registry, so the ID-based
// commands can address it.
uint32_t CreateDummySprite() {
    return Sprites().CreateAuto(
        [](uint32_t id) {
            auto sprite = std::make_unique<Sprite>();
            sprite->id = id;
            return sprite;
        },
        "Failed to create dummy sprite - no free sprite IDs found");
}

// The copy gets its own ID and its own manager entry through Managed. AddSprite returns early for
// a sprite whose managerEntry is already set, so a clone has to arrive without the source's entry
// or it would not be listed.
uint32_t CloneSprite(uint32_t sourceId) {
    Sprite* source = Sprites().Find(sourceId);
    if (!source) {
        ReportError(Format("Failed to clone sprite, Sprite %u does not exist", sourceId));
        return 0;
    }
    return Sprites().CreateAuto([&](uint32_t id) { return Managed(source->Clone(), id); },
                                "Failed to create sprite - no free sprite IDs found");
}

// The source is checked first, then the new ID. CloneSprite(5, 5) with sprite 5 present therefore
// ends in the "already exists" error and leaves sprite 5 untouched.
void CloneSprite(uint32_t newId, uint32_t sourceId) {
    Sprite* source = Sprites().Find(sourceId);
    if (!source) return ReportError(Format("Failed to clone sprite, Sprite %u does not exist", sourceId));
    if (newId == 0)
        return ReportError(Format("Failed to create sprite %u, ID must be greater than 0", newId));
    if (Sprites().Exists(newId))
        return ReportError(Format("Failed to clone sprite, Sprite %u already exists", newId));
    Sprites().Insert(newId, Managed(source->Clone(), newId));
}

// Remove hands the ownership back, and Destroy then unhooks and frees the sprite.
void DeleteSprite(uint32_t id) {
    Destroy(Sprites().Remove(id));
}

// The order matters: RemoveAllSprites clears managerEntry inside each listed sprite, so the
// sprites must still be alive at that point, and DeleteAll comes last. Text items stay in the
// manager's list.
void DeleteAllSprites() {
    Sprites().ForEach([](Sprite& s) { ForgetTweenTarget(&s); });
    SpriteManager().RemoveAllSprites();
    Sprites().DeleteAll();
}

// Draws at the moment of the call, apart from the depth-ordered passes of the draw manager.
void DrawSprite(uint32_t id) {
    With(id, [](Sprite& s) { s.Draw(); });
}

// The setters from here on capture their arguments by reference, so With has to run the lambda
// before it returns.
void SetSpritePosition(uint32_t id, float x, float y) {
    With(id, [&](Sprite& s) { s.SetPosition(x, y); });
}
void SetSpritePositionByOffset(uint32_t id, float x, float y) {
    With(id, [&](Sprite& s) { s.SetPositionByOffset(x, y); });
}
void SetSpriteX(uint32_t id, float x) {
    With(id, [&](Sprite& s) { s.SetX(x); });
}
void SetSpriteY(uint32_t id, float y) {
    With(id, [&](Sprite& s) { s.SetY(y); });
}
void SetSpriteSize(uint32_t id, float w, float h) {
    With(id, [&](Sprite& s) { s.SetSize(w, h); });
}
// Differs from SetSpriteScaleByOffset only in the last argument given to SetScale.
void SetSpriteScale(uint32_t id, float sx, float sy) {
    With(id, [&](Sprite& s) { s.SetScale(sx, sy, false); });
}
void SetSpriteScaleByOffset(uint32_t id, float sx, float sy) {
    With(id, [&](Sprite& s) { s.SetScale(sx, sy, true); });
}
void SetSpriteOffset(uint32_t id, float x, float y) {
    With(id, [&](Sprite& s) { s.SetOffset(x, y); });
}
// The factor is pi / 180, so 90 degrees becomes about 1.5708 radians.
void SetSpriteAngle(uint32_t id, float degrees) {
    With(id, [&](Sprite& s) { s.SetAngleRad(degrees * 0.017453292f); });
}
void SetSpriteAngleRad(uint32_t id, float radians) {
    With(id, [&](Sprite& s) { s.SetAngleRad(radians); });
}
// The draw manager draws greater depths first, so smaller depths end up on top. At equal depth the
// newer sprite covers the older one. A depth above the threshold of the pass puts the sprite
// behind the 3D scene.
void SetSpriteDepth(uint32_t id, int depth) {
    With(id, [&](Sprite& s) { s.SetDepth(depth); });
}
// Dividing by 255.0f forces float arithmetic; integer division would turn 128 into 0. A value of
// 255 gives exactly 1.0, the value the draw manager compares with when it looks for a batch of
// white quads.
void SetSpriteColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    With(id, [&](Sprite& s) { s.SetColour(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); });
}
void SetSpriteColorRed(uint32_t id, uint32_t v) {
    With(id, [&](Sprite& s) { s.SetRed(v / 255.0f); });
}
void SetSpriteColorGreen(uint32_t id, uint32_t v) {
    With(id, [&](Sprite& s) { s.SetGreen(v / 255.0f); });
}
void SetSpriteColorBlue(uint32_t id, uint32_t v) {
    With(id, [&](Sprite& s) { s.SetBlue(v / 255.0f); });
}
void SetSpriteColorAlpha(uint32_t id, uint32_t v) {
    With(id, [&](Sprite& s) { s.SetAlpha(v / 255.0f); });
}
void SetSpriteVisible(uint32_t id, int on) {
    With(id, [&](Sprite& s) { s.SetVisible(on != 0); });
}
void SetSpriteActive(uint32_t id, int on) {
    With(id, [&](Sprite& s) { s.SetActive(on != 0); });
}

void SetSpriteImage(uint32_t id, uint32_t imageId, int) {
    With(id, [&](Sprite& s) {
        Image* image = nullptr;
        // Image ID 0 skips the lookup and passes null on to SetImage. An unknown ID reports an
        // error and leaves the sprite's image as it was.
        if (imageId && !(image = Images().Find(imageId)))
            return ReportError(Format("Image %u does not exist", imageId));
        s.SetImage(image);
    });
}

void SetSpriteAdditionalImage(uint32_t id, uint32_t imageId, int stage) {
    With(id, [&](Sprite& s) {
        // Stage 0 is refused because the draw manager binds the sprite's main image there when it
        // batches.
        if (stage < 1 || stage > 7)
            return ReportError(
                "SetSpriteAdditionalImage using invalid stage index, must be in the range 1 to 7");
        Image* image = nullptr;
        if (imageId && !(image = Images().Find(imageId)))
            return ReportError(Format("Image %u does not exist", imageId));
        s.SetAdditionalImage(image, stage);
    });
}

void SetSpriteAnimation(uint32_t id, int fw, int fh, int count) {
    With(id, [&](Sprite& s) { s.SetAnimation(fw, fh, count); });
}
void AddSpriteAnimationFrame(uint32_t id, uint32_t imageId) {
    With(id, [&](Sprite& s) {
        // Unlike SetSpriteImage, ID 0 gets no special treatment and goes through the lookup too; a
        // null result adds no frame.
        Image* image = Images().Get(imageId, "Image %u does not exist");
        if (image) s.AddAnimationFrame(image);
    });
}
void ClearSpriteAnimationFrames(uint32_t id) {
    With(id, [](Sprite& s) { s.ClearAnimationFrames(); });
}
void PlaySprite(uint32_t id, float fps, int loop, int from, int to) {
    With(id, [&](Sprite& s) { s.Play(fps, loop != 0, from, to); });
}
void StopSprite(uint32_t id) {
    With(id, [](Sprite& s) { s.Stop(); });
}
void ResumeSprite(uint32_t id) {
    With(id, [](Sprite& s) { s.Resume(); });
}
void SetSpriteFrame(uint32_t id, int frame) {
    With(id, [&](Sprite& s) { s.SetFrame(frame, id); });
}
void SetSpriteSpeed(uint32_t id, float fps) {
    With(id, [&](Sprite& s) { s.SetSpeed(fps); });
}
void SetSpriteFlip(uint32_t id, int h, int v) {
    With(id, [&](Sprite& s) { s.SetFlip(h != 0, v != 0); });
}
void SetSpriteTransparency(uint32_t id, int mode) {
    With(id, [&](Sprite& s) { s.SetTransparency(mode); });
}
void SetSpriteBlendModes(uint32_t id, int source, int destination) {
    With(id, [&](Sprite& s) { s.SetBlendModes(source, destination); });
}
void SetSpriteUVBorder(uint32_t id, float pixels) {
    With(id, [&](Sprite& s) { s.SetUVBorder(pixels); });
}
void SetSpriteUVOffset(uint32_t id, float u, float v) {
    With(id, [&](Sprite& s) { s.SetUVOffset(u, v); });
}
void SetSpriteUVScale(uint32_t id, float u, float v) {
    With(id, [&](Sprite& s) { s.SetUVScale(u, v); });
}
void SetSpriteUV(uint32_t id, float u1, float v1, float u2, float v2, float u3, float v3, float u4,
                 float v4) {
    // Packs the corners as u, v pairs in argument order, so corner n (from 0) sits at uv[2n] and
    // uv[2n + 1].
    const float uv[8] = {u1, v1, u2, v2, u3, v3, u4, v4};
    With(id, [&](Sprite& s) { s.SetCustomUV(uv); });
}
void ResetSpriteUV(uint32_t id) {
    With(id, [](Sprite& s) { s.ResetCustomUV(); });
}

// Looks the sprite up directly instead of through With, so that the error can name the failed
// operation. Shader ID 0 skips the existence check. The sprite receives the shader's ID, not a
// pointer to it.
void SetSpriteShader(uint32_t id, uint32_t shaderId) {
    Sprite* s = Sprites().Find(id);
    if (!s) return ReportError(Format("Failed to set shader for sprite %u - sprite does not exist", id));
    if (shaderId && !ShaderRegistry().Find(shaderId))
        return ReportError(
            Format("Failed to set shader for sprite %u - shader %u does not exist", id, shaderId));
    s->SetUserShader(shaderId);
}

void SetSpriteScissor(uint32_t id, float x1, float y1, float x2, float y2) {
    With(id, [&](Sprite& s) { s.SetScissor(x1, y1, x2, y2); });
}
void SetSpriteSnap(uint32_t id, int on) {
    With(id, [&](Sprite& s) { s.SetSnap(on != 0); });
}
void FixSpriteToScreen(uint32_t id, int fixed) {
    With(id, [&](Sprite& s) { s.SetFixedToScreen(fixed != 0); });
}

int GetSpriteExists(uint32_t id) {
    return Sprites().Exists(id) ? 1 : 0;
}
float GetSpriteX(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.GetX(); });
}
float GetSpriteY(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.GetY(); });
}
float GetSpriteXByOffset(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.GetXByOffset(); });
}
float GetSpriteYByOffset(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.GetYByOffset(); });
}
float GetSpriteWidth(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.Width(); });
}
float GetSpriteHeight(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.Height(); });
}
float GetSpriteScaleX(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.ScaleX(); });
}
float GetSpriteScaleY(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.ScaleY(); });
}
float GetSpriteOffsetX(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.OffsetX(); });
}
float GetSpriteOffsetY(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.OffsetY(); });
}
// The factor is 180 / pi, the reverse of the one in SetSpriteAngle.
float GetSpriteAngle(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.AngleRad() * 57.295776f; });
}
float GetSpriteAngleRad(uint32_t id) {
    return Read<float>(id, [](Sprite& s) { return s.AngleRad(); });
}
int GetSpriteDepth(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.Depth(); });
}
int GetSpriteColorRed(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return Channel255(s.Colour()[0]); });
}
int GetSpriteColorGreen(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return Channel255(s.Colour()[1]); });
}
int GetSpriteColorBlue(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return Channel255(s.Colour()[2]); });
}
int GetSpriteColorAlpha(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return Channel255(s.Colour()[3]); });
}
int GetSpriteVisible(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.HasFlag(kSprVisible) ? 1 : 0; });
}
int GetSpriteActive(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.HasFlag(kSprActive) ? 1 : 0; });
}
int GetSpritePlaying(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.HasFlag(kSprPlaying) ? 1 : 0; });
}
// Sprite counts frames from 0 and callers see them from 1, so the first frame is reported as 1.
int GetSpriteCurrentFrame(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.CurrentFrame() + 1; });
}
int GetSpriteFrameCount(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.FrameCount(); });
}
uint32_t GetSpriteImageID(uint32_t id) {
    return Read<uint32_t>(id, [](Sprite& s) { return s.ImageID(); });
}
int GetSpriteTransparency(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.Transparency(); });
}
int GetSpriteInScreen(uint32_t id) {
    return Read<int>(id, [](Sprite& s) { return s.InScreen() ? 1 : 0; });
}
int GetSpriteHitTest(uint32_t id, float x, float y) {
    return Read<int>(id, [&](Sprite& s) { return s.HitTest(x, y) ? 1 : 0; });
}

// Scans the whole registry for the hit sprite with the lowest Z, and returns 0 if none is hit.
// Because the starting bound is 100000, a sprite with a greater Z is never found.
uint32_t GetSpriteHit(float x, float y) {
    uint32_t best = 0;
    float bestZ = 100000.0f;
    Sprites().ForEach([&](Sprite& s) {
        // The cheap Z test comes first and spares the hit test for sprites further back. With <= a
        // tie goes to the sprite visited later: hits at Z 10, 20 and 10 in that order return the
        // third.
        if (s.Z() <= bestZ && s.HitTest(x, y)) {
            bestZ = s.Z();
            best = s.id;
        }
    });
    return best;
}

namespace {
// Shared by the four sort switches below, which ignore their argument and only report. The draw
// manager orders its items by depth whatever is passed.
void Removed(const char* name) {
    ReportError(Format("%s() has been removed from Orbiplex and no longer does anything, it should be "
                       "removed from your code",
                       name));
}
} // namespace
void SetSortTextures(int) {
    Removed("SetSortTextures");
}
void SetSortDepth(int) {
    Removed("SetSortDepth");
}
void SetSortTransparentDepth(int) {
    Removed("SetSortTransparentDepth");
}
void SetSortCreated(int) {
    Removed("SetSortCreated");
}

} // namespace orbix
