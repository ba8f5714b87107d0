#pragma once
// Triangle lists for collision tests: boxes and spheres with their corners wound so that
// every face looks outward (or inward, for a room the sphere moves inside).
#include <vector>

#include "core/Math3D.h"

namespace orbix::test {

using Corners = std::vector<Vec3>;

// An axis-aligned box from `lo` to `hi`, faces outward.
Corners BoxCorners(Vec3 lo, Vec3 hi);
// The same box with its faces turned inward: the walls of a room.
Corners RoomCorners(Vec3 lo, Vec3 hi);
// A sphere of `radius` around the origin from rings × segments quads, faces outward.
Corners SphereCorners(float radius, int rings, int segments);
// One square wall in the plane through `centre` facing `normal`, of the given half size.
Corners WallCorners(Vec3 centre, Vec3 normal, float halfSize);

} // namespace orbix::test
