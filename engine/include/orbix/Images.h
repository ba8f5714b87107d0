#pragma once
// Images by ID: pictures loaded from PNG, JPEG or GIF files (an animated GIF plays its
// frames), named sub-images of an atlas, single-colour images and render images that can be
// drawn into. Sizes are pixels; colours are 0-255. IDs start at 100001 when not given. An
// image larger than the device's largest texture is shrunk at load, with a warning. A
// command given an image ID that does not exist reports "Image N does not exist" (or a
// message naming the command) and returns 0, unless its comment says it is silent.
#include <cstdint>
#include <string>

namespace orbix {

// Loads an image file; returns its ID. blackIsTransparent 1 makes pure black pixels
// transparent. A file that is missing or cannot be decoded is reported and the image still
// gets its ID, showing a magenta and black checkerboard. The sub-images it offers are read
// from "NAME subimages.txt" or "NAME.atlas" beside it.
uint32_t LoadImage(const std::string& file, int blackIsTransparent = 0);
// As above with a chosen ID; ID 0 or one in use is reported and nothing is loaded.
void LoadImage(uint32_t id, const std::string& file, int blackIsTransparent = 0);
// A new image showing the named rectangle of the parent's atlas; returns its ID, or 0 after
// reporting a missing parent, a parent that is itself a sub-image or an unknown name. It is
// deleted with its parent.
uint32_t LoadSubImage(uint32_t parentId, const std::string& name);
// A 1 × 1 image of one colour (channels above 255 count as 255); returns its ID.
uint32_t CreateImageColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// As above with a chosen ID; ID 0 or one in use is reported.
void CreateImageColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
// An empty image to render into, width × height pixels; format 1 holds depth, any other
// value RGBA colour; mipmap 1 keeps mipmaps where the renderer allows. Returns its ID; 0
// after reporting a size above the device's maximum, and 0 without a message without a
// renderer.
uint32_t CreateRenderImage(uint32_t width, uint32_t height, int format, int mipmap);
// As above with a chosen ID; ID 0 or one in use is reported.
void CreateRenderImage(uint32_t id, uint32_t width, uint32_t height, int format, int mipmap);
// Deletes the image and its sub-images; a missing ID is ignored silently.
void DeleteImage(uint32_t id);
// Deletes every image.
void DeleteAllImages();
// 1 when the image exists; 0 otherwise, without a message.
int GetImageExists(uint32_t id);
// Width in pixels; 0 without a message for a missing ID.
float GetImageWidth(uint32_t id);
// Height in pixels; 0 without a message for a missing ID.
float GetImageHeight(uint32_t id);
// The file the image was loaded from, as given.
std::string GetImageFilename(uint32_t id);
// Minifying filter: 0 nearest pixel, 1 linear. Texture settings belong to a whole texture,
// so a sub-image reports them and keeps its parent's.
void SetImageMinFilter(uint32_t id, int mode);
// Magnifying filter: 0 nearest pixel, 1 linear. A sub-image reports it.
void SetImageMagFilter(uint32_t id, int mode);
// Horizontal texture wrap: 1 repeats, 0 clamps to the edge. A sub-image reports it.
void SetImageWrapU(uint32_t id, int mode);
// Vertical texture wrap: 1 repeats, 0 clamps to the edge. A sub-image reports it.
void SetImageWrapV(uint32_t id, int mode);
// Minifying filter of images made from now on: 0 nearest, 1 or more linear (the default).
void SetDefaultMinFilter(int mode);
// Magnifying filter of images made from now on: 0 nearest, 1 or more linear (the default).
void SetDefaultMagFilter(int mode);
// Horizontal wrap of images made from now on: 1 or more repeats, 0 clamps (the default).
void SetDefaultWrapU(int mode);
// Vertical wrap of images made from now on: 1 or more repeats, 0 clamps (the default).
void SetDefaultWrapV(int mode);
// 1: images loaded from now on get mipmaps (not animated or render images).
void SetGenerateMipmaps(int on);
// Removed: every call reports that it no longer does anything.
void SetImageSavePixels(int on);

// A new image copied from what the back buffer holds now in the rectangle at x, y,
// width × height virtual units (clipped to the window). Returns its ID; 0 after
// reporting an empty rectangle, and 0 without a message without a renderer.
uint32_t GetImage(float x, float y, float width, float height);
// As above with a chosen ID; ID 0 or one in use is reported.
void GetImage(uint32_t id, float x, float y, float width, float height);
// A new image holding the source's pixel rectangle x, y, width × height; returns its ID, or
// 0 after reporting a rectangle not wholly inside the source.
uint32_t CopyImage(uint32_t sourceId, int x, int y, int width, int height);
// As above with a chosen ID; an ID in use is reported, and newId 0 makes an automatic ID.
void CopyImage(uint32_t newId, uint32_t sourceId, int x, int y, int width, int height);
// Resamples the image to width × height pixels (shrunk to the device's maximum), scaling its
// sub-image rectangles. Sizes below 1 are reported; a sub-image is left unchanged silently.
void ResizeImage(uint32_t id, int width, int height);
// Writes the image as PNG for a .png name, else as JPEG, to the write folder or a "raw:"
// path; empty text or a failed write is reported.
void SaveImage(uint32_t id, const std::string& file);
// Copies one channel of the source into one channel of the destination image.
// Channels: 1 = R, 2 = G, 3 = B, 4 = A; the source is placed at (x, y) in the destination.
// Channel numbers outside 1-4 and a missing source are reported.
void SetImageMask(uint32_t destId, uint32_t sourceId, int destChannel, int sourceChannel, int x, int y);
// Makes every pixel of the colour (0-255 each) fully transparent.
void SetImageTransparentColor(uint32_t id, int r, int g, int b);
// Loads the file drawn at scaleX × scaleY of its size, with its sub-images scaled alike;
// returns its ID. cacheMode is not used. 0 without a renderer or when the file cannot be
// loaded (reported).
uint32_t LoadImageResized(const std::string& file, float scaleX, float scaleY, int cacheMode);
// As above with a chosen ID; ID 0 or one in use is reported.
void LoadImageResized(uint32_t id, const std::string& file, float scaleX, float scaleY, int cacheMode);
// Queues a scaled PNG copy of the file for the background cacher, written beside it in the
// write folder as NAME_SX_SY.png unless that exists. Scales of 0 or less and a missing file
// are reported.
void PreCacheImage(const std::string& file, float scaleX, float scaleY);
// Returns once every queued pre-cache job is written.
void WaitForImageCacher();
// Width × 65536 + height read from a PNG, JPEG or GIF file's header; 0 after reporting any
// other extension, a missing file or an unreadable header.
uint32_t GetImageSizeFromFile(const std::string& file);

} // namespace orbix
