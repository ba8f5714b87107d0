/*
 * Creates, edits and deletes point lights by id, and forwards sun, ambient, fog and shadow
 * settings. The PointLights registry owns the lights, while LightList holds plain pointers to them
 * for the per-mesh selection, so creation and deletion must update both. Edits to a point light
 * write only to the light; meshes pick them up at their next light selection.
 */
#include <orbix/Lights.h>

#include <algorithm>
#include <memory>

#include "core/ErrorReport.h"
#include "scene3d/Lights.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/ShadowMaps.h"

namespace orbix {

namespace {

// Maps 0..255 to 0..1 and clamps first: 300 becomes 1, -5 becomes 0 and 51 becomes 0.2.
Vec3 Colour(int r, int g, int b) {
    auto c = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
    return {c(r), c(g), c(b)};
}

// Reports an unknown id and skips the callback, so the callbacks can rely on a valid light.
template <class Change> void ChangeLight(uint32_t id, const char* prefix, Change&& change) {
    PointLight* light = PointLights().Find(id);
    if (!light) {
        ReportError(prefix + std::to_string(id) + " - light does not exist");
        return;
    }
    change(*light);
}

} // namespace

void CreatePointLight(uint32_t id, float x, float y, float z, float radius, int r, int g, int b) {
    PointLight* made = nullptr;
    const bool created = PointLights().CreateWithId(
        id,
        [&](uint32_t) {
            auto light = std::make_unique<PointLight>();
            light->position = {x, y, z};
            light->radius = radius;
            light->colour = Colour(r, g, b);
            // Keeps the plain pointer before ownership moves to the registry through the returned
            // unique_ptr.
            made = light.get();
            return light;
        },
        "Failed to create point light %d, ID must be greater than 0",
        "Failed to create point light %u - ID already exists");
    // Nothing is listed when the registry refuses the id, so a light cannot enter the list twice
    // through a repeated create.
    if (created) LightList().push_back(made);
}

void SetPointLightPosition(uint32_t id, float x, float y, float z) {
    ChangeLight(id, "Failed to set position for point light ", [&](PointLight& l) {
        l.position = {x, y, z};
    });
}

void SetPointLightColor(uint32_t id, int r, int g, int b) {
    ChangeLight(id, "Failed to set color for point light ",
                [&](PointLight& l) { l.colour = Colour(r, g, b); });
}

void SetPointLightRadius(uint32_t id, float radius) {
    ChangeLight(id, "Failed to set radius for point light ", [&](PointLight& l) { l.radius = radius; });
}

// Any non-zero mode makes the light a candidate for the pixel lights; 0 makes it a vertex light.
void SetPointLightMode(uint32_t id, int mode) {
    ChangeLight(id, "Failed to set mode for point light ", [&](PointLight& l) { l.mode = mode; });
}

void DeletePointLight(uint32_t id) {
    // An unknown id is ignored here without a report. The local pointer keeps the light alive
    // until its entry has left the list.
    std::unique_ptr<PointLight> light = PointLights().Remove(id);
    if (!light) return;
    auto& list = LightList();
    list.erase(std::remove(list.begin(), list.end(), light.get()), list.end());
}

void ClearPointLights() {
    // The list goes first so that it never holds pointers to deleted lights.
    LightList().clear();
    PointLights().DeleteAll();
}

int GetPointLightExists(uint32_t id) {
    return PointLights().Exists(id) ? 1 : 0;
}

void SetAmbientColor(int r, int g, int b) {
    ApplyAmbient(Colour(r, g, b));
}
void SetSunColor(int r, int g, int b) {
    ApplySunColour(Colour(r, g, b));
}
void SetSunDirection(float x, float y, float z) {
    // Any non-zero length will do, as ApplySunDirection normalises the vector.
    ApplySunDirection(Vec3{x, y, z});
}
void SetSunActive(int on) {
    ApplySunActive(on != 0);
}

void SetFogMode(int mode) {
    // Only 1 turns fog on; 2 turns it off, unlike SetSunActive, where any non-zero value counts as
    // on.
    ApplyFogMode(mode == 1);
}
void SetFogColor(int r, int g, int b) {
    ApplyFogColour(Colour(r, g, b));
}
void SetFogSunColor(int r, int g, int b) {
    ApplyFogSunColour(Colour(r, g, b));
}
void SetFogRange(float minimum, float maximum) {
    ApplyFogRange(minimum, maximum);
}

// The shadow commands from here on pass their arguments through unchanged, so any range checks are
// up to the functions they call.
void SetShadowMappingMode(int mode) {
    SetShadowMode(mode);
}
void SetShadowSmoothing(int level) {
    SetShadowSmoothingLevel(level);
}
void SetShadowMapSize(int width, int height) {
    SetShadowMapDimensions(width, height);
}
void SetShadowRange(float range) {
    SetShadowRangeValue(range);
}
void SetShadowBias(float bias) {
    SetShadowBiasValue(bias);
}
void SetShadowCascadeValues(float a, float b, float c) {
    SetShadowCascades(a, b, c);
}
void SetShadowLightStepSize(float step) {
    SetShadowLightStep(step);
}
void RenderShadowMap() {
    RenderShadowMaps();
}

} // namespace orbix
