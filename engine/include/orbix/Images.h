#pragma once
// Image commands: loading, sub-images, colour and render images, texture settings.
#include <cstdint>
#include <string>

namespace orbix {

uint32_t LoadImage(const std::string& file, int blackIsTransparent = 0);
void LoadImage(uint32_t id, const std::string& file, int blackIsTransparent = 0);
uint32_t LoadSubImage(uint32_t parentId, const std::string& name);
uint32_t CreateImageColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a);
void CreateImageColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a);
uint32_t CreateRenderImage(uint32_t width, uint32_t height, int format, int mipmap);
void CreateRenderImage(uint32_t id, uint32_t width, uint32_t height, int format, int mipmap);
void DeleteImage(uint32_t id);
void DeleteAllImages();
int GetImageExists(uint32_t id);
float GetImageWidth(uint32_t id);
float GetImageHeight(uint32_t id);
std::string GetImageFilename(uint32_t id);
void SetImageMinFilter(uint32_t id, int mode);
void SetImageMagFilter(uint32_t id, int mode);
void SetImageWrapU(uint32_t id, int mode);
void SetImageWrapV(uint32_t id, int mode);
void SetDefaultMinFilter(int mode);
void SetDefaultMagFilter(int mode);
void SetDefaultWrapU(int mode);
void SetDefaultWrapV(int mode);
void SetGenerateMipmaps(int on);
void SetImageSavePixels(int on);

// Image operations: capture, copy, resize, save, channel masks, colour keys, scaled loads.
// x, y, width, height of GetImage are virtual coordinates.
uint32_t GetImage(float x, float y, float width, float height);
void GetImage(uint32_t id, float x, float y, float width, float height);
uint32_t CopyImage(uint32_t sourceId, int x, int y, int width, int height);
void CopyImage(uint32_t newId, uint32_t sourceId, int x, int y, int width, int height);
void ResizeImage(uint32_t id, int width, int height);
void SaveImage(uint32_t id, const std::string& file);
// Channels: 1 = R, 2 = G, 3 = B, 4 = A; the source is placed at (x, y) in the destination.
void SetImageMask(uint32_t destId, uint32_t sourceId, int destChannel, int sourceChannel, int x, int y);
void SetImageTransparentColor(uint32_t id, int r, int g, int b);
uint32_t LoadImageResized(const std::string& file, float scaleX, float scaleY, int cacheMode);
void LoadImageResized(uint32_t id, const std::string& file, float scaleX, float scaleY, int cacheMode);
// Queues a scaled PNG copy of the file for the background cacher.
void PreCacheImage(const std::string& file, float scaleX, float scaleY);
// Returns once every queued pre-cache job is written.
void WaitForImageCacher();
// Width × 65536 + height from the file's header, 0 on failure.
uint32_t GetImageSizeFromFile(const std::string& file);

}  // namespace orbix
