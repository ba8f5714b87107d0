#pragma once
// Ray casts, sphere casts and sphere slides against one object or (object 0) every object
// with collision on, and the getters of the engine-wide result set, which each cast replaces.
// Coordinates and distances are world units. An object that does not exist or has collision
// off gives 0 without a message; coordinates that are not finite numbers, or a negative
// radius, are reported and give 0. The result getters take a slot index: an index below 0
// or at or beyond the capacity (4 by default) gives 0, and slots past the hit count keep the
// values of earlier casts.
#include <cstdint>

namespace orbix {

// Casts a ray from the first point to the second. With an object ID: 1 on a hit, else 0.
// With 0: the ID of the nearest object hit, else 0.
uint32_t ObjectRayCast(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2);
// As ObjectRayCast, for a sphere of `radius` moving from the first point to the second.
uint32_t ObjectSphereCast(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2,
                          float radius);
// As ObjectSphereCast, sliding along what it hits; slot 0's slide position is where the
// sphere comes to rest.
uint32_t ObjectSphereSlide(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2,
                           float radius);

// Hits of the last cast: 1 after a ray or sphere cast hit, one per contact after a slide, 0
// after a miss.
int GetObjectRayCastNumHits();
float GetObjectRayCastX(int index); // hit point; for spheres the sphere centre at contact
float GetObjectRayCastY(int index); // Y of the hit point
float GetObjectRayCastZ(int index); // Z of the hit point
// Unit normal of the surface hit.
float GetObjectRayCastNormalX(int index);
float GetObjectRayCastNormalY(int index); // Y of the normal
float GetObjectRayCastNormalZ(int index); // Z of the normal
// The cast's movement (end minus start) reflected off the surface: a direction and length,
// not a point.
float GetObjectRayCastBounceX(int index);
float GetObjectRayCastBounceY(int index); // Y of the bounce
float GetObjectRayCastBounceZ(int index); // Z of the bounce
// Where the end point comes to lie when pushed back onto the surface's plane.
float GetObjectRayCastSlideX(int index);
float GetObjectRayCastSlideY(int index); // Y of the slide position
float GetObjectRayCastSlideZ(int index); // Z of the slide position
// Distance from the start point to the hit.
float GetObjectRayCastDistance(int index);
// ID of the object hit.
uint32_t GetObjectRayCastHitID(int index);

} // namespace orbix
