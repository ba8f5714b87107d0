#pragma once
// Point lights, the sun, the ambient colour and linear fog, and how they reach the shaders:
// as engine-wide shader values (sun, ambient, fog) and per-mesh light arrays.
#include <cstdint>
#include <vector>

#include "core/Math3D.h"

namespace orbix {

class Mesh;
class Object3D;

struct PointLight {
    Vec3 position;
    Vec3 colour; // 0..1
    float radius = 0;
    int mode = 0; // 0 vertex light, other values pixel light
};

struct SceneLighting {
    Vec3 sunDirection{-0.3714f, -0.7428f, 0.5571f};
    Vec3 sunColour{1, 1, 1};
    bool sunActive = true;
    Vec3 ambient{0.3f, 0.3f, 0.3f};
    bool fogOn = false;
    Vec3 fogColour{161 / 255.0f, 186 / 255.0f, 209 / 255.0f};
    Vec3 fogSunColour;
    bool hasFogSunColour = false;
    float fogMin = 50, fogMax = 700;
};

SceneLighting& Lighting();
// The defaults of start-up (`afterReset` false: fog colour as the shader system starts it)
// or of a reset; every value is handed to the shaders.
void RestoreLightingDefaults(bool afterReset);
void ApplySunDirection(Vec3 direction);
void ApplySunColour(Vec3 colour);
void ApplySunActive(bool on);
void ApplyAmbient(Vec3 colour);
void ApplyFogMode(bool on);
void ApplyFogColour(Vec3 colour);
void ApplyFogSunColour(Vec3 colour);
void ApplyFogRange(float minimum, float maximum);
// (minimum, −4 / (maximum − minimum)); an empty or reversed range becomes a step at the minimum.
float FogFalloff(float minimum, float maximum);

// Lights in creation order, for the per-mesh selection.
std::vector<PointLight*>& LightList();
// Chooses up to 8 vertex and 4 pixel lights for a mesh and writes its light arrays.
void SelectMeshLights(Object3D& object, Mesh& mesh);

} // namespace orbix
