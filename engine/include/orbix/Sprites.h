#pragma once
// Sprites by ID: textured (or plain coloured) quads drawn each frame in depth order among the
// texts, behind or in front of the 3D scene. Positions and sizes are virtual units, angles
// degrees clockwise unless named Rad, colours 0-255, animation speeds frames per second.
// A sprite's position is its top-left corner; its offset is the pivot it turns and scales
// about (the centre until set), and the "ByOffset" commands place that pivot. A new sprite is
// as wide as its image has pixels (10 × 10 without an image), white, depth 10, at 0, 0. IDs
// start at 100001 when not given. A command given a sprite ID that does not exist reports
// "Sprite N does not exist" and returns 0.
#include <cstdint>
#include <string>

namespace orbix {

// Makes a sprite showing the image (0: a plain white box); returns its ID, or 0 after
// reporting an image that does not exist.
uint32_t CreateSprite(uint32_t imageId);
// As above with a chosen ID; ID 0, one in use or a missing image is reported.
void CreateSprite(uint32_t id, uint32_t imageId);
// Makes a sprite with an image of its own loaded from the file (deleted with the sprite); a
// missing file is reported and shows a checkerboard. Returns its ID.
uint32_t LoadSprite(const std::string& file);
// Makes a sprite that is never drawn by the frame (DrawSprite still draws it); returns its ID.
uint32_t CreateDummySprite();
// Copies every setting of the source into a new sprite; returns its ID, or 0 after
// reporting a missing source.
uint32_t CloneSprite(uint32_t sourceId);
// As above with a chosen ID; a missing source, ID 0 or one in use is reported.
void CloneSprite(uint32_t newId, uint32_t sourceId);
// Deletes the sprite and stops its tweens; a missing ID is ignored silently.
void DeleteSprite(uint32_t id);
// Deletes every sprite.
void DeleteAllSprites();
// Draws the sprite now, outside the frame's depth-sorted drawing.
void DrawSprite(uint32_t id);

// Places the sprite's top-left corner.
void SetSpritePosition(uint32_t id, float x, float y);
// Places the sprite's pivot (its offset point).
void SetSpritePositionByOffset(uint32_t id, float x, float y);
void SetSpriteX(uint32_t id, float x); // moves only the left edge
void SetSpriteY(uint32_t id, float y); // moves only the top edge
// Size in virtual units; -1 for one side keeps the image's shape, -1 for both takes the image's
// size in pixels. Sizes reset the scale to 1.
void SetSpriteSize(uint32_t id, float width, float height);
// Scales the set size, keeping the top-left corner in place (1 is the set size).
void SetSpriteScale(uint32_t id, float sx, float sy);
// Scales the set size about the pivot.
void SetSpriteScaleByOffset(uint32_t id, float sx, float sy);
// Sets the pivot, measured from the top-left corner; the point placed last (corner or pivot)
// stays where it is.
void SetSpriteOffset(uint32_t id, float x, float y);
// Turns the sprite about its pivot, in degrees clockwise.
void SetSpriteAngle(uint32_t id, float degrees);
void SetSpriteAngleRad(uint32_t id, float radians); // in radians
// Drawing order: higher depths are drawn first, behind lower ones; depths above the 3D scene
// depth (5000) lie behind the 3D scene.
void SetSpriteDepth(uint32_t id, int depth);
// Colour the image is multiplied by, 0-255 per channel; alpha below 255 makes the sprite
// blend unless its transparency was set.
void SetSpriteColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
void SetSpriteColorRed(uint32_t id, uint32_t value);   // one channel, 0-255
void SetSpriteColorGreen(uint32_t id, uint32_t value); // one channel, 0-255
void SetSpriteColorBlue(uint32_t id, uint32_t value);  // one channel, 0-255
void SetSpriteColorAlpha(uint32_t id, uint32_t value); // one channel, 0-255
// 1 draws the sprite, 0 hides it.
void SetSpriteVisible(uint32_t id, int on);
// 0 freezes the sprite's animation; 1 lets it play.
void SetSpriteActive(uint32_t id, int on);
// Shows another image (0: none) and drops the animation frames; keepShape is not used. A
// missing image is reported.
void SetSpriteImage(uint32_t id, uint32_t imageId, int keepShape = 0);
// Binds an extra image to texture stage 1-7 for a sprite shader (0 removes it); another
// stage or a missing image is reported.
void SetSpriteAdditionalImage(uint32_t id, uint32_t imageId, int stage);
// Cuts the image into frameCount frames of frameWidth × frameHeight pixels, left to right
// and then down; an image too small is reported. frameCount 0 removes the animation.
void SetSpriteAnimation(uint32_t id, int frameWidth, int frameHeight, int frameCount);
// Adds an image as the next animation frame; a missing image is reported.
void AddSpriteAnimationFrame(uint32_t id, uint32_t imageId);
// Removes every animation frame and stops playing.
void ClearSpriteAnimationFrames(uint32_t id);
// Plays frames fromFrame to toFrame (1-based; -1 the first or last; backwards when toFrame
// is lower) at `fps`, looping when loop is 1. Does nothing without animation frames.
void PlaySprite(uint32_t id, float fps = 10, int loop = 1, int fromFrame = -1, int toFrame = -1);
// Stops the animation on its current frame.
void StopSprite(uint32_t id);
// Continues a stopped animation; without an earlier PlaySprite it is reported and plays at 60.
void ResumeSprite(uint32_t id);
// Shows frame `frame` (1-based); no animation or a frame out of range is reported (the frame
// is then clamped).
void SetSpriteFrame(uint32_t id, int frame);
// Animation speed in frames per second (0 or less: 1000).
void SetSpriteSpeed(uint32_t id, float fps);
// 1 mirrors the image horizontally or vertically (the pivot mirrors with it).
void SetSpriteFlip(uint32_t id, int horizontal, int vertical);
// 0 opaque, 1 alpha blend, 2 additive, 3 the blend modes set by SetSpriteBlendModes; other
// values are ignored. Until set, the sprite blends when its image or colour has transparency.
void SetSpriteTransparency(uint32_t id, int mode);
// Blend factors for transparency 3: 0 zero, 1 one, 2 source alpha, 3 1 - source alpha,
// 4 destination alpha, 5 1 - destination alpha, 6 source colour, 7 1 - source colour,
// 8 destination colour, 9 1 - destination colour, 10 source alpha saturate; others ignored.
void SetSpriteBlendModes(uint32_t id, int source, int destination);
// Shrinks the image's UVs by this many texture pixels on each side, to keep neighbouring
// atlas pictures out (sub-images use at least 0.5).
void SetSpriteUVBorder(uint32_t id, float pixels);
// Shifts the image's UVs, in texture widths and heights (1 is the whole texture).
void SetSpriteUVOffset(uint32_t id, float u, float v);
// Divides the UV span: 2 shows half the image across the sprite (values below 0.0001 count as
// 0.0001).
void SetSpriteUVScale(uint32_t id, float u, float v);
// Per-corner UVs: top-left (u1, v1), bottom-left, top-right, bottom-right; reset returns to
// the UVs of the image or frame.
void SetSpriteUV(uint32_t id, float u1, float v1, float u2, float v2, float u3, float v3, float u4, float v4);
void ResetSpriteUV(uint32_t id); // back to the UVs of the image or frame
// A shader loaded by command; 0 returns to the default sprite shader. A missing sprite or
// shader is reported.
void SetSpriteShader(uint32_t id, uint32_t shaderId);
// Clips the sprite to a rectangle in virtual units, corners in any order; all zero turns it
// off. Hit tests outside it miss.
void SetSpriteScissor(uint32_t id, float x1, float y1, float x2, float y2);
// 1 rounds the sprite's corners to whole device pixels when drawn.
void SetSpriteSnap(uint32_t id, int on);
// Records whether the sprite is fixed to the screen; with no view offset or zoom in the
// engine it changes nothing drawn.
void FixSpriteToScreen(uint32_t id, int fixed);

// 1 when the sprite exists; 0 otherwise, without a message.
int GetSpriteExists(uint32_t id);
// Top-left corner.
float GetSpriteX(uint32_t id);
float GetSpriteY(uint32_t id); // top edge
// Pivot position.
float GetSpriteXByOffset(uint32_t id);
float GetSpriteYByOffset(uint32_t id); // pivot Y
// Size after scaling, in virtual units.
float GetSpriteWidth(uint32_t id);
float GetSpriteHeight(uint32_t id); // height after scaling
// Scale of the set size.
float GetSpriteScaleX(uint32_t id);
float GetSpriteScaleY(uint32_t id); // vertical scale
// Pivot measured from the top-left corner.
float GetSpriteOffsetX(uint32_t id);
float GetSpriteOffsetY(uint32_t id); // pivot Y from the top edge
// Angle in degrees, 0 to 360.
float GetSpriteAngle(uint32_t id);
float GetSpriteAngleRad(uint32_t id); // in radians, 0 to 2 pi
int GetSpriteDepth(uint32_t id);      // the drawing depth
// Colour channels, 0-255.
int GetSpriteColorRed(uint32_t id);
int GetSpriteColorGreen(uint32_t id); // green
int GetSpriteColorBlue(uint32_t id);  // blue
int GetSpriteColorAlpha(uint32_t id); // alpha
// 1 when visible.
int GetSpriteVisible(uint32_t id);
// 1 when active (animating).
int GetSpriteActive(uint32_t id);
// 1 when mirrored horizontally or vertically.
int GetSpriteFlippedH(uint32_t id);
int GetSpriteFlippedV(uint32_t id); // 1 when mirrored vertically
// 1 while the animation plays.
int GetSpritePlaying(uint32_t id);
// Frame shown, 1-based (1 also without an animation).
int GetSpriteCurrentFrame(uint32_t id);
// Number of animation frames (0 without an animation).
int GetSpriteFrameCount(uint32_t id);
// ID of the image shown; 0 without one or for a LoadSprite image.
uint32_t GetSpriteImageID(uint32_t id);
// 0 opaque, 1 alpha blend, 2 additive, 3 custom blend modes.
int GetSpriteTransparency(uint32_t id);
// 1 when the sprite's bounding circle reaches the canvas or its border bars.
int GetSpriteInScreen(uint32_t id);
// 1 when the virtual point lies on the sprite's turned quad (and inside its scissor).
int GetSpriteHitTest(uint32_t id, float x, float y);
// ID of the sprite with the lowest depth under the virtual point, 0 when none; hidden and
// dummy sprites count too.
uint32_t GetSpriteHit(float x, float y);

// Overlap of the sprite's drawn quad with a box (corners in any order), a circle or another
// sprite's quad, and the distance between two sprites' quads (0 when they overlap).
int GetSpriteInBox(uint32_t id, float x1, float y1, float x2, float y2);
int GetSpriteInCircle(uint32_t id, float x, float y, float radius); // 1 when overlapping the circle
int GetSpriteCollision(uint32_t id, uint32_t otherId);              // 1 when the two quads overlap
float GetSpriteDistance(uint32_t id, uint32_t otherId);             // gap between the two quads

// Points relative to the sprite's pivot, turned with the sprite, to world coordinates and back.
float GetWorldXFromSprite(uint32_t id, float x, float y);
float GetWorldYFromSprite(uint32_t id, float x, float y); // world Y of a sprite point
float GetSpriteXFromWorld(uint32_t id, float x, float y); // sprite X of a world point
float GetSpriteYFromWorld(uint32_t id, float x, float y); // sprite Y of a world point
// Image pixels to sprite units (0 without an image).
float GetSpriteXFromPixel(uint32_t id, int x);
float GetSpriteYFromPixel(uint32_t id, int y); // image pixel rows to sprite units

// The depth at which the 3D scene lies among the 2D items (default 5000).
void SetGlobal3DSceneDepth(int depth);
// Removed: each call reports that it no longer does anything (sprites are always sorted by
// depth).
void SetSortTextures(int on);
void SetSortDepth(int on);            // removed
void SetSortTransparentDepth(int on); // removed
void SetSortCreated(int on);          // removed

} // namespace orbix
