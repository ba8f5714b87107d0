/*
 * Creates, clones, instances and deletes objects for the public commands. Each creation command
 * pairs a set of error messages with a build step, and the registration helpers take both.
 * Commands come in two forms: one without an ID that returns the new one, and one that takes the
 * ID from the caller. Copying commands look up their source first and stop if it is missing.
 */
#include <memory>

#include "core/MemoryTrim.h"
#include "scene3d/MeshPrimitives.h"
#include "scene3d/Object3D.h"
#include "scene3d/ObjectLookup.h"
#include "scene3d/ObjectRegistration.h"
#include "scene3d/Scene3DRegistries.h"
#include <orbix/Objects.h>

namespace orbix {

namespace {

// The %d stands for the refused ID.
constexpr const char* kCreateZero = "Failed to create object %d, ID must be greater than 0";

// One primitive mesh, then the collision tree (collision is on for a new object).
BuildObject WithMesh(std::shared_ptr<MeshGeometry> geometry) {
    // The geometry is captured by shared pointer, so it lives as long as the build step does, even
    // after the command's own reference is gone.
    return [geometry](Object3D& o) {
        o.AddMesh(geometry);
        // AddMesh does not build a tree, so without this call the new object could not be hit.
        o.GeometryChanged();
    };
}

// Each set holds, in order, the text for no free ID, the text for ID 0 and the opening words of
// the other errors.
const CreateMessages kBox{"Failed to create box object - No free IDs found", kCreateZero,
                          "Failed to create box object "};
const CreateMessages kSphere{"Failed to create sphere object - No free IDs found", kCreateZero,
                             "Failed to create sphere object "};
const CreateMessages kCapsule{"Failed to create capsule object - No free IDs found", kCreateZero,
                              "Failed to create capsule object "};
const CreateMessages kCone{"Failed to create cone object - No free IDs found", kCreateZero,
                           "Failed to create cone object "};
const CreateMessages kCylinder{"Failed to create cylinder object - No free IDs found", kCreateZero,
                               "Failed to create cylinder object "};
const CreateMessages kPlane{"Failed to create plane object - No free IDs found", kCreateZero,
                            "Failed to create plane object "};
const CreateMessages kQuad{"Failed to create quad object - No free IDs found", kCreateZero,
                           "Failed to create quad object "};
const CreateMessages kClone{"Failed to clone object - No free IDs found",
                            "Failed to load object %d, ID must be greater than 0", "Failed to load object "};
const CreateMessages kInstance{"Failed to instance object - No free IDs found", kCreateZero,
                               "Failed to instance object "};

// Unlike the other primitives, the geometry is made inside the build step, so nothing is made
// until that step runs.
BuildObject Quad() {
    return [](Object3D& o) {
        // GeometryChanged is not called: collision goes off below, so no tree is wanted.
        o.AddMesh(MakeScreenQuadGeometry());
        // A full-screen pass: unlit, no collision, fog or shadows, never culled, no depth.
        o.SetFlag(Object3D::kLit | Object3D::kCollision | Object3D::kFog | Object3D::kReceivesShadow, false);
        // SetFlag sets or clears the whole mask at once, so bits going on and bits going off need
        // separate calls.
        o.SetFlag(Object3D::kNoScreenCulling | Object3D::kQuadShaderDefault, true);
        o.State().SetDepth(false, false, kDepthAlways);
    };
}

BuildObject CopyOf(Object3D* source, bool instance) {
    // Holds a plain pointer to the source, so the step must run while the source still exists. The
    // commands below look the source up and pass the step on directly.
    return [source, instance](Object3D& o) { o.CopyFrom(*source, instance); };
}

} // namespace

// The geometry is an argument, so it is made before the helper is entered.
uint32_t CreateObjectBox(float w, float h, float d) {
    return CreateAutoObject(kBox, WithMesh(MakeBoxGeometry(w, h, d)));
}
// Here too the geometry is made first, even if the helper then refuses the ID.
void CreateObjectBox(uint32_t id, float w, float h, float d) {
    CreateObjectWithId(id, kBox, WithMesh(MakeBoxGeometry(w, h, d)));
}

uint32_t CreateObjectSphere(float diameter, int rows, int columns) {
    return CreateAutoObject(kSphere, WithMesh(MakeSphereGeometry(diameter, rows, columns)));
}
void CreateObjectSphere(uint32_t id, float diameter, int rows, int columns) {
    CreateObjectWithId(id, kSphere, WithMesh(MakeSphereGeometry(diameter, rows, columns)));
}

uint32_t CreateObjectCapsule(float diameter, float height, int axis) {
    return CreateAutoObject(kCapsule, WithMesh(MakeCapsuleGeometry(diameter, height, axis)));
}
void CreateObjectCapsule(uint32_t id, float diameter, float height, int axis) {
    CreateObjectWithId(id, kCapsule, WithMesh(MakeCapsuleGeometry(diameter, height, axis)));
}

uint32_t CreateObjectCone(float height, float diameter, int segments) {
    return CreateAutoObject(kCone, WithMesh(MakeConeGeometry(height, diameter, segments)));
}
void CreateObjectCone(uint32_t id, float height, float diameter, int segments) {
    CreateObjectWithId(id, kCone, WithMesh(MakeConeGeometry(height, diameter, segments)));
}

uint32_t CreateObjectCylinder(float height, float diameter, int segments) {
    return CreateAutoObject(kCylinder, WithMesh(MakeCylinderGeometry(height, diameter, segments)));
}
void CreateObjectCylinder(uint32_t id, float height, float diameter, int segments) {
    CreateObjectWithId(id, kCylinder, WithMesh(MakeCylinderGeometry(height, diameter, segments)));
}

uint32_t CreateObjectPlane(float w, float h) {
    return CreateAutoObject(kPlane, WithMesh(MakePlaneGeometry(w, h)));
}
void CreateObjectPlane(uint32_t id, float w, float h) {
    CreateObjectWithId(id, kPlane, WithMesh(MakePlaneGeometry(w, h)));
}

// Takes no size, since the quad covers the screen.
uint32_t CreateObjectQuad() {
    return CreateAutoObject(kQuad, Quad());
}
void CreateObjectQuad(uint32_t id) {
    CreateObjectWithId(id, kQuad, Quad());
}

uint32_t CloneObject(uint32_t sourceId) {
    Object3D* source = FindObjectOrReport(sourceId, "Failed to clone object ");
    // Returns 0 when the source is missing. A clone gets its own geometry and bones, so later
    // geometry edits to either object do not reach the other.
    return source ? CreateAutoObject(kClone, CopyOf(source, false)) : 0;
}
void CloneObject(uint32_t newId, uint32_t sourceId) {
    Object3D* source = FindObjectOrReport(sourceId, "Failed to clone object ");
    // With a missing source the new ID is left untouched.
    if (source) CreateObjectWithId(newId, kClone, CopyOf(source, false));
}

uint32_t InstanceObject(uint32_t sourceId) {
    Object3D* source = FindObjectOrReport(sourceId, "Failed to instance object ");
    // The instance shares the source's geometry and has no bones, so it is cheaper than a clone
    // but changes along with its source's vertices.
    return source ? CreateAutoObject(kInstance, CopyOf(source, true)) : 0;
}
void InstanceObject(uint32_t newId, uint32_t sourceId) {
    Object3D* source = FindObjectOrReport(sourceId, "Failed to instance object ");
    // The new object stores its source by ID, not by pointer, so the two IDs stay linked only
    // through the lookup.
    if (source) CreateObjectWithId(newId, kInstance, CopyOf(source, true));
}

void DeleteObject(uint32_t id) {
    DestroyObject(id);
}
void DeleteAllObjects() {
    DestroyAllObjects();
    // Comes after the objects are destroyed, so the note is made once their memory has been given
    // up. Deleting a single object does not make it.
    NoteBulkRelease();
}

} // namespace orbix
