#pragma once
// The sprite storm both contenders draw: N 32×32 sprites bouncing inside a 1920×1080 canvas,
// moved by the same deterministic steps, and the one 32×32 PNG they all show.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics2d/codecs/PixelBuffer.h"

namespace orbix::bench {

inline constexpr int kStormWidth = 1920, kStormHeight = 1080, kStormSprite = 32;

struct StormScene {
    std::vector<float> x, y, vx, vy;

    explicit StormScene(int count);
    // One frame of movement: every sprite steps by its velocity and bounces off the edges.
    void Step();
    size_t Size() const { return x.size(); }
};

// A soft disc: opaque centre, alpha falling off towards the rim, transparent corners.
PixelBuffer StormSpritePixels();
// Writes the disc as a PNG and returns the path, for loading through the engine.
std::string WriteStormSpritePng();

} // namespace orbix::bench
