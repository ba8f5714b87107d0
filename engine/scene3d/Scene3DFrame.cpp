/*
 * Starts, draws, resets and stops the 3D scene by calling the registries, lighting, shadow maps
 * and draw manager in a set order. The shadow pass comes first in a frame, and RenderScene3D picks
 * up its maps through FillShadowContext. Both teardown paths destroy objects, then cameras, then
 * point lights.
 */
#include "scene3d/Scene3DFrame.h"

#include <memory>

#include "core/FrameState.h"
#include "renderer/Renderer.h"
#include "scene3d/Camera.h"
#include "scene3d/DrawContext.h"
#include "scene3d/Lights.h"
#include "scene3d/ObjectDrawManager.h"
#include "scene3d/ObjectRegistration.h"
#include "scene3d/Scene3DRegistries.h"
#include "scene3d/SceneTweenTargets.h"
#include "scene3d/ShadowMaps.h"
#include "tween/Tween3DTargets.h"
#include <orbix/Camera.h>
#include <orbix/Lights.h>

namespace orbix {

namespace {

float DisplayAspect() {
    const DisplayState& d = Display();
    // Without a surface size, 4:3 stands in, which also avoids dividing by zero; 1920 by 1080
    // gives about 1.78.
    if (d.surfaceWidth > 0 && d.surfaceHeight > 0)
        return static_cast<float>(d.surfaceWidth) / d.surfaceHeight;
    return 4.0f / 3.0f;
}

void MakeCameraOne() {
    auto camera = std::make_unique<Camera>(1);
    if (Renderer* r = CurrentRenderer()) {
        camera->SetClipConventions({r->zeroToOneClipDepth != 0, r->invertedDepth != 0, r->invertClipY != 0});
    }
    camera->SetAspect(DisplayAspect());
    // The position comes before LookAt, because the direction to the origin depends on where the
    // camera stands.
    camera->SetNodePosition({0, 10, -20});
    camera->LookAt({0, 0, 0}, 0);
    camera->MarkShaderValuesStale();
    Cameras().Insert(1, std::move(camera));
}

void DeleteAllCameras() {
    // Needs the cameras still registered, since their IDs come from them.
    Cameras().ForEach([](Camera& c) { StopTweensForCamera(c.Id()); });
    Cameras().DeleteAll();
}

int& DrawnObjects() {
    static int drawn = 0;
    return drawn;
}

} // namespace

void StartScene3D() {
    if (!Cameras().Exists(1)) MakeCameraOne();
    RestoreLightingDefaults(false);
    RestoreShadowDefaults();
    RegisterSceneTweenTargets();
}

void RenderScene3DShadows() {
    RenderShadowMaps();
}

void RenderScene3D() {
    Renderer* r = CurrentRenderer();
    if (!r) return;
    DrawContext context;
    context.renderer = r;
    if (Camera* camera = CurrentCamera()) {
        // Written before drawing, so objects are drawn with this frame's camera.
        camera->WriteShaderValues();
        context.cameraPlanes = &camera->Planes();
    }
    FillShadowContext(context);
    ObjectManager().DrawAll(context);
    DrawnObjects() = ObjectManager().DrawnLastFrame();
}

void ResetScene3D() {
    DestroyAllObjects();
    DeleteAllCameras();
    ClearPointLights();
    // The deletion above took camera 1 too, and CurrentCamera would stay null without a new one.
    MakeCameraOne();
    RestoreLightingDefaults(true);
    RestoreShadowDefaults();
    SetRenderScale(1.0f);
}

void StopScene3D() {
    DestroyAllObjects();
    DeleteAllCameras();
    ClearPointLights();
    DeleteShadowMaps();
    UnregisterSceneTweenTargets();
}

void SetScene3DAspect(float aspect) {
    Cameras().ForEach([aspect](Camera& c) { c.SetAspect(aspect); });
}

bool Scene3DHasObjects() {
    return !ObjectManager().Opaque().empty() || !ObjectManager().Transparent().empty();
}

int Scene3DDrawnObjects() {
    return DrawnObjects();
}

} // namespace orbix
