#pragma once
// What drawing an object needs from the rest of the scene this frame.
#include "renderer/RenderTypes.h"
#include "scene3d/Frustum.h"

namespace orbix {

class Renderer;

struct DrawContext {
    Renderer* renderer = nullptr;
    const FrustumPlanes* cameraPlanes = nullptr; // null: nothing is culled
    bool shadowsOn = false;
    int shadowMode = 0;
    RendererImage* shadowMaps[4] = {};
};

} // namespace orbix
