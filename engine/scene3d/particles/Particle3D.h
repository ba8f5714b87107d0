#pragma once
// One particle of a 3D emitter's ring.
#include <cstdint>

#include "core/Math3D.h"

namespace orbix {

struct Particle3D {
    Vec3 position;
    Vec3 velocity;
    float colour[4] = {1, 1, 1, 1}; // red, green, blue, alpha, 0..1
    float scale = 1;
    float age = 0; // seconds
    bool alive = false;
    uint16_t colourKey = 0; // the key frame the particle's colour has reached
    uint16_t scaleKey = 0;
};

} // namespace orbix
