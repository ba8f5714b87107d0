#pragma once
// Ray casts, sphere casts and sphere slides against one object or (object 0) every object
// with collision on, and the getters of the engine-wide result set. Coordinates are world
// space. An object that does not exist gives 0 without a message.
#include <cstdint>

namespace orbix {

// With an object ID: 1 on a hit, else 0. With 0: the ID of the nearest object hit, else 0.
uint32_t ObjectRayCast(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2);
// As ObjectRayCast, for a sphere of `radius` moving from the first point to the second.
uint32_t ObjectSphereCast(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2, float radius);
// As ObjectSphereCast, sliding along what it hits; slot 0's slide position is where the
// sphere comes to rest.
uint32_t ObjectSphereSlide(uint32_t id, float x1, float y1, float z1, float x2, float y2, float z2, float radius);

// Getters by slot index; 0 for an index below 0 or at or beyond the capacity (4 by default).
int GetObjectRayCastNumHits();
float GetObjectRayCastX(int index);  // hit point; for spheres the sphere centre at contact
float GetObjectRayCastY(int index);
float GetObjectRayCastZ(int index);
float GetObjectRayCastNormalX(int index);
float GetObjectRayCastNormalY(int index);
float GetObjectRayCastNormalZ(int index);
float GetObjectRayCastBounceX(int index);
float GetObjectRayCastBounceY(int index);
float GetObjectRayCastBounceZ(int index);
float GetObjectRayCastSlideX(int index);
float GetObjectRayCastSlideY(int index);
float GetObjectRayCastSlideZ(int index);
float GetObjectRayCastDistance(int index);
uint32_t GetObjectRayCastHitID(int index);

}  // namespace orbix
