#pragma once
// Sprite commands.
#include <cstdint>
#include <string>

namespace orbix {

uint32_t CreateSprite(uint32_t imageId);
void CreateSprite(uint32_t id, uint32_t imageId);
uint32_t LoadSprite(const std::string& file);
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
void SetSpriteColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
void SetSpriteColorRed(uint32_t id, uint32_t value);
void SetSpriteColorGreen(uint32_t id, uint32_t value);
void SetSpriteColorBlue(uint32_t id, uint32_t value);
void SetSpriteColorAlpha(uint32_t id, uint32_t value);
void SetSpriteVisible(uint32_t id, int on);
void SetSpriteActive(uint32_t id, int on);
void SetSpriteImage(uint32_t id, uint32_t imageId, int keepShape = 0);
void SetSpriteAdditionalImage(uint32_t id, uint32_t imageId, int stage);
void SetSpriteAnimation(uint32_t id, int frameWidth, int frameHeight, int frameCount);
void AddSpriteAnimationFrame(uint32_t id, uint32_t imageId);
void ClearSpriteAnimationFrames(uint32_t id);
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
// Per-corner UVs: top-left (u1, v1), bottom-left, top-right, bottom-right; reset returns to
// the UVs of the image or frame.
void SetSpriteUV(uint32_t id, float u1, float v1, float u2, float v2, float u3, float v3, float u4, float v4);
void ResetSpriteUV(uint32_t id);
// A shader loaded by command; 0 returns to the default sprite shader.
void SetSpriteShader(uint32_t id, uint32_t shaderId);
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
int GetSpriteFlippedH(uint32_t id);
int GetSpriteFlippedV(uint32_t id);
int GetSpritePlaying(uint32_t id);
int GetSpriteCurrentFrame(uint32_t id);
int GetSpriteFrameCount(uint32_t id);
uint32_t GetSpriteImageID(uint32_t id);
int GetSpriteTransparency(uint32_t id);
int GetSpriteInScreen(uint32_t id);
int GetSpriteHitTest(uint32_t id, float x, float y);
uint32_t GetSpriteHit(float x, float y);

// Overlap of the sprite's drawn quad with a box (corners in any order), a circle or another
// sprite's quad, and the distance between two sprites' quads (0 when they overlap).
int GetSpriteInBox(uint32_t id, float x1, float y1, float x2, float y2);
int GetSpriteInCircle(uint32_t id, float x, float y, float radius);
int GetSpriteCollision(uint32_t id, uint32_t otherId);
float GetSpriteDistance(uint32_t id, uint32_t otherId);

// Points relative to the sprite's pivot, turned with the sprite, to world coordinates and back.
float GetWorldXFromSprite(uint32_t id, float x, float y);
float GetWorldYFromSprite(uint32_t id, float x, float y);
float GetSpriteXFromWorld(uint32_t id, float x, float y);
float GetSpriteYFromWorld(uint32_t id, float x, float y);
// Image pixels to sprite units (0 without an image).
float GetSpriteXFromPixel(uint32_t id, int x);
float GetSpriteYFromPixel(uint32_t id, int y);

// The depth at which the 3D scene lies among the 2D items (default 5000).
void SetGlobal3DSceneDepth(int depth);
void SetSortTextures(int on);
void SetSortDepth(int on);
void SetSortTransparentDepth(int on);
void SetSortCreated(int on);

}  // namespace orbix
