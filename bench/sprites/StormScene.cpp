/*
 * Holds the moving sprites of the storm and makes the picture they share. The constructor scatters
 * them from a fixed seed and Step advances them one frame, so equal counts and equal numbers of
 * steps give the same scene. StormSpritePixels computes the image in memory, and
 * WriteStormSpritePng stores that same image as a file.
 */
#include "StormScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>

#include <unistd.h>

#include "graphics2d/codecs/PngCodec.h"

namespace orbix::bench {

StormScene::StormScene(int count) : x(count), y(count), vx(count), vy(count) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<float> px(0, kStormWidth - kStormSprite),
        py(0, kStormHeight - kStormSprite);
    std::uniform_real_distribution<float> speed(-3, 3);
    for (int i = 0; i < count; ++i)
        x[i] = px(random), y[i] = py(random), vx[i] = speed(random), vy[i] = speed(random);
}

void StormScene::Step() {
    constexpr float right = kStormWidth - kStormSprite, bottom = kStormHeight - kStormSprite;
    for (size_t i = 0; i < x.size(); ++i) {
        x[i] += vx[i];
        y[i] += vy[i];
        // Past an edge the sprite is put back on it and turned round: x 1 with speed -3 reaches
        // -2, becomes 0, and moves to 3 next.
        if (x[i] < 0 || x[i] > right) vx[i] = -vx[i], x[i] = std::clamp(x[i], 0.0f, right);
        if (y[i] < 0 || y[i] > bottom) vy[i] = -vy[i], y[i] = std::clamp(y[i], 0.0f, bottom);
    }
}

PixelBuffer StormSpritePixels() {
    PixelBuffer p;
    p.Allocate(kStormSprite, kStormSprite);
    const float centre = (kStormSprite - 1) / 2.0f;
    for (uint32_t row = 0; row < p.height; ++row)
        for (uint32_t col = 0; col < p.width; ++col) {
            // Distance from the centre in half widths; alpha stays full up to 2/3 and fades to 0
            // at 1.
            const float d = std::hypot(col - centre, row - centre) / (kStormSprite / 2.0f);
            uint8_t* px = p.Pixel(col, row);
            px[0] = static_cast<uint8_t>(255 - col * 4), px[1] = static_cast<uint8_t>(120 + row * 4),
            px[2] = 200;
            px[3] = static_cast<uint8_t>(std::clamp((1.0f - d) * 3.0f, 0.0f, 1.0f) * 255);
        }
    return p;
}

std::string WriteStormSpritePng() {
    std::vector<uint8_t> file;
    EncodePng(StormSpritePixels(), file);
    // The process id keeps simultaneous runs from sharing a file.
    const std::string path = "/tmp/orbix_storm_sprite_" + std::to_string(getpid()) + ".png";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(file.data(), 1, file.size(), f);
        std::fclose(f);
    }
    return path;
}

} // namespace orbix::bench
