#pragma once
// Lighting of the 3D scene: point lights by ID, the sun (a directional light), the ambient
// colour, distance fog and the sun's shadow maps. Colours are 0-255 (clamped), distances
// world units. At start the sun is white and shines down and forwards, ambient light is 30%
// grey, fog and shadows are off. A command given a point light ID that does not exist
// reports "... N - light does not exist". The shadow settings do nothing without a renderer.
#include <cstdint>

namespace orbix {

// Creates point light `id` (there is no automatic ID) at a position, lighting objects within
// `radius` units. ID 0 or one in use is reported.
void CreatePointLight(uint32_t id, float x, float y, float z, float radius, int r, int g, int b);
void SetPointLightPosition(uint32_t id, float x, float y, float z); // moves the light
void SetPointLightColor(uint32_t id, int r, int g, int b);          // the light's colour
// Distance in world units the light reaches.
void SetPointLightRadius(uint32_t id, float radius);
// 0 lights per vertex (the default), any other value per pixel.
void SetPointLightMode(uint32_t id, int mode);
// Deletes the light; a missing ID is ignored silently.
void DeletePointLight(uint32_t id);
// Deletes every point light.
void ClearPointLights();
// 1 when the light exists; 0 otherwise, without a message.
int GetPointLightExists(uint32_t id);

// Light that reaches every lit surface from all sides.
void SetAmbientColor(int r, int g, int b);
void SetSunColor(int r, int g, int b); // colour of the sunlight
// Direction the sunlight travels (normalised; it need not be unit length).
void SetSunDirection(float x, float y, float z);
// 1 turns the sun (and with it the shadows) on, 0 off.
void SetSunActive(int on);

// 1 turns fog on, any other value off.
void SetFogMode(int mode);
void SetFogColor(int r, int g, int b); // colour of the fog
// Colour the fog takes on towards the sun.
void SetFogSunColor(int r, int g, int b);
// Fog starts at `minimum` world units from the camera and thickens towards `maximum`.
// Equal (or reversed) values give a step: no fog before `minimum`, full fog after it.
void SetFogRange(float minimum, float maximum);

// 0 no shadows, 1 one orthographic shadow map, 2 light-space perspective map, 3 four
// cascaded maps; values are clamped, and a renderer without depth textures gets 0.
void SetShadowMappingMode(int mode);
// Softening of shadow edges, 0-4 (clamped; default 1).
void SetShadowSmoothing(int level);
// Shadow map size in pixels (each at least 1; default 1024 × 1024).
void SetShadowMapSize(int width, int height);
// Distance from the camera that shadows reach; 0 or less uses the camera's far value.
void SetShadowRange(float range);
// Depth offset against shadow acne (default 0.001).
void SetShadowBias(float bias);
// Where the cascades of mode 3 end, as fractions of the shadow range; values that are not
// 0 < a <= b <= c < 1 are ignored silently (default 0.125, 0.25, 0.5).
void SetShadowCascadeValues(float a, float b, float c);
// Rounds the sun's angles to steps of this many degrees for the shadow maps, so a slowly
// turning sun does not make shadows shimmer; 0 does not round.
void SetShadowLightStepSize(float step);
// Renders the shadow maps now (the frame does this at the start of its render stage).
void RenderShadowMap();

} // namespace orbix
