#include "scene3d/ShadowMaps.h"

#include <algorithm>
#include <cmath>

#include "core/ErrorReport.h"
#include "renderer/RenderTarget.h"
#include "renderer/Renderer.h"
#include "renderer/ShaderConstants.h"
#include "scene3d/Camera.h"
#include "scene3d/DrawContext.h"
#include "scene3d/Lights.h"
#include "scene3d/ObjectDrawManager.h"
#include "scene3d/Scene3DRegistries.h"

namespace orbix {

namespace {

struct ShadowState {
    ShadowSettings settings;
    RenderTarget maps[4] = {
        RenderTarget(RenderTarget::Kind::kDepthImage), RenderTarget(RenderTarget::Kind::kDepthImage),
        RenderTarget(RenderTarget::Kind::kDepthImage), RenderTarget(RenderTarget::Kind::kDepthImage)};
    RenderState state;
    bool rendered = false; // the maps hold this frame's casters
};

ShadowState& State() {
    static ShadowState s;
    return s;
}

RenderState DefaultShadowState() {
    RenderState s;
    s.SetDepth(true, true, kDepthLess);
    s.SetFrontCCW(true);
    s.SetCull(kCullBack);
    s.SetBlend(false, kBlendOne, kBlendZero);
    // The own scissor with an empty rectangle turns the scissor test off.
    s.SetScissor(0, 0, 0, 0);
    return s;
}

float EffectiveRange(const Camera* camera) {
    const float far = camera ? camera->Far() : 1000.0f;
    const float range = State().settings.range;
    return range > 0 ? std::min(range, far) : far;
}

void WriteShadowParams() {
    const ShadowSettings& s = State().settings;
    const Camera* camera = CurrentCamera();
    const float range = s.range > 0 ? s.range : (camera ? camera->Far() : 1000.0f);
    EngineConstants().shadowParams.SetVector4(range, s.bias, 1.0f / static_cast<float>(s.mapWidth),
                                              1.0f / static_cast<float>(s.mapHeight));
}

bool EnsureMaps(int count) {
    ShadowState& st = State();
    for (int i = 0; i < count; ++i) {
        if (!st.maps[i].Ensure(st.settings.mapWidth, st.settings.mapHeight)) {
            DeleteShadowMaps();
            return false;
        }
    }
    return true;
}

// The light's orientation: +Z along the sun, angles snapped to the light step when set.
Quat LightRotation(Vec3 s, float step) {
    float yaw = std::atan2(s.x, s.z) * kRadToDeg;
    float pitch = 0;
    if (std::fabs(s.y) >= 1e-6f) {
        const float h = std::sqrt(s.x * s.x + s.z * s.z);
        pitch = h < 1e-6f ? (s.y > 0 ? -90.0f : 90.0f) : -std::atan(s.y / h) * kRadToDeg;
    }
    if (step > 0.0001f) {
        yaw = std::round(yaw / step) * step;
        pitch = std::round(pitch / step) * step;
    }
    return QuatFromEuler(pitch, yaw, 0);
}

// A light-space frame: Z along the sun, X and Y across it, around an origin.
struct LightFrame {
    Vec3 axes[3];
    Vec3 origin;

    Vec3 ToLight(Vec3 p) const {
        const Vec3 d = p - origin;
        return {Dot(d, axes[0]), Dot(d, axes[1]), Dot(d, axes[2])};
    }
    Mat4 View() const {
        Mat4 m;
        for (int i = 0; i < 3; ++i) {
            m(i, 0) = axes[i].x, m(i, 1) = axes[i].y, m(i, 2) = axes[i].z;
            m(i, 3) = -Dot(axes[i], origin);
        }
        return m;
    }
};

LightFrame FrameOf(const Quat& light) {
    return {{QuatRotateVector(light, {1, 0, 0}), QuatRotateVector(light, {0, 1, 0}),
             QuatRotateVector(light, {0, 0, 1})},
            {}};
}

// Corners of the camera's view volume between two distances, in world space.
void FrustumCorners(Camera& camera, float nearZ, float farZ, Vec3 out[8]) {
    const Vec3 eye = camera.GetWorldPosition();
    const Quat rotation = camera.GetWorldRotation();
    const bool perspective = camera.FOV() > 0;
    const float tanH = std::tan(camera.FOV() * kDegToRad * 0.5f);
    int k = 0;
    for (float z : {nearZ, farZ}) {
        const float hx = perspective ? z * tanH : camera.OrthoWidth();
        const float hy = hx / camera.Aspect();
        for (float sx : {-1.0f, 1.0f})
            for (float sy : {-1.0f, 1.0f})
                out[k++] = eye + QuatRotateVector(rotation, {sx * hx, sy * hy, z});
    }
}

float RoundUpToPowerOf13(float extent) {
    if (extent <= 0) return 1;
    return std::pow(1.3f, std::ceil(std::log(extent) / std::log(1.3f)));
}

Mat4 OrthoBox(float left, float right, float bottom, float top, float nearZ, float farZ) {
    Mat4 m;
    m.m.fill(0);
    m.m[0] = 2 / (right - left), m.m[5] = 2 / (top - bottom);
    m.m[12] = -(left + right) / (right - left), m.m[13] = -(top + bottom) / (top - bottom);
    m.m[10] = 2 / (farZ - nearZ), m.m[14] = -(nearZ + farZ) / (farZ - nearZ);
    m.m[15] = 1;
    return m;
}

// The planes of a light-space box, in world space.
FrustumPlanes BoxPlanes(const LightFrame& frame, Vec3 lo, Vec3 hi) {
    const float los[3] = {lo.x, lo.y, lo.z}, his[3] = {hi.x, hi.y, hi.z};
    FrustumPlanes f;
    // Order: near, far (along Z), then X, then Y.
    const int order[3] = {2, 0, 1};
    for (int i = 0; i < 3; ++i) {
        const int a = order[i];
        const float shift = Dot(frame.axes[a], frame.origin);
        f.planes[2 * i] = {frame.axes[a], -(los[a] + shift)};
        f.planes[2 * i + 1] = {-frame.axes[a], his[a] + shift};
    }
    return f;
}

struct Bounds {
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    void Add(Vec3 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
};

// A cascade's fit: the world-to-fit-space matrix (the light view, times the perspective warp
// in mode 2), the box the map covers in that space (z: the receivers' depth span), and the
// light-space box that casters are culled against.
struct CascadeFit {
    Mat4 view;
    Vec3 lo, hi;
    LightFrame frame;
    Vec3 cullLo, cullHi;
    bool warped = false;
};

// Widths rounded up to a power of 1.3 and the centre snapped to whole texels, so the shadow
// edges stay still while the camera moves.
void RoundAndSnap(CascadeFit& fit, const Bounds& b) {
    const ShadowSettings& s = State().settings;
    const float width = RoundUpToPowerOf13(b.hi.x - b.lo.x), height = RoundUpToPowerOf13(b.hi.y - b.lo.y);
    const float texelX = width / static_cast<float>(s.mapWidth),
                texelY = height / static_cast<float>(s.mapHeight);
    const float cx = std::floor((b.lo.x + b.hi.x) * 0.5f / texelX + 0.5f) * texelX;
    const float cy = std::floor((b.lo.y + b.hi.y) * 0.5f / texelY + 0.5f) * texelY;
    fit.lo = {cx - width / 2, cy - height / 2, b.lo.z};
    fit.hi = {cx + width / 2, cy + height / 2, b.hi.z};
}

CascadeFit FitOrthographic(const LightFrame& frame, Camera& camera, float nearZ, float farZ) {
    Vec3 corners[8];
    FrustumCorners(camera, nearZ, farZ, corners);
    Bounds b;
    for (const Vec3& c : corners)
        b.Add(frame.ToLight(c));
    CascadeFit fit;
    fit.view = frame.View();
    fit.frame = frame;
    RoundAndSnap(fit, b);
    return fit;
}

// Light-space perspective: the light basis takes its Y axis from the view direction, and a
// perspective warp along that axis, with its eye placed before the near side of the view
// volume, gives near receivers more of the map than far ones. Light rays stay parallel to Z
// under the warp, so depth order along each ray is kept.
CascadeFit FitLightSpacePerspective(Vec3 sun, Vec3 view, Camera& camera, float nearZ, float farZ) {
    Vec3 side = Cross(sun, view);
    const float sinGamma = Length(side);
    side = sinGamma < std::sqrt(1e-5f) ? Vec3{1, 0, 0} : side * (1 / sinGamma);
    LightFrame frame{{side, Normalized(Cross(side, sun)), sun},
                     camera.GetWorldPosition() + view * ((nearZ + farZ) / 2)};

    Vec3 corners[8];
    FrustumCorners(camera, nearZ, farZ, corners);
    Bounds light;
    for (Vec3& c : corners) {
        c = frame.ToLight(c);
        light.Add(c);
    }
    const float extent = std::max(light.hi.y - light.lo.y, 1e-3f);
    const float nearWarp = (nearZ + std::sqrt(nearZ * farZ)) / std::max(sinGamma, 1e-3f);
    const float farWarp = nearWarp + extent;
    const Vec3 eye = frame.ToLight(camera.GetWorldPosition());
    const Vec3 warpEye{eye.x, light.lo.y - nearWarp, eye.z};

    // Perspective along Y: w = y, y mapped so the warp's near and far land on −1 and 1.
    Mat4 warp;
    warp.m.fill(0);
    warp(0, 0) = 1, warp(2, 2) = 1, warp(3, 1) = 1;
    warp(1, 1) = (farWarp + nearWarp) / (farWarp - nearWarp);
    warp(1, 3) = -2 * farWarp * nearWarp / (farWarp - nearWarp);
    warp = warp * TransformMatrix(-1 * warpEye, Quat{}, {1, 1, 1});

    Bounds warped;
    for (const Vec3& c : corners) {
        const float w = c.y - warpEye.y;
        const Vec3 p = TransformPoint(warp, c);
        warped.Add({p.x / w, p.y / w, p.z / w});
    }
    CascadeFit fit;
    fit.view = warp * frame.View();
    fit.frame = frame;
    fit.cullLo = light.lo, fit.cullHi = light.hi;
    fit.warped = true;
    RoundAndSnap(fit, warped);
    return fit;
}

// The casters that may shadow a depth span. Warped depth is not light-space depth, so a
// warped fit culls by its light-space box, open toward the light.
FrustumPlanes SpanPlanes(const CascadeFit& fit, float nearZ, float farZ) {
    if (fit.warped)
        return BoxPlanes(fit.frame, {fit.cullLo.x, fit.cullLo.y, fit.cullLo.z - 100000.0f}, fit.cullHi);
    return BoxPlanes(fit.frame, {fit.lo.x, fit.lo.y, nearZ}, {fit.hi.x, fit.hi.y, farZ});
}

// One depth span: casters drawn with the light view-projection of the span into a depth range.
void DrawSpan(const DrawContext& context, const CascadeFit& fit, float nearZ, float farZ, bool nearRange,
              Mat4& viewProj) {
    ShadowState& st = State();
    viewProj = OrthoBox(fit.lo.x, fit.hi.x, fit.lo.y, fit.hi.y, nearZ, farZ) * fit.view;
    EngineConstants().shadowProj[0].SetMatrix4(viewProj.m.data());
    st.state.depthRangeFar = nearRange ? 0.01f : 1.0f;
    st.state.bits = nearRange ? st.state.bits | RenderState::kDepthRangeInUse
                              : st.state.bits & ~RenderState::kDepthRangeInUse;
    ObjectManager().DrawShadowCasters(context, SpanPlanes(fit, nearZ, farZ));
}

} // namespace

const ShadowSettings& Shadows() {
    return State().settings;
}
const RenderState& ShadowRenderState() {
    return State().state;
}

void SetShadowMode(int mode) {
    Renderer* r = CurrentRenderer();
    if (!r) return;
    mode = std::clamp(mode, 0, 3);
    if (!r->supportsDepthImages) mode = 0;
    State().settings.mode = mode;
    if (mode == 0) DeleteShadowMaps();
    EngineConstants().shadowMode = mode;
}

void SetShadowSmoothingLevel(int level) {
    if (!CurrentRenderer()) return;
    State().settings.smoothing = std::clamp(level, 0, 4);
    EngineConstants().shadowSmoothing = State().settings.smoothing;
}

void SetShadowMapDimensions(int width, int height) {
    if (!CurrentRenderer()) return;
    ShadowSettings& s = State().settings;
    const uint32_t w = static_cast<uint32_t>(std::max(width, 1)),
                   h = static_cast<uint32_t>(std::max(height, 1));
    if (w == s.mapWidth && h == s.mapHeight) return;
    s.mapWidth = w, s.mapHeight = h;
    DeleteShadowMaps();
    WriteShadowParams();
}

void SetShadowRangeValue(float range) {
    if (!CurrentRenderer()) return;
    State().settings.range = range < 0 ? -1.0f : range;
    WriteShadowParams();
}

void SetShadowBiasValue(float bias) {
    if (!CurrentRenderer()) return;
    State().settings.bias = bias;
    WriteShadowParams();
}

bool SetShadowCascades(float a, float b, float c) {
    if (!CurrentRenderer() || !(0 < a && a <= b && b <= c && c < 1)) return false;
    float* f = State().settings.cascade;
    f[0] = a, f[1] = b, f[2] = c;
    return true;
}

void SetShadowLightStep(float step) {
    if (!CurrentRenderer()) return;
    State().settings.lightStep = std::max(step, 0.0f);
}

void RestoreShadowDefaults() {
    DeleteShadowMaps();
    ShadowState& st = State();
    st.settings = ShadowSettings{};
    st.state = DefaultShadowState();
    EngineConstants().shadowMode = 0;
    EngineConstants().shadowSmoothing = st.settings.smoothing;
    WriteShadowParams();
}

void DeleteShadowMaps() {
    ShadowState& st = State();
    st.rendered = false;
    for (RenderTarget& map : st.maps)
        map.Free();
}

bool RenderShadowMaps() {
    ShadowState& st = State();
    st.rendered = false;
    Renderer* r = CurrentRenderer();
    Camera* camera = CurrentCamera();
    const ShadowSettings& s = st.settings;
    if (!r || !camera || s.mode == 0 || !Lighting().sunActive) return false;
    if (r->HasDrawnToScreen()) {
        ReportError("RenderShadowMap() must be called before drawing anything to the screen");
        return false;
    }
    const int cascades = s.mode == 3 ? 4 : 1;
    if (!EnsureMaps(cascades)) return false;

    const float n = camera->Near(), range = EffectiveRange(camera);
    const Vec3 sun = Normalized(Lighting().sunDirection);
    const Vec3 view = QuatRotateVector(camera->GetWorldRotation(), {0, 0, 1});
    // Looking nearly along the light, the warp has nothing to gain, and a sun without a
    // direction gives it no axis: the orthographic fit.
    const bool warp = s.mode == 2 && std::fabs(Dot(view, sun)) <= 0.9f && Dot(sun, sun) > 0.5f;
    const LightFrame light = FrameOf(LightRotation(sun, s.lightStep));
    const float fractions[4] = {1, s.cascade[2], s.cascade[1], s.cascade[0]};
    const bool clamp = r->shadowDepthClamp != 0;
    st.state.bits =
        clamp ? st.state.bits | RenderState::kDepthClampOn : st.state.bits & ~RenderState::kDepthClampOn;
    DrawContext context;
    context.renderer = r;

    float farDistances[4] = {};
    Mat4 matrices[4];
    // The nearest cascade first, so the whole-range matrix is the one left in place.
    for (int i = cascades - 1; i >= 0; --i) {
        farDistances[i] = n + (range - n) * fractions[i];
        const CascadeFit fit = warp ? FitLightSpacePerspective(sun, view, *camera, n, farDistances[i])
                                    : FitOrthographic(light, *camera, n, farDistances[i]);
        const float depth = fit.hi.z - fit.lo.z;
        const float margin = (cascades > 1 && !clamp) ? depth / 5 : depth / 10;
        st.maps[i].Bind();
        r->ClearDepthBuffer();
        if (clamp) {
            DrawSpan(context, fit, fit.lo.z - depth / 10, fit.hi.z, false, matrices[i]);
        } else {
            // Casters between the light and the fitted volume go into the front sliver of the
            // depth range, so they still shadow it.
            DrawSpan(context, fit, fit.lo.z - 100000.0f, fit.lo.z, true, matrices[i]);
            DrawSpan(context, fit, fit.lo.z - margin, fit.hi.z, false, matrices[i]);
        }
    }
    EngineShaderConstants& e = EngineConstants();
    for (int i = 0; i < cascades; ++i)
        e.shadowProj[i].SetMatrix4(matrices[i].m.data());
    if (cascades == 4)
        e.shadowParams2.SetVector4(farDistances[0], farDistances[1], farDistances[2], farDistances[3]);

    st.state.depthRangeFar = 1.0f;
    st.state.bits &= ~RenderState::kDepthRangeInUse;
    BindWindowTarget(*r);
    st.rendered = true;
    return true;
}

void FillShadowContext(DrawContext& context) {
    const ShadowState& st = State();
    context.shadowsOn = st.rendered && st.settings.mode != 0;
    context.shadowMode = st.settings.mode;
    for (int i = 0; i < 4; ++i)
        context.shadowMaps[i] = st.maps[i].Image();
}

} // namespace orbix
