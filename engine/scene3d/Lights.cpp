/*
 * Keeps the scene's lighting state, mirrors it into the engine shader constants and picks the
 * point lights for each mesh. The Apply functions store a value and push it at once, so state and
 * constants change together. Point lights take another path: SelectMeshLights filters LightList
 * against a mesh's bounds, ranks what is left by distance and writes it to the mesh's vertex and
 * pixel arrays.
 */
#include "scene3d/Lights.h"

#include <algorithm>
#include <cmath>

#include "renderer/ShaderConstants.h"
#include "scene3d/Object3D.h"

namespace orbix {

namespace {

// 0..255 channels packed 11:11:10, the way shaders tell the two fog colours apart.
uint32_t PackColour(Vec3 c) {
    // Fractions are cut off, so 0.5 becomes 127, and colours that agree in all three 8-bit steps
    // count as equal.
    auto channel = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f); };
    return channel(c.x) << 21 | channel(c.y) << 10 | channel(c.z);
}

void PushFogMode() {
    SceneLighting& l = Lighting();
    EngineShaderConstants& e = EngineConstants();
    e.fogOn = l.fogOn;
    // Equal colours count as one, which is why both fog colour setters have to call this again
    // after storing.
    e.fogSingleColour = !l.hasFogSunColour || PackColour(l.fogColour) == PackColour(l.fogSunColour);
}

void PushSunColour() {
    const SceneLighting& l = Lighting();
    // An inactive sun is sent as black while the stored colour stays, so switching it on again
    // brings the colour back.
    const Vec3 c = l.sunActive ? l.sunColour : Vec3{};
    EngineConstants().dLightColor.SetVector3(c.x, c.y, c.z);
}

struct Candidate {
    const PointLight* light;
    float distanceSquared;
};

// Squared distance from a point to a box.
float BoxDistanceSquared(Vec3 p, Vec3 lo, Vec3 hi) {
    // Gives 0 when the value lies between the limits: 5 against -1..2 gives 3, and 0 against the
    // same limits gives 0. A point inside the box therefore has distance 0.
    auto axis = [](float v, float a, float b) { return v < a ? a - v : (v > b ? v - b : 0.0f); };
    const Vec3 d{axis(p.x, lo.x, hi.x), axis(p.y, lo.y, hi.y), axis(p.z, lo.z, hi.z)};
    return Dot(d, d);
}

// Only sorts; nothing is removed. The lights past keep stay at the tail, where the caller can
// still use them. The stable sort leaves equally distant lights in list order, so the choice
// between them does not vary from frame to frame.
void TakeNearest(std::vector<Candidate>& list, size_t keep) {
    if (list.size() <= keep) return;
    std::stable_sort(list.begin(), list.end(), [](const Candidate& a, const Candidate& b) {
        return a.distanceSquared < b.distanceSquared;
    });
}

void WriteLights(Mesh& mesh, MeshLightArrays& arrays, const std::vector<Candidate>& list, size_t count) {
    // Both light kinds use these buffers, so count may not exceed kMaxVertexLights, and
    // kMaxPixelLights may not be larger than that either.
    float positions[4 * kMaxVertexLights], colours[4 * kMaxVertexLights];
    for (size_t i = 0; i < count; ++i) {
        const PointLight& l = *list[i].light;
        // The fourth value is the squared radius, while the fourth colour value is just padding.
        const float p[4] = {l.position.x, l.position.y, l.position.z, l.radius * l.radius};
        const float c[4] = {l.colour.x, l.colour.y, l.colour.z, 0};
        std::copy_n(p, 4, positions + 4 * i);
        std::copy_n(c, 4, colours + 4 * i);
    }
    mesh.SetLights(arrays, positions, colours, static_cast<int>(count));
}

} // namespace

SceneLighting& Lighting() {
    static SceneLighting lighting;
    return lighting;
}

std::vector<PointLight*>& LightList() {
    static std::vector<PointLight*> list;
    return list;
}

void RestoreLightingDefaults(bool afterReset) {
    SceneLighting& l = Lighting();
    // Assigns through the reference, so the shared state itself is reset before its values are
    // pushed below.
    l = SceneLighting{};
    ApplySunDirection(l.sunDirection);
    PushSunColour();
    ApplyAmbient(l.ambient);
    // Only the reset path writes fogColor1; the other path just stores a colour.
    if (afterReset)
        ApplyFogColour(l.fogColour);
    else
        l.fogColour = {0.63f, 0.72f, 0.82f};
    ApplyFogRange(l.fogMin, l.fogMax);
    PushFogMode();
}

void ApplySunDirection(Vec3 d) {
    Lighting().sunDirection = Normalized(d);
    const Vec3 s = Lighting().sunDirection;
    EngineConstants().dLightDir.SetVector3(s.x, s.y, s.z);
}

void ApplySunColour(Vec3 c) {
    Lighting().sunColour = c;
    PushSunColour();
}

void ApplySunActive(bool on) {
    Lighting().sunActive = on;
    PushSunColour();
}

void ApplyAmbient(Vec3 c) {
    Lighting().ambient = c;
    EngineConstants().lightAmbient.SetVector3(c.x, c.y, c.z);
}

void ApplyFogMode(bool on) {
    Lighting().fogOn = on;
    PushFogMode();
}

void ApplyFogColour(Vec3 c) {
    Lighting().fogColour = c;
    EngineConstants().fogColor1.SetVector3(c.x, c.y, c.z);
    PushFogMode();
}

void ApplyFogSunColour(Vec3 c) {
    Lighting().fogSunColour = c;
    // Set before PushFogMode, which would otherwise still treat the fog as single-coloured.
    Lighting().hasFogSunColour = true;
    EngineConstants().fogColor2.SetVector3(c.x, c.y, c.z);
    PushFogMode();
}

float FogFalloff(float minimum, float maximum) {
    // Below this span the fog is a step: fully clear before the minimum, fully fogged just past it.
    constexpr float kStepSpan = 1e-4f;
    // Times the distance past the minimum, this reaches -4 at the maximum: a range of 100 to 500
    // gives -0.01, and 400 * -0.01 = -4. A reversed range ends up at the minimum span.
    return -4.0f / std::max(maximum - minimum, kStepSpan);
}

void ApplyFogRange(float minimum, float maximum) {
    Lighting().fogMin = minimum;
    Lighting().fogMax = maximum;
    EngineConstants().fogRange.SetVector2(minimum, FogFalloff(minimum, maximum));
}

void SelectMeshLights(Object3D& object, Mesh& mesh) {
    const std::vector<PointLight*>& lights = LightList();
    if (!object.HasFlag(Object3D::kLit) || lights.empty()) {
        // Writes a count of 0 to both arrays, so lights chosen earlier do not stay on the mesh.
        mesh.SetLights(mesh.vertexLights, nullptr, nullptr, 0);
        mesh.SetLights(mesh.pixelLights, nullptr, nullptr, 0);
        return;
    }
    const Vec3 position = object.GetWorldPosition();
    const Quat inverse = Conjugate(object.GetWorldRotation());
    const Vec3 scale = object.GetWorldScale();
    const float largestScale = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    const MeshGeometry& g = *mesh.geometry;
    const Vec3 lo = Scale(g.boundsMin, scale), hi = Scale(g.boundsMax, scale);
    // A negative scale swaps the corners, so they are sorted again for the box test.
    const Vec3 boxMin{std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::min(lo.z, hi.z)};
    const Vec3 boxMax{std::max(lo.x, hi.x), std::max(lo.y, hi.y), std::max(lo.z, hi.z)};

    // Reused between meshes: the selection runs for every lit mesh every frame.
    static std::vector<Candidate> vertex, pixel;
    vertex.clear();
    pixel.clear();
    for (const PointLight* l : lights) {
        const Vec3 d = l->position - position;
        const float d2 = Dot(d, d);
        // Cheap sphere test first: scale 2, mesh radius 5 and light radius 10 give a reach of 20,
        // so lights with d2 above 400 drop out.
        const float reach = largestScale * g.radius + l->radius;
        if (d2 > reach * reach) continue;
        // The box is scaled but not rotated, so the light's offset is turned back into the
        // object's axes instead.
        const Vec3 local = QuatRotateVector(inverse, d);
        if (BoxDistanceSquared(local, boxMin, boxMax) > l->radius * l->radius) continue;
        (l->mode ? pixel : vertex).push_back({l, d2});
    }
    // The pixel list must be sorted before the loop below, so that the lights it hands over are
    // the next nearest ones.
    TakeNearest(pixel, kMaxPixelLights);
    TakeNearest(vertex, kMaxVertexLights);
    // Pixel lights beyond the four nearest join the vertex lights while there is room.
    for (size_t i = kMaxPixelLights; i < pixel.size() && vertex.size() < kMaxVertexLights; ++i)
        vertex.push_back(pixel[i]);
    // The cut to the limit happens here, as the lists may still be longer.
    WriteLights(mesh, mesh.vertexLights, vertex, std::min<size_t>(vertex.size(), kMaxVertexLights));
    WriteLights(mesh, mesh.pixelLights, pixel, std::min<size_t>(pixel.size(), kMaxPixelLights));
}

} // namespace orbix
