#pragma once
// Object commands: creation (primitives, clones, instances, model files), settings, mesh
// settings, queries and deletion. Colours are 0-255; IDs from 100001 when not given.
#include <cstdint>
#include <string>

namespace orbix {

uint32_t CreateObjectBox(float width, float height, float depth);
void CreateObjectBox(uint32_t id, float width, float height, float depth);
uint32_t CreateObjectSphere(float diameter, int rows, int columns);
void CreateObjectSphere(uint32_t id, float diameter, int rows, int columns);
uint32_t CreateObjectCapsule(float diameter, float height, int axis);
void CreateObjectCapsule(uint32_t id, float diameter, float height, int axis);
uint32_t CreateObjectCone(float height, float diameter, int segments);
void CreateObjectCone(uint32_t id, float height, float diameter, int segments);
uint32_t CreateObjectCylinder(float height, float diameter, int segments);
void CreateObjectCylinder(uint32_t id, float height, float diameter, int segments);
uint32_t CreateObjectPlane(float width, float height);
void CreateObjectPlane(uint32_t id, float width, float height);
uint32_t CreateObjectQuad();
void CreateObjectQuad(uint32_t id);
uint32_t CloneObject(uint32_t sourceId);
void CloneObject(uint32_t newId, uint32_t sourceId);
uint32_t InstanceObject(uint32_t sourceId);
void InstanceObject(uint32_t newId, uint32_t sourceId);
uint32_t LoadObject(const std::string& file, float height = 0);
void LoadObject(uint32_t id, const std::string& file, float height = 0);
uint32_t LoadObjectWithChildren(const std::string& file);
void LoadObjectWithChildren(uint32_t id, const std::string& file);
void DeleteObject(uint32_t id);
void DeleteAllObjects();

void SetObjectColor(uint32_t id, int r, int g, int b, int a);
void SetObjectAlpha(uint32_t id, int a);
void SetObjectEmissiveColor(uint32_t id, int r, int g, int b);
void SetObjectTransparency(uint32_t id, int mode);
void SetObjectBlendModes(uint32_t id, int source, int destination);
void SetObjectAlphaMask(uint32_t id, int on);
void SetObjectCullMode(uint32_t id, int mode);
void SetObjectDepthReadMode(uint32_t id, int function);
void SetObjectDepthWrite(uint32_t id, int on);
void SetObjectDepthBias(uint32_t id, float bias);
void SetObjectDepthRange(uint32_t id, float nearValue, float farValue);
void SetObjectLightMode(uint32_t id, int on);
void SetObjectFogMode(uint32_t id, int on);
void SetObjectCastShadow(uint32_t id, int on);
void SetObjectReceiveShadow(uint32_t id, int on);
void SetObjectCollisionMode(uint32_t id, int on);
void SetObjectVisible(uint32_t id, int on);
void SetObjectScreenCulling(uint32_t id, int on);
void SetObjectImage(uint32_t id, uint32_t imageId, int stage);
void SetObjectLightMap(uint32_t id, uint32_t imageId);
void SetObjectNormalMap(uint32_t id, uint32_t imageId);
void SetObjectNormalMapScale(uint32_t id, float u, float v);
void SetObjectUVOffset(uint32_t id, int stage, float u, float v);
void SetObjectUVScale(uint32_t id, int stage, float u, float v);
void SetObjectShader(uint32_t id, uint32_t shaderId);
void SetObjectScalePermanent(uint32_t id, float x, float y, float z);
void FixObjectPivot(uint32_t id);

// Mesh settings; meshes count from 1.
void SetObjectMeshVisible(uint32_t id, int mesh, int on);
void SetObjectMeshCastShadow(uint32_t id, int mesh, int on);
void SetObjectMeshCollisionMode(uint32_t id, int mesh, int on);
void SetObjectMeshImage(uint32_t id, int mesh, uint32_t imageId, int stage);
void SetObjectMeshLightMap(uint32_t id, int mesh, uint32_t imageId);
void SetObjectMeshNormalMap(uint32_t id, int mesh, uint32_t imageId);
void SetObjectMeshNormalMapScale(uint32_t id, int mesh, float u, float v);
void SetObjectMeshUVOffset(uint32_t id, int mesh, int stage, float u, float v);
void SetObjectMeshUVScale(uint32_t id, int mesh, int stage, float u, float v);
void SetObjectMeshShader(uint32_t id, int mesh, uint32_t shaderId);

int GetObjectExists(uint32_t id);
int GetObjectAlpha(uint32_t id);
int GetObjectColorRed(uint32_t id);
int GetObjectColorGreen(uint32_t id);
int GetObjectColorBlue(uint32_t id);
int GetObjectVisible(uint32_t id);
int GetObjectCastShadowMode(uint32_t id);
int GetObjectReceiveShadowMode(uint32_t id);
int GetObjectCullMode(uint32_t id);
int GetObjectDepthReadMode(uint32_t id);
int GetObjectDepthWrite(uint32_t id);
float GetObjectDepthBias(uint32_t id);
int GetObjectTransparency(uint32_t id);
float GetObjectSizeMinX(uint32_t id);
float GetObjectSizeMinY(uint32_t id);
float GetObjectSizeMinZ(uint32_t id);
float GetObjectSizeMaxX(uint32_t id);
float GetObjectSizeMaxY(uint32_t id);
float GetObjectSizeMaxZ(uint32_t id);
float GetObjectMeshSizeMinX(uint32_t id, int mesh);
float GetObjectMeshSizeMinY(uint32_t id, int mesh);
float GetObjectMeshSizeMinZ(uint32_t id, int mesh);
float GetObjectMeshSizeMaxX(uint32_t id, int mesh);
float GetObjectMeshSizeMaxY(uint32_t id, int mesh);
float GetObjectMeshSizeMaxZ(uint32_t id, int mesh);
int GetObjectNumMeshes(uint32_t id);
std::string GetObjectMeshName(uint32_t id, int mesh);
std::string GetObjectName(uint32_t id);
int GetObjectInScreen(uint32_t id);

// Texture names a loaded model's materials refer to (1-based index).
int GetObjectNumTextures(uint32_t id);
std::string GetObjectTextureName(uint32_t id, int index);

}  // namespace orbix
