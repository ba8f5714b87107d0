#pragma once
#include <vector>

#include "Mesh.h"

namespace orbix::mediagen {

// A point of a tube's centre line; all tube centre lines lie in the XZ plane.
struct TubeSection {
    Vec3 centre;
    Vec3 tangent;          // unit direction of travel
    float radius = 0;      // inner radius
    float radiusSlope = 0; // d(radius)/d(distance), to tilt the normals of flaring walls
    float distance = 0;    // along the centre line, for texture U
};

// A tube with walls of the given thickness: the inner surface faces the axis, the outer
// faces away, and rims close the wall at both ends. U runs along (tilesAlong over the
// whole length), V around (tilesAround per turn).
Mesh Tube(const std::vector<TubeSection>& sections, int segments, float wall, float tilesAlong,
          float tilesAround);

Mesh Box(Vec3 min, Vec3 max);
Mesh Sphere(float radius, int rings, int segments);
// Along +Z from z = 0 to length, radius r0 at the start and r1 at the end, capped.
Mesh Cylinder(float r0, float r1, float length, int segments);
// A star-shaped outline in the XY plane (either winding), extruded from z = -t/2 to t/2,
// with planar UVs over its bounds.
Mesh Extrude(const std::vector<float>& outlineXY, float thickness);
// Turns a mesh built along +Z so that +Z points along `direction`, then moves it to `at`.
Mesh Oriented(Mesh mesh, Vec3 direction, Vec3 at);

} // namespace orbix::mediagen
