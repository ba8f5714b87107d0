#pragma once
#include "Image.h"

namespace orbix::mediagen {

constexpr int kTunnelTextureSize = 512;

// Tunnel wall surfaces; each repeats seamlessly in U and V.
Image HolodeckTexture();
Image Holodeck2Texture();
Image IronTexture();
Image ElectronicTexture();
Image BarkTexture();
Image StoneWallTexture();
Image WickerTexture();
Image CircleGridTexture();
Image StoneCladdingTexture();
Image StoneCladdingBlueTexture();
Image Concrete1Texture();
Image Concrete2Texture();
Image MetalPlateTexture();
Image StackedSlabsTexture();
Image CobblestoneTexture();

// The same surface with framed window openings (alpha 0) that the stars show through.
Image WithWindows(const Image& surface);

} // namespace orbix::mediagen
