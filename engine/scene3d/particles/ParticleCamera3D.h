#pragma once
// What drawing 3D particles needs of the camera: its matrices and the world directions of
// its right and up axes, which the quads are built along so that they face it.
#include "core/Math3D.h"

namespace orbix {

struct ParticleCamera3D {
    Mat4 view;
    Mat4 projection;
    Vec3 right{1, 0, 0};
    Vec3 up{0, 1, 0};
};

} // namespace orbix
