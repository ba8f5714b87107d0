#pragma once
// 3D objects by ID: primitives, clones, instances and models loaded from files (.obj, .zmo
// and the formats of the model importer), their render settings, per-mesh settings and
// queries. Sizes are world units, colours 0-255 (clamped). A new object is white, visible,
// lit, fogged, collidable, receives shadows but casts none, and culls back faces; its
// collision follows its meshes. IDs start at 100001 when not given. A command given an
// object ID that does not exist reports "... N - object does not exist" and returns 0 or
// empty text; a mesh index outside 1 to the mesh count is reported likewise.
#include <cstdint>
#include <string>

namespace orbix {

// A box of width (X) × height (Y) × depth (Z) centred on its origin; returns its ID.
uint32_t CreateObjectBox(float width, float height, float depth);
// As above with a chosen ID; ID 0 or one in use is reported. The same holds for every
// creating command below that takes an ID first.
void CreateObjectBox(uint32_t id, float width, float height, float depth);
// A sphere with `rows` rings (at least 2) and `columns` segments (at least 3).
uint32_t CreateObjectSphere(float diameter, int rows, int columns);
void CreateObjectSphere(uint32_t id, float diameter, int rows, int columns); // with a chosen ID
// A capsule `height` long in all along axis 0 (X), 1 (Y) or 2 (Z).
uint32_t CreateObjectCapsule(float diameter, float height, int axis);
void CreateObjectCapsule(uint32_t id, float diameter, float height, int axis); // with a chosen ID
// A cone along Y with its point up, `segments` round (at least 3).
uint32_t CreateObjectCone(float height, float diameter, int segments);
void CreateObjectCone(uint32_t id, float height, float diameter, int segments); // with a chosen ID
// A closed cylinder along Y, `segments` round (at least 3).
uint32_t CreateObjectCylinder(float height, float diameter, int segments);
void CreateObjectCylinder(uint32_t id, float height, float diameter, int segments); // with a chosen ID
// A two-sided plane of width (X) × height (Y), facing along Z.
uint32_t CreateObjectPlane(float width, float height);
void CreateObjectPlane(uint32_t id, float width, float height); // with a chosen ID
// A quad covering the whole screen for full-screen shaders: unlit, no collision, fog or
// shadows, never culled, no depth test.
uint32_t CreateObjectQuad();
void CreateObjectQuad(uint32_t id); // with a chosen ID
// A copy with its own meshes and every setting of the source; 0 after reporting a missing
// source.
uint32_t CloneObject(uint32_t sourceId);
void CloneObject(uint32_t newId, uint32_t sourceId); // with a chosen ID
// A copy sharing the source's meshes and collision, for many alike objects; commands that
// would change the shared meshes are refused on it.
uint32_t InstanceObject(uint32_t sourceId);
void InstanceObject(uint32_t newId, uint32_t sourceId); // with a chosen ID
// Loads a model's meshes as one object, scaled so its first mesh is `height` units tall
// (0 keeps the file's size). A file that is missing or unreadable is reported and still
// leaves an empty object under the returned ID.
uint32_t LoadObject(const std::string& file, float height = 0);
void LoadObject(uint32_t id, const std::string& file, float height = 0); // with a chosen ID
// Loads a model with its node hierarchy: child nodes become child objects of their own.
uint32_t LoadObjectWithChildren(const std::string& file);
void LoadObjectWithChildren(uint32_t id, const std::string& file); // with a chosen ID
// Deletes the object and stops its tweens; a missing ID is ignored silently.
void DeleteObject(uint32_t id);
// Deletes every object.
void DeleteAllObjects();

// Colour the object's textures are multiplied by, alpha included.
void SetObjectColor(uint32_t id, int r, int g, int b, int a);
// The colour's alpha alone.
void SetObjectAlpha(uint32_t id, int a);
// Light the object gives off whatever lights it.
void SetObjectEmissiveColor(uint32_t id, int r, int g, int b);
// 0 opaque, 1 alpha blend, 2 additive, 3 the blend modes of SetObjectBlendModes (other values
// are clamped); blending objects stop writing depth.
void SetObjectTransparency(uint32_t id, int mode);
// Blend factors for transparency 3, numbered as in SetSpriteBlendModes (0-10).
void SetObjectBlendModes(uint32_t id, int source, int destination);
// 1 discards pixels whose final alpha is below one half, for cut-out leaves and fences.
void SetObjectAlphaMask(uint32_t id, int on);
// 0 draws both sides, 1 culls back faces, 2 culls front faces; other values are ignored.
void SetObjectCullMode(uint32_t id, int mode);
// Depth test: 0 never, 1 less, 2 equal, 3 less or equal, 4 greater, 5 not equal, 6 greater
// or equal, 7 always (other values are clamped).
void SetObjectDepthReadMode(uint32_t id, int function);
// 1 writes the object's depth, 0 does not.
void SetObjectDepthWrite(uint32_t id, int on);
// Offset added to the object's depth, so coplanar surfaces do not fight.
void SetObjectDepthBias(uint32_t id, float bias);
// The slice of the depth range the object is drawn into, each clamped to 0-1 (0, 1 is all of it).
void SetObjectDepthRange(uint32_t id, float nearValue, float farValue);
// 1 lights the object with the sun, ambient and point lights; 0 shows its colours unlit.
void SetObjectLightMode(uint32_t id, int on);
// 1 lets fog cover the object.
void SetObjectFogMode(uint32_t id, int on);
// 1 makes the object cast shadows (off for a new object).
void SetObjectCastShadow(uint32_t id, int on);
// 1 lets shadows fall on the object.
void SetObjectReceiveShadow(uint32_t id, int on);
// 1 lets casts hit the object; 0 drops its collision data.
void SetObjectCollisionMode(uint32_t id, int on);
// 1 draws the object, 0 hides it (casts still hit it).
void SetObjectVisible(uint32_t id, int on);
// 1 skips drawing when the object lies outside the camera's view; 0 always draws it.
void SetObjectScreenCulling(uint32_t id, int on);
// The image for texture stage `stage` (0-15; 0 the main texture) of every mesh; an image that
// does not exist leaves the stage empty without a message.
void SetObjectImage(uint32_t id, uint32_t imageId, int stage);
// The light map (stage 1) of every mesh.
void SetObjectLightMap(uint32_t id, uint32_t imageId);
// The normal map (stage 2) of every mesh.
void SetObjectNormalMap(uint32_t id, uint32_t imageId);
// How often the normal map repeats across each mesh, in U and V.
void SetObjectNormalMapScale(uint32_t id, float u, float v);
// Shifts a texture stage's UVs (1 is the whole texture); stages outside 0-15 are ignored.
void SetObjectUVOffset(uint32_t id, int stage, float u, float v);
// Multiplies a texture stage's UVs, so 2 repeats the texture twice.
void SetObjectUVScale(uint32_t id, int stage, float u, float v);
// Draws every mesh with a loaded shader; 0 returns to the generated shader. A shader ID that
// does not exist is kept without a message and the meshes draw with the generated shader.
void SetObjectShader(uint32_t id, uint32_t shaderId);
// Scales the meshes themselves (and their collision) by the factors; refused on instances.
void SetObjectScalePermanent(uint32_t id, float x, float y, float z);
// Bakes the object's position, rotation and scale into its meshes and resets them, so its
// origin becomes the world origin; refused on instances.
void FixObjectPivot(uint32_t id);

// Mesh settings; meshes count from 1.
void SetObjectMeshVisible(uint32_t id, int mesh, int on);
void SetObjectMeshCastShadow(uint32_t id, int mesh, int on); // 1 lets the mesh cast shadows
// 1 includes the mesh in the object's collision; refused on instances.
void SetObjectMeshCollisionMode(uint32_t id, int mesh, int on);
// As the object commands above, for one mesh.
void SetObjectMeshImage(uint32_t id, int mesh, uint32_t imageId, int stage);
void SetObjectMeshLightMap(uint32_t id, int mesh, uint32_t imageId);       // stage 1 of one mesh
void SetObjectMeshNormalMap(uint32_t id, int mesh, uint32_t imageId);      // stage 2 of one mesh
void SetObjectMeshNormalMapScale(uint32_t id, int mesh, float u, float v); // normal map repeats of one mesh
void SetObjectMeshUVOffset(uint32_t id, int mesh, int stage, float u, float v); // UV shift of one mesh
void SetObjectMeshUVScale(uint32_t id, int mesh, int stage, float u, float v);  // UV scale of one mesh
void SetObjectMeshShader(uint32_t id, int mesh, uint32_t shaderId); // shader of one mesh (0: generated)

// 1 when the object exists; 0 otherwise, without a message.
int GetObjectExists(uint32_t id);
// The object's colour channels, 0-255.
int GetObjectAlpha(uint32_t id);
int GetObjectColorRed(uint32_t id);   // red
int GetObjectColorGreen(uint32_t id); // green
int GetObjectColorBlue(uint32_t id);  // blue
// 1 when visible.
int GetObjectVisible(uint32_t id);
// 1 when the object casts shadows.
int GetObjectCastShadowMode(uint32_t id);
// 1 when shadows fall on the object.
int GetObjectReceiveShadowMode(uint32_t id);
// 0 none, 1 back faces, 2 front faces.
int GetObjectCullMode(uint32_t id);
// The depth test, numbered as in SetObjectDepthReadMode.
int GetObjectDepthReadMode(uint32_t id);
// 1 when the object writes depth.
int GetObjectDepthWrite(uint32_t id);
float GetObjectDepthBias(uint32_t id); // the depth offset
// 0 opaque, 1 alpha blend, 2 additive, 3 custom blend modes.
int GetObjectTransparency(uint32_t id);
// Bounds of all the object's meshes in its own space, before position, rotation and scale
// (0 without meshes).
float GetObjectSizeMinX(uint32_t id);
float GetObjectSizeMinY(uint32_t id); // lowest Y
float GetObjectSizeMinZ(uint32_t id); // lowest Z
float GetObjectSizeMaxX(uint32_t id); // highest X
float GetObjectSizeMaxY(uint32_t id); // highest Y
float GetObjectSizeMaxZ(uint32_t id); // highest Z
// Bounds of one mesh in the object's own space.
float GetObjectMeshSizeMinX(uint32_t id, int mesh);
float GetObjectMeshSizeMinY(uint32_t id, int mesh); // lowest Y
float GetObjectMeshSizeMinZ(uint32_t id, int mesh); // lowest Z
float GetObjectMeshSizeMaxX(uint32_t id, int mesh); // highest X
float GetObjectMeshSizeMaxY(uint32_t id, int mesh); // highest Y
float GetObjectMeshSizeMaxZ(uint32_t id, int mesh); // highest Z
// Number of meshes.
int GetObjectNumMeshes(uint32_t id);
// The mesh's name from the model file.
std::string GetObjectMeshName(uint32_t id, int mesh);
// The object's name from the model file (empty for primitives).
std::string GetObjectName(uint32_t id);
// 1 when the object's bounds reach into camera 1's view.
int GetObjectInScreen(uint32_t id);

// Texture names a loaded model's materials refer to (1-based index; empty text outside the
// range).
int GetObjectNumTextures(uint32_t id);
std::string GetObjectTextureName(uint32_t id, int index); // name of texture `index`

} // namespace orbix
