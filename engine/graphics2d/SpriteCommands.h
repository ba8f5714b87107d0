/*
 * Declares the ID-based functions through which callers create, change, query and delete sprites
 * without holding a Sprite pointer. A sprite is created first, its ID is then passed to the
 * setters and getters, and the ID stops being valid once the sprite is deleted. Switches are
 * passed and returned as int, where nonzero means on.
 */
#pragma once
// Sprite commands.
#include <cstdint>
#include <string>

namespace orbix {

// Picks a free ID and returns it, or returns 0 if the image does not exist. The two-argument
// overload uses the caller's ID instead, which must be nonzero and unused.
uint32_t CreateSprite(uint32_t imageId);
void CreateSprite(uint32_t id, uint32_t imageId);
uint32_t LoadSprite(const std::string& file);
// Makes a sprite that the draw manager does not list, so it is not drawn or updated automatically.
uint32_t CreateDummySprite();
uint32_t CloneSprite(uint32_t sourceId);
void CloneSprite(uint32_t newId, uint32_t sourceId);
void DeleteSprite(uint32_t id);
void DeleteAllSprites();
void DrawSprite(uint32_t id);

void SetSpritePosition(uint32_t id, float x, float y);
void SetSpritePositionByOffset(uint32_t id, float x, float y);
void SetSpriteX(uint32_t id, float x);
void SetSpriteY(uint32_t id, float y);
void SetSpriteSize(uint32_t id, float width, float height);
void SetSpriteScale(uint32_t id, float sx, float sy);
void SetSpriteScaleByOffset(uint32_t id, float sx, float sy);
void SetSpriteOffset(uint32_t id, float x, float y);
void SetSpriteAngle(uint32_t id, float degrees);
void SetSpriteAngleRad(uint32_t id, float radians);
void SetSpriteDepth(uint32_t id, int depth);
// Channels run from 0 to 255, with 255 as full strength; 51 becomes 0.2 inside the sprite.
void SetSpriteColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
void SetSpriteColorRed(uint32_t id, uint32_t value);
void SetSpriteColorGreen(uint32_t id, uint32_t value);
void SetSpriteColorBlue(uint32_t id, uint32_t value);
void SetSpriteColorAlpha(uint32_t id, uint32_t value);
void SetSpriteVisible(uint32_t id, int on);
void SetSpriteActive(uint32_t id, int on);
void SetSpriteImage(uint32_t id, uint32_t imageId, int keepShape = 0);
// The stage must be 1 to 7, and image ID 0 passes no image for that stage.
void SetSpriteAdditionalImage(uint32_t id, uint32_t imageId, int stage);
void SetSpriteAnimation(uint32_t id, int frameWidth, int frameHeight, int frameCount);
void AddSpriteAnimationFrame(uint32_t id, uint32_t imageId);
void ClearSpriteAnimationFrames(uint32_t id);
// The defaults play at 10 frames per second with looping on, and leave both frame limits at -1.
void PlaySprite(uint32_t id, float fps = 10, int loop = 1, int fromFrame = -1, int toFrame = -1);
void StopSprite(uint32_t id);
void ResumeSprite(uint32_t id);
void SetSpriteFrame(uint32_t id, int frame);
void SetSpriteSpeed(uint32_t id, float fps);
void SetSpriteFlip(uint32_t id, int horizontal, int vertical);
void SetSpriteTransparency(uint32_t id, int mode);
void SetSpriteBlendModes(uint32_t id, int source, int destination);
void SetSpriteUVBorder(uint32_t id, float pixels);
void SetSpriteUVOffset(uint32_t id, float u, float v);
void SetSpriteUVScale(uint32_t id, float u, float v);
void SetSpriteScissor(uint32_t id, float x1, float y1, float x2, float y2);
void SetSpriteSnap(uint32_t id, int on);
void FixSpriteToScreen(uint32_t id, int fixed);

int GetSpriteExists(uint32_t id);
float GetSpriteX(uint32_t id);
float GetSpriteY(uint32_t id);
float GetSpriteXByOffset(uint32_t id);
float GetSpriteYByOffset(uint32_t id);
float GetSpriteWidth(uint32_t id);
float GetSpriteHeight(uint32_t id);
float GetSpriteScaleX(uint32_t id);
float GetSpriteScaleY(uint32_t id);
float GetSpriteOffsetX(uint32_t id);
float GetSpriteOffsetY(uint32_t id);
float GetSpriteAngle(uint32_t id);
float GetSpriteAngleRad(uint32_t id);
int GetSpriteDepth(uint32_t id);
int GetSpriteColorRed(uint32_t id);
int GetSpriteColorGreen(uint32_t id);
int GetSpriteColorBlue(uint32_t id);
int GetSpriteColorAlpha(uint32_t id);
int GetSpriteVisible(uint32_t id);
int GetSpriteActive(uint32_t id);
int GetSpritePlaying(uint32_t id);
// Counts from 1, so it equals GetSpriteFrameCount on the last frame.
int GetSpriteCurrentFrame(uint32_t id);
int GetSpriteFrameCount(uint32_t id);
uint32_t GetSpriteImageID(uint32_t id);
int GetSpriteTransparency(uint32_t id);
int GetSpriteInScreen(uint32_t id);
int GetSpriteHitTest(uint32_t id, float x, float y);
// Returns the ID of the hit sprite with the lowest Z, or 0 for no hit.
uint32_t GetSpriteHit(float x, float y);

void SetGlobal3DDepth(int depth);
// This and the three switches after it only report that they were removed.
void SetSortTextures(int on);
void SetSortDepth(int on);
void SetSortTransparentDepth(int on);
void SetSortCreated(int on);

}  // namespace orbix
