#pragma once
// The shadow pass: settings, the depth maps it renders the shadow casters into (one, or four
// cascades), and the shader values that let receivers look them up.
#include <cstdint>

#include "renderer/RenderTypes.h"

namespace orbix {

struct DrawContext;

struct ShadowSettings {
    int mode = 0; // 0 off, 1 orthographic, 2 light-space perspective, 3 cascaded
    int smoothing = 1;
    uint32_t mapWidth = 1024, mapHeight = 1024;
    float range = -1; // 0 or less: the camera's far value
    float bias = 0.001f;
    float cascade[3] = {0.125f, 0.25f, 0.5f};
    float lightStep = 0;
};

const ShadowSettings& Shadows();
// The state every shadow draw shares.
const RenderState& ShadowRenderState();

void SetShadowMode(int mode);
void SetShadowSmoothingLevel(int level);
void SetShadowMapDimensions(int width, int height);
void SetShadowRangeValue(float range);
void SetShadowBiasValue(float bias);
// False (nothing changes) unless 0 < a ≤ b ≤ c < 1.
bool SetShadowCascades(float a, float b, float c);
void SetShadowLightStep(float step);

// Back to the defaults and writes the shadow parameters with camera 1's far value.
void RestoreShadowDefaults();
// Frees the maps (mode 0, size change, reset and shutdown).
void DeleteShadowMaps();
// Renders the maps for this frame; false when shadows are off or the sun is inactive.
bool RenderShadowMaps();
// The maps receivers sample this frame.
void FillShadowContext(DrawContext& context);

} // namespace orbix
