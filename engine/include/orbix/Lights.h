#pragma once
// Point lights, the sun, ambient light, fog and shadows. Colours are 0-255.
#include <cstdint>

namespace orbix {

void CreatePointLight(uint32_t id, float x, float y, float z, float radius, int r, int g, int b);
void SetPointLightPosition(uint32_t id, float x, float y, float z);
void SetPointLightColor(uint32_t id, int r, int g, int b);
void SetPointLightRadius(uint32_t id, float radius);
void SetPointLightMode(uint32_t id, int mode);
void DeletePointLight(uint32_t id);
void ClearPointLights();
int GetPointLightExists(uint32_t id);

void SetAmbientColor(int r, int g, int b);
void SetSunColor(int r, int g, int b);
void SetSunDirection(float x, float y, float z);
void SetSunActive(int on);

void SetFogMode(int mode);
void SetFogColor(int r, int g, int b);
void SetFogSunColor(int r, int g, int b);
// Equal (or reversed) values give a step: no fog before `minimum`, full fog after it.
void SetFogRange(float minimum, float maximum);

void SetShadowMappingMode(int mode);
void SetShadowSmoothing(int level);
void SetShadowMapSize(int width, int height);
void SetShadowRange(float range);
void SetShadowBias(float bias);
void SetShadowCascadeValues(float a, float b, float c);
void SetShadowLightStepSize(float step);
// Renders the shadow maps now (the frame does this at the start of its render stage).
void RenderShadowMap();

}  // namespace orbix
