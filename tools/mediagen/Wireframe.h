#pragma once
#include "Image.h"
#include "Mesh.h"

namespace orbix::mediagen {

// Orthographic wireframe of a mesh seen from yaw/pitch (degrees), fitted to the picture,
// with the X (red), Y (green) and Z (blue) axes from the origin for orientation.
Image WireframeView(const Mesh& mesh, float yawDegrees, float pitchDegrees, int size);

} // namespace orbix::mediagen
