// Object commands: primitives, clones and instances, settings, errors, chunked buffers and
// the collision tree's life.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "core/Registry.h"
#include "scene3d/MeshPrimitives.h"
#include "scene3d/Object3D.h"
#include "scene3d/ObjectCollisionAccess.h"
#include "scene3d/ObjectDrawManager.h"
#include "scene3d/Scene3DFixture.h"
#include "scene3d/Scene3DRegistries.h"
#include <orbix/Camera.h>
#include <orbix/Images.h>
#include <orbix/Objects.h>
#include <orbix/Transforms.h>

namespace orbix {
namespace test {
namespace {

using ObjectCommands = Scene3DFixture;

// The reference belongs to the object's mesh, so it must not be used once the last object sharing
// that geometry is gone.
const MeshGeometry& FirstGeometry(uint32_t id) {
    return *Objects().Find(id)->Meshes()[0]->geometry;
}

// Relies on every test starting with fresh registries: an object left over from another test would
// shift the numbers.
TEST_F(ObjectCommands, AutomaticIdsStartAt100001) {
    EXPECT_EQ(CreateObjectBox(1, 1, 1), 100001u);
    EXPECT_EQ(CreateObjectSphere(1, 4, 4), 100002u);
}

// Corners are not shared between faces, as each face needs its own normals: 6 faces * 4 corners =
// 24 vertices, and 6 * 2 triangles * 3 = 36 indices. The radius reaches from the centre to a
// corner, sqrt(1 + 4 + 9).
TEST_F(ObjectCommands, BoxHasItsBoundsRadiusAndCounts) {
    const uint32_t id = CreateObjectBox(2, 4, 6);
    const MeshGeometry& g = FirstGeometry(id);
    EXPECT_EQ(g.vertexCount, 24u);
    EXPECT_EQ(g.indices.size(), 36u);
    EXPECT_FLOAT_EQ(GetObjectSizeMinX(id), -1);
    EXPECT_FLOAT_EQ(GetObjectSizeMinY(id), -2);
    EXPECT_FLOAT_EQ(GetObjectSizeMinZ(id), -3);
    EXPECT_FLOAT_EQ(GetObjectSizeMaxX(id), 1);
    EXPECT_FLOAT_EQ(GetObjectSizeMaxY(id), 2);
    EXPECT_FLOAT_EQ(GetObjectSizeMaxZ(id), 3);
    EXPECT_NEAR(g.radius, std::sqrt(14.0f), 1e-5f);
}

// The grid has one extra vertex each way, so 4 rows and 4 columns give 5 * 5 = 25. The two pole
// rows use one triangle per column and the inner ones two, so 4 * (1 + 2 + 2 + 1) = 24 triangles
// and 72 indices. Too small a request is raised to 2 rows and 3 columns.
TEST_F(ObjectCommands, SphereRaisesRowsAndColumns) {
    EXPECT_EQ(FirstGeometry(CreateObjectSphere(1, 4, 4)).vertexCount, 25u);
    EXPECT_EQ(FirstGeometry(CreateObjectSphere(1, 4, 4)).indices.size(), 72u);
    const MeshGeometry& raised = FirstGeometry(CreateObjectSphere(1, 1, 2));
    EXPECT_EQ(raised.vertexCount, 3u * 4u); // rows 2, columns 3
}

// Primitives of size zero still get unit normals, never NaN.
TEST_F(ObjectCommands, ZeroSizedPrimitivesHaveFiniteUnitNormals) {
    // Sizes of zero make the usual division by a length or slope come out as 0 / 0, so each shape
    // needs a fallback direction. The negative size covers a cone whose slope cannot be taken at
    // face value.
    const std::function<std::shared_ptr<MeshGeometry>()> makers[] = {
        [] { return MakeSphereGeometry(0, 6, 8); },   [] { return MakeConeGeometry(0, 0, 8); },
        [] { return MakeConeGeometry(0, 2, 8); },     [] { return MakeConeGeometry(-2, 0, 8); },
        [] { return MakeCylinderGeometry(0, 0, 8); }, [] { return MakeCapsuleGeometry(0, 0, 1); },
    };
    for (const auto& make : makers) {
        const auto g = make();
        const MeshAttribute* n = g->Find(kAttribNormal);
        // Stops the test before the pointer is used below if a shape has no normals at all.
        ASSERT_NE(n, nullptr);
        // Normals are packed as three floats per vertex.
        for (size_t i = 0; i < n->floats.size(); i += 3) {
            const float len = std::sqrt(n->floats[i] * n->floats[i] + n->floats[i + 1] * n->floats[i + 1] +
                                        n->floats[i + 2] * n->floats[i + 2]);
            ASSERT_TRUE(std::isfinite(len));
            ASSERT_NEAR(len, 1.0f, 1e-4f);
        }
    }
}

TEST_F(ObjectCommands, PrimitivesFaceOutwardCounterClockwise) {
    for (const auto& g : {MakeBoxGeometry(2, 2, 2), MakeSphereGeometry(2, 8, 12),
                          MakeCylinderGeometry(2, 2, 8), MakeConeGeometry(2, 2, 8)}) {
        std::vector<Vec3> corners;
        // Adds three corners per triangle in drawing order, which is what the winding check below
        // depends on.
        g->AppendTriangles(corners);
        ASSERT_FALSE(corners.empty());
        for (size_t t = 0; t < corners.size(); t += 3) {
            const Vec3 n = Cross(corners[t + 1] - corners[t], corners[t + 2] - corners[t]);
            // The triangle's middle doubles as the outward direction. That holds only because
            // these shapes are convex and centred on the origin; a shifted or hollow shape would
            // need another reference point.
            const Vec3 centre = (corners[t] + corners[t + 1] + corners[t + 2]) * (1.0f / 3);
            if (Dot(n, n) < 1e-10f) continue; // pole triangles of the sphere collapse
            // Left-handed: counter-clockwise seen from outside means the cross product points in.
            EXPECT_LT(Dot(n, centre), 0.0f) << "triangle " << t / 3;
        }
    }
}

TEST_F(ObjectCommands, SettingsReadBack) {
    const uint32_t id = CreateObjectBox(1, 1, 1);
    SetObjectAlpha(id, 128);
    EXPECT_EQ(GetObjectAlpha(id), 128);
    SetObjectColor(id, 10, 20, 30, 40);
    EXPECT_EQ(GetObjectColorRed(id), 10);
    EXPECT_EQ(GetObjectColorGreen(id), 20);
    EXPECT_EQ(GetObjectColorBlue(id), 30);
    // A mode above the range is brought down to the highest one, 3, without an error, as the empty
    // error list at the end confirms.
    SetObjectTransparency(id, 7);
    EXPECT_EQ(GetObjectTransparency(id), 3);
    SetObjectCullMode(id, 2);
    EXPECT_EQ(GetObjectCullMode(id), 2);
    SetObjectDepthWrite(id, 0);
    EXPECT_EQ(GetObjectDepthWrite(id), 0);
    SetObjectVisible(id, 0);
    EXPECT_EQ(GetObjectVisible(id), 0);
    // Reads the default before setting it, so the 1 below is known to come from the setter.
    EXPECT_EQ(GetObjectCastShadowMode(id), 0);
    SetObjectCastShadow(id, 1);
    EXPECT_EQ(GetObjectCastShadowMode(id), 1);
    EXPECT_EQ(reports_.errors.size(), 0u);
}

// Reads the object's own render state directly, so the tests can see the depth test apart from the
// depth function and depth writes.
bool DepthTestOn(uint32_t id) {
    return (Objects().Find(id)->State().bits & RenderState::kDepthTestOn) != 0;
}

// The depth function and depth writes leave the depth test as it was: a quad never tests depth.
TEST_F(ObjectCommands, DepthReadModeAndDepthWriteLeaveTheDepthTestAlone) {
    // The quad starts with its depth test off and the box with it on, so a setter that forced the
    // test either way would be caught by one of the two.
    const uint32_t quad = CreateObjectQuad(), box = CreateObjectBox(1, 1, 1);
    for (uint32_t id : {quad, box}) {
        SetObjectDepthReadMode(id, 4);
        EXPECT_EQ(GetObjectDepthReadMode(id), 4);
        // The comparison becomes 1 for the quad and 0 for the box, so depth writes are switched on
        // where the test is off, and the other way round.
        SetObjectDepthWrite(id, id == quad);
        EXPECT_EQ(GetObjectDepthWrite(id), id == quad ? 1 : 0);
    }
    EXPECT_FALSE(DepthTestOn(quad));
    EXPECT_TRUE(DepthTestOn(box));
    EXPECT_EQ(reports_.errors.size(), 0u);
}

// An image ID that does not exist clears the stage, so an image made later under that ID
// never shows on the mesh.
TEST_F(ObjectCommands, AMissingImageClearsTheStage) {
    // From z = -5 the camera looks straight at the box's front face at z = -1, which covers the
    // pixel in the middle of the screen.
    SetCameraPosition(1, 0, 0, -5);
    SetCameraRotation(1, 0, 0, 0);
    const uint32_t box = CreateObjectBox(2, 2, 2);
    // Without lighting the pixel shows the image's own colour, so it can be compared with fixed
    // values.
    SetObjectLightMode(box, 0);
    // Both routes to the stage are tried: the whole object, and its first mesh, numbered from 1.
    const std::function<void(uint32_t)> setters[] = {
        [box](uint32_t image) { SetObjectImage(box, image, 0); },
        [box](uint32_t image) { SetObjectMeshImage(box, 1, image, 0); },
    };
    for (const auto& set : setters) {
        // The valid image goes on first, so there is something to clear. The second ID is far
        // enough ahead that no image has it yet.
        const uint32_t red = ColourImage(255, 0, 0), later = red + 1000;
        set(red);
        set(later);
        // Now the missing ID comes into being. If the setter had stored it, the box would turn
        // blue, and if the setter had ignored the call, it would still be red. White means that no
        // image is in use.
        CreateImageColor(later, 0, 0, 255, 255);
        DrawFrame();
        EXPECT_TRUE(RgbNear(PixelAt(kWidth / 2, kHeight / 2), {255, 255, 255}, 2)) << "image " << later;
    }
    EXPECT_EQ(reports_.errors.size(), 0u);
}

// The light map and normal map setters store no missing ID either.
TEST_F(ObjectCommands, MapSettersStoreNoMissingImage) {
    const uint32_t box = CreateObjectBox(1, 1, 1);
    // Held across all the calls below, so the setters have to change this mesh in place.
    const Mesh& mesh = *Objects().Find(box)->Meshes()[0];
    // The light map goes to stage 1 and the normal map to stage 2, whether set for the object or
    // for one mesh.
    const struct {
        const char* name;
        std::function<void(uint32_t)> set;
        int stage;
    } cases[] = {
        {"SetObjectLightMap", [box](uint32_t image) { SetObjectLightMap(box, image); }, 1},
        {"SetObjectNormalMap", [box](uint32_t image) { SetObjectNormalMap(box, image); }, 2},
        {"SetObjectMeshLightMap", [box](uint32_t image) { SetObjectMeshLightMap(box, 1, image); }, 1},
        {"SetObjectMeshNormalMap", [box](uint32_t image) { SetObjectMeshNormalMap(box, 1, image); }, 2},
    };
    for (const auto& c : cases) {
        const uint32_t image = ColourImage(1, 2, 3);
        c.set(image);
        // Proves that the setter works with an existing image, so the 0 below can only come from
        // clearing.
        EXPECT_EQ(mesh.stages[c.stage].imageId, image) << c.name;
        c.set(image + 1000);
        EXPECT_EQ(mesh.stages[c.stage].imageId, 0u) << c.name;
    }
    EXPECT_EQ(reports_.errors.size(), 0u);
}

TEST_F(ObjectCommands, TransparentObjectsMoveToTheTransparentListOnTheNextDraw) {
    const uint32_t id = CreateObjectBox(1, 1, 1);
    Object3D* object = Objects().Find(id);
    SetObjectTransparency(id, 1);
    // The list is read only after this frame, as drawing is what sorts objects into it; right
    // after the setter the object may still be in its old list.
    DrawFrame();
    const auto& transparent = ObjectManager().Transparent();
    EXPECT_NE(std::find(transparent.begin(), transparent.end(), object), transparent.end());
}

// The refused call must leave the source alone too, since both share the same vertices. Scaling
// the source itself takes its side from 1 to 3, and the instance then reports 3 without a call of
// its own.
TEST_F(ObjectCommands, PermanentScaleIsRefusedOnInstances) {
    const uint32_t source = CreateObjectBox(2, 2, 2);
    const uint32_t instance = InstanceObject(source);
    SetObjectScalePermanent(instance, 3, 3, 3);
    EXPECT_EQ(reports_.LastError(), "SetObjectScalePermanent cannot be used on instance objects");
    EXPECT_FLOAT_EQ(GetObjectSizeMaxX(source), 1);
    SetObjectScalePermanent(source, 3, 1, 1);
    EXPECT_FLOAT_EQ(GetObjectSizeMaxX(source), 3);
    EXPECT_FLOAT_EQ(GetObjectSizeMaxX(instance), 3); // instances draw the source's geometry
}

// Equal buffer lists mean that the instance uses the very same buffers, while the clone has
// uploaded its own. The geometry is shared, so deleting the source must not free buffers that the
// instance still draws with.
TEST_F(ObjectCommands, InstancesShareBuffersClonesOwnThemAndOutliveTheSource) {
    const uint32_t source = CreateObjectBox(1, 1, 1);
    const uint32_t instance = InstanceObject(source);
    const uint32_t clone = CloneObject(source);
    EXPECT_EQ(FirstGeometry(instance).buffers, FirstGeometry(source).buffers);
    EXPECT_NE(FirstGeometry(clone).buffers, FirstGeometry(source).buffers);
    DeleteObject(source);
    EXPECT_EQ(FirstGeometry(instance).buffers.size(), 1u);
    // Drawing is the real check here: both copies go through the renderer after the source is
    // gone.
    DrawFrame();
    EXPECT_EQ(reports_.errors.size(), 0u);
}

// Scale is applied before the position: the sides at -1 and 1 become -2 and 2, then 3 and 7. The
// object's own position goes to 0, so it still appears in the same place.
TEST_F(ObjectCommands, FixPivotFoldsTheTransformIntoTheGeometry) {
    const uint32_t id = CreateObjectBox(2, 2, 2);
    SetObjectPosition(id, 5, 0, 0);
    SetObjectScale(id, 2, 1, 1);
    FixObjectPivot(id);
    EXPECT_FLOAT_EQ(GetObjectX(id), 0);
    EXPECT_FLOAT_EQ(GetObjectSizeMinX(id), 3);
    EXPECT_FLOAT_EQ(GetObjectSizeMaxX(id), 7);
}

TEST_F(ObjectCommands, LargeMeshSplitsIntoChunksWithoutIntIndices) {
    // Without 32-bit indices a buffer can address at most 65536 vertices, so a mesh of 70000 has
    // to be spread over two.
    renderer_->supportsIntIndices = 0;
    // A strip of 70000 vertices: triangles (i, i+1, i+2).
    auto g = std::make_shared<MeshGeometry>();
    g->vertexCount = 70000;
    std::vector<float> positions;
    // Switching y between 0 and 1 keeps three neighbouring vertices from lying on one line.
    for (uint32_t i = 0; i < g->vertexCount; ++i)
        positions.insert(positions.end(), {float(i), float(i % 2), 0});
    g->AddFloatAttribute("position", 3, positions);
    // Adding 2 to i instead of subtracting it from the unsigned count avoids wrapping round for
    // tiny meshes.
    for (uint32_t i = 0; i + 2 < g->vertexCount; ++i)
        g->indices.insert(g->indices.end(), {i, i + 1, i + 2});
    ASSERT_TRUE(g->Finalise());
    EXPECT_EQ(g->buffers.size(), 2u);
    renderer_->supportsIntIndices = 1;
    // A second call replaces the buffers instead of adding to them, so the count drops to 1 and
    // does not grow to 3. It also shows that the split leaves the source indices whole.
    ASSERT_TRUE(g->Finalise());
    EXPECT_EQ(g->buffers.size(), 1u);
}

// Neighbouring triangles share two vertices, so a chunk that starts in the middle of the strip has
// to repeat some. A chunk of 100 vertices holds at most 98 of these triangles, so 298 cannot fit
// into three.
TEST_F(ObjectCommands, ChunksKeepEveryTriangleAndStayWithinTheLimit) {
    std::vector<uint32_t> indices;
    for (uint32_t i = 0; i + 2 < 300; ++i)
        indices.insert(indices.end(), {i, i + 1, i + 2});
    const auto chunks = SplitIntoChunks(indices, 100);
    size_t triangles = 0;
    for (const MeshChunk& c : chunks) {
        EXPECT_LE(c.sourceVertices.size(), 100u);
        for (size_t k = 0; k < c.indices.size(); k += 3) {
            // Indices in a chunk are local to it, and sourceVertices leads back to the original
            // numbers. In this strip each triangle is (a, a + 1, a + 2), so two comparisons prove
            // that its corners and their order survived.
            const uint32_t a = c.sourceVertices[c.indices[k]];
            EXPECT_EQ(c.sourceVertices[c.indices[k + 1]], a + 1);
            EXPECT_EQ(c.sourceVertices[c.indices[k + 2]], a + 2);
        }
        triangles += c.indices.size() / 3;
    }
    // The loop only proves that the triangles present are right; the total catches lost or doubled
    // ones.
    EXPECT_EQ(triangles, 298u);
}

TEST_F(ObjectCommands, SwitchingCollisionOffDeletesTheTreeButNotAClonesCopy) {
    const uint32_t id = CreateObjectBox(1, 1, 1);
    CollisionObjectView view;
    ASSERT_TRUE(GetCollisionObject(id, view));
    // A weak pointer watches the tree without keeping it alive.
    const std::weak_ptr<const CollisionTree> tree = view.tree;
    // The view shares ownership of the tree, so it has to be emptied first, or the tree could
    // never expire.
    view = {};
    SetObjectCollisionMode(id, 0);
    EXPECT_FALSE(GetCollisionObject(id, view));
    EXPECT_TRUE(tree.expired());
    // Switching collision back on has to supply a tree again, as the old one is gone.
    SetObjectCollisionMode(id, 1);
    ASSERT_TRUE(GetCollisionObject(id, view));

    // Cloned while collision is on. The original is then switched off, which must not reach the
    // clone.
    const uint32_t clone = CloneObject(id);
    SetObjectCollisionMode(id, 0);
    EXPECT_TRUE(GetCollisionObject(clone, view)) << "a clone collides with a tree of its own";
}

TEST_F(ObjectCommands, CollisionViewCarriesTheWorldTransform) {
    const uint32_t id = CreateObjectBox(1, 1, 1);
    SetObjectPosition(id, 1, 2, 3);
    SetObjectScale(id, 2, 2, 2);
    SetObjectRotation(id, 0, 90, 0);
    int seen = 0;
    // The callback checks each view as it is handed over, and the count afterwards matters just as
    // much: with no visit at all, none of the checks inside would run.
    ForEachCollisionObject([&](const CollisionObjectView& v) {
        ++seen;
        EXPECT_EQ(v.id, id);
        EXPECT_EQ(v.position, (Vec3{1, 2, 3}));
        EXPECT_EQ(v.scale, (Vec3{2, 2, 2}));
        // Turning an axis avoids comparing quaternions directly, where q and -q stand for the same
        // rotation.
        const Vec3 x = QuatRotateVector(v.rotation, {1, 0, 0});
        EXPECT_NEAR(x.z, -1.0f, 1e-5f) << "a quarter turn about Y takes +X to -Z";
    });
    EXPECT_EQ(seen, 1);
}

// A failed load still hands out a usable ID, so a program can go on with it. The object has no
// meshes, its sizes read 0, and a frame can be drawn with it in the scene.
TEST_F(ObjectCommands, LoadingAMissingFileLeavesAnEmptyRegisteredObject) {
    const uint32_t id = LoadObject("no-such-model.obj");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(GetObjectExists(id), 1);
    EXPECT_EQ(GetObjectNumMeshes(id), 0);
    EXPECT_FLOAT_EQ(GetObjectSizeMaxX(id), 0);
    // Accepts either an error or a message, but not silence.
    EXPECT_FALSE(reports_.errors.empty() && reports_.messages.empty());
    DrawFrame();
}

TEST_F(ObjectCommands, CreatingWithTakenOrZeroIdsReports) {
    // This call takes ID 5, so the same call on the next line is the one refused. The box stays in
    // use for the clone and mesh checks below.
    CreateObjectBox(5, 1, 1, 1);
    CreateObjectBox(5, 1, 1, 1);
    EXPECT_EQ(reports_.LastError(), "Failed to create box object 5 - ID already exists");
    CreateObjectSphere(0, 1, 4, 4);
    EXPECT_EQ(reports_.LastError(), "Failed to create object 0, ID must be greater than 0");
    // The new ID comes first and the source second. A new ID of 0 is reported even though source 5
    // exists; in the later call 7 is free, and it is source 99 that is missing.
    CloneObject(0, 5);
    EXPECT_EQ(reports_.LastError(), "Failed to load object 0, ID must be greater than 0");
    CloneObject(7, 99);
    EXPECT_EQ(reports_.LastError(), "Failed to clone object 99 - object does not exist");
    // Mesh numbers start at 1 and a box has one mesh, so 2 is the first number out of range.
    SetObjectMeshVisible(5, 2, 0);
    EXPECT_EQ(reports_.LastError(),
              "Failed to set mesh visibility for object 5 mesh 2 - mesh index is out of range");
}

// The name only labels failures, which is why it can say which argument is missing, as in
// "FixObjectToObject child". The message is the complete expected text, including the ID.
struct MissingCase {
    const char* name;
    std::function<void()> call;
    std::string message;
};

// Every object and camera command on an ID that does not exist reports its message.
TEST_F(ObjectCommands, MissingIdsReportTheirMessages) {
    const uint32_t o = 4242, c = 77;
    // The ID is written out in the text here and below, so it has to be changed together with o
    // and c above.
    auto obj = [](const char* prefix) { return std::string(prefix) + "4242 - object does not exist"; };
    auto cam = [](const char* prefix) { return std::string(prefix) + "77 - camera does not exist"; };
    // Some commands share a message: the local moves report the text for setting a position, and
    // local and world getters report the same one. FixCameraToObject appears twice, with camera 1
    // to get past the camera check and reach the object check, and with object 0 to test the
    // camera. Texts that do not end in the usual way are written out in full.
    const MissingCase cases[] = {
        {"SetObjectPosition", [&] { SetObjectPosition(o, 1, 2, 3); },
         obj("Failed to set position for object ")},
        {"SetObjectRotation", [&] { SetObjectRotation(o, 1, 2, 3); },
         obj("Failed to set rotation for object ")},
        {"SetObjectRotationQuat", [&] { SetObjectRotationQuat(o, 1, 0, 0, 0); },
         obj("Failed to set rotation quat for object ")},
        {"SetObjectScale", [&] { SetObjectScale(o, 1, 1, 1); }, obj("Failed to set scale for object ")},
        {"SetObjectLookAt", [&] { SetObjectLookAt(o, 1, 1, 1, 0); },
         obj("Failed to set look at for object ")},
        {"MoveObjectLocalX", [&] { MoveObjectLocalX(o, 1); }, obj("Failed to set position for object ")},
        {"MoveObjectLocalZ", [&] { MoveObjectLocalZ(o, 1); }, obj("Failed to set position for object ")},
        {"RotateObjectLocalY", [&] { RotateObjectLocalY(o, 1); },
         obj("Failed to rotate local y for object ")},
        {"RotateObjectGlobalZ", [&] { RotateObjectGlobalZ(o, 1); },
         obj("Failed to rotate global z for object ")},
        {"GetObjectX", [&] { GetObjectX(o); }, obj("Failed to get position for object ")},
        {"GetObjectWorldZ", [&] { GetObjectWorldZ(o); }, obj("Failed to get position for object ")},
        {"GetObjectAngleY", [&] { GetObjectAngleY(o); }, obj("Failed to get rotation for object ")},
        {"GetObjectWorldQuatW", [&] { GetObjectWorldQuatW(o); }, obj("Failed to get rotation for object ")},
        {"FixObjectToObject child", [&] { FixObjectToObject(o, 0); }, obj("Failed to fix object ")},
        {"SetObjectColor", [&] { SetObjectColor(o, 1, 2, 3, 4); }, obj("Failed to set color for object ")},
        {"SetObjectAlpha", [&] { SetObjectAlpha(o, 1); }, obj("Failed to set alpha for object ")},
        {"SetObjectEmissiveColor", [&] { SetObjectEmissiveColor(o, 1, 2, 3); },
         obj("Failed to set emissive color for object ")},
        {"SetObjectTransparency", [&] { SetObjectTransparency(o, 1); },
         obj("Failed to set transparency mode for object ")},
        {"SetObjectBlendModes", [&] { SetObjectBlendModes(o, 1, 1); },
         obj("Failed to set blend modes for object ")},
        {"SetObjectAlphaMask", [&] { SetObjectAlphaMask(o, 1); },
         obj("Failed to set alpha mask mode for object ")},
        {"SetObjectCullMode", [&] { SetObjectCullMode(o, 1); }, obj("Failed to set cull mode for object ")},
        {"SetObjectDepthReadMode", [&] { SetObjectDepthReadMode(o, 1); },
         obj("Failed to set depth read mode for object ")},
        {"SetObjectDepthWrite", [&] { SetObjectDepthWrite(o, 1); },
         obj("Failed to set depth write mode for object ")},
        {"SetObjectDepthBias", [&] { SetObjectDepthBias(o, 1); },
         obj("Failed to set depth bias for object ")},
        {"SetObjectDepthRange", [&] { SetObjectDepthRange(o, 0, 1); },
         obj("Failed to set depth range for object ")},
        {"SetObjectLightMode", [&] { SetObjectLightMode(o, 1); },
         obj("Failed to set light mode for object ")},
        {"SetObjectFogMode", [&] { SetObjectFogMode(o, 1); }, obj("Failed to set fog mode for object ")},
        {"SetObjectCastShadow", [&] { SetObjectCastShadow(o, 1); },
         obj("Failed to set shadow cast mode for object ")},
        {"SetObjectReceiveShadow", [&] { SetObjectReceiveShadow(o, 1); },
         obj("Failed to set shadow receive mode for object ")},
        {"SetObjectCollisionMode", [&] { SetObjectCollisionMode(o, 1); },
         obj("Failed to set collision mode for object ")},
        {"SetObjectVisible", [&] { SetObjectVisible(o, 1); }, obj("Failed to set visibility for object ")},
        {"SetObjectScreenCulling", [&] { SetObjectScreenCulling(o, 1); },
         obj("Failed to set screen culling mode for object ")},
        {"SetObjectImage", [&] { SetObjectImage(o, 1, 0); }, obj("Failed to set image for object ")},
        {"SetObjectLightMap", [&] { SetObjectLightMap(o, 1); }, obj("Failed to set lightmap for object ")},
        {"SetObjectNormalMap", [&] { SetObjectNormalMap(o, 1); },
         obj("Failed to set normal map for object ")},
        {"SetObjectNormalMapScale", [&] { SetObjectNormalMapScale(o, 1, 1); },
         obj("Failed to set normal map scale for object ")},
        {"SetObjectUVOffset", [&] { SetObjectUVOffset(o, 0, 1, 1); },
         obj("Failed to set UV offset for object ")},
        {"SetObjectUVScale", [&] { SetObjectUVScale(o, 0, 1, 1); },
         obj("Failed to set UV scale for object ")},
        {"SetObjectShader", [&] { SetObjectShader(o, 1); }, obj("Failed to set shader for object ")},
        {"SetObjectScalePermanent", [&] { SetObjectScalePermanent(o, 1, 1, 1); },
         obj("Failed to set permanent scale for object ")},
        {"FixObjectPivot", [&] { FixObjectPivot(o); }, obj("Failed to fix pivot for object ")},
        {"InstanceObject", [&] { InstanceObject(o); }, obj("Failed to instance object ")},
        {"GetObjectInScreen", [&] { GetObjectInScreen(o); }, obj("Failed to GetObjectInScreen for object ")},
        {"GetObjectAlpha", [&] { GetObjectAlpha(o); }, obj("Failed to GetObjectAlpha for object ")},
        {"FixCameraToObject object", [&] { FixCameraToObject(1, o); },
         obj("Failed to fix camera to object ")},
        {"SetCameraPosition", [&] { SetCameraPosition(c, 1, 1, 1); },
         cam("Failed to set position for camera ")},
        {"SetCameraRotation", [&] { SetCameraRotation(c, 1, 1, 1); },
         cam("Failed to set rotation for camera ")},
        {"SetCameraRotationQuat", [&] { SetCameraRotationQuat(c, 1, 0, 0, 0); },
         cam("Failed to set rotation quat for camera ")},
        {"SetCameraLookAt", [&] { SetCameraLookAt(c, 1, 1, 1, 0); },
         cam("Failed to set look at for camera ")},
        {"MoveCameraLocalX", [&] { MoveCameraLocalX(c, 1); }, cam("Failed to set move local x for camera ")},
        {"MoveCameraLocalY", [&] { MoveCameraLocalY(c, 1); }, cam("Failed to set move local y for camera ")},
        {"MoveCameraLocalZ", [&] { MoveCameraLocalZ(c, 1); },
         "Failed to set move local z for camera 77 - Camera does not exist"},
        {"RotateCameraLocalX", [&] { RotateCameraLocalX(c, 1); },
         cam("Failed to set rotate local x for camera ")},
        {"RotateCameraGlobalY", [&] { RotateCameraGlobalY(c, 1); },
         cam("Failed to set rotate global y for camera ")},
        {"GetCameraX", [&] { GetCameraX(c); }, cam("Failed to get x for camera ")},
        {"GetCameraWorldY", [&] { GetCameraWorldY(c); }, cam("Failed to get world y for camera ")},
        {"GetCameraAngleZ", [&] { GetCameraAngleZ(c); }, cam("Failed to get angle z for camera ")},
        {"GetCameraQuatW", [&] { GetCameraQuatW(c); }, cam("Failed to get quat w for camera ")},
        {"SetCameraFOV", [&] { SetCameraFOV(c, 60); }, cam("Failed to set FOV for camera ")},
        {"SetCameraRange", [&] { SetCameraRange(c, 1, 2); }, cam("Failed to set range for camera ")},
        {"SetCameraAspect", [&] { SetCameraAspect(c, 1); }, cam("Failed to set aspect for camera ")},
        {"SetCameraOrthoWidth", [&] { SetCameraOrthoWidth(c, 1); },
         cam("Failed to set ortho width for camera ")},
        {"SetCameraBounds", [&] { SetCameraBounds(c, 1, 2, 3, 4); }, cam("Failed to set bounds for camera ")},
        {"SetCameraOffCenter", [&] { SetCameraOffCenter(c, 1); },
         cam("Failed to set off center for camera ")},
        {"GetCameraFOV", [&] { GetCameraFOV(c); }, cam("Failed to get FOV for camera ")},
        {"FixCameraToObject camera", [&] { FixCameraToObject(c, 0); },
         "Failed to fix camera 77 to object - camera does not exist"},
    };
    for (const MissingCase& m : cases) {
        reports_.errors.clear();
        m.call();
        // Exactly one error is wanted, so a command that reports the same failure twice is caught
        // too. Stopping here also keeps errors[0] from being read when the list is empty.
        ASSERT_EQ(reports_.errors.size(), 1u) << m.name;
        EXPECT_EQ(reports_.errors[0], m.message) << m.name;
    }
    // The loop covered a missing child; this covers a missing target, which needs a child that
    // exists.
    const uint32_t box = CreateObjectBox(1, 1, 1);
    reports_.errors.clear();
    FixObjectToObject(box, 4242);
    EXPECT_EQ(reports_.LastError(), "Failed to fix to object 4242 - object does not exist");
    // None of the calls above may have created the object as a side effect.
    EXPECT_EQ(GetObjectExists(4242), 0);
}

} // namespace
} // namespace test
} // namespace orbix
