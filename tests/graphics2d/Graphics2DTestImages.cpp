/*
 * Builds small in-memory pictures for tests and moves them into the image registry, which then
 * owns each Image.
 */
#include "graphics2d/Graphics2DTestImages.h"

#include <memory>

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"

namespace orbix::test {

PixelBuffer ColourStrip(const std::vector<std::array<uint8_t, 4>>& colours, uint32_t cellWidth,
                        uint32_t height) {
    PixelBuffer p;
    p.Allocate(static_cast<uint32_t>(colours.size()) * cellWidth, height);
    // With cellWidth 4, x 0 to 3 take colour 0 and x 4 to 7 colour 1. An empty list gives width 0,
    // so the division is not reached.
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < p.width; ++x)
            for (int k = 0; k < 4; ++k)
                p.Pixel(x, y)[k] = colours[x / cellWidth][k];
    return p;
}

uint32_t AddImage(uint32_t id, PixelBuffer pixels) {
    auto image = std::make_unique<Image>();
    image->SetPixels(std::move(pixels));
    image->id = id;
    Images().Insert(id, std::move(image));
    return id;
}

} // namespace orbix::test
