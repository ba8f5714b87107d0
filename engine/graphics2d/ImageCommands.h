/*
 * Commands refer to images by number, so a caller holds no pointer to one. Loading, colour images
 * and render images each come as a pair: one overload returns a uint32_t, the other takes the ID
 * as its first argument and returns nothing. The texture settings follow the same split, with
 * per-image setters that take an ID and default setters that take only a mode.
 */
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

}  // namespace orbix
