#pragma once
// The sphere slide: a sphere cast that glides along what it hits, up to three contacts, the
// way a character moves along walls and into creases and corners.
#include <functional>

#include "core/Math3D.h"
#include "scene3d/collision/CollisionResults.h"

namespace orbix {

// One whole sphere-cast query: results.BeginQuery(), then every tree; true when something
// was hit (the cast is left unfinished).
using SphereCastQuery = std::function<bool(Vec3 start, Vec3 end, float radius)>;

// Slides a sphere of `radius` from start towards end. False when the first cast hits nothing.
// Otherwise slots 1..k hold the contacts (k = the hit count) and slot 0 is a copy of the last
// one whose slide position is where the sphere comes to rest.
bool SphereSlide(CollisionResults& results, Vec3 start, Vec3 end, float radius, const SphereCastQuery& cast);

} // namespace orbix
