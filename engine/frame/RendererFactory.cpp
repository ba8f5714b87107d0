/*
 * Builds a renderer for a render mode and brings it up on a window in fixed steps: create and
 * Init, SetupWindow, Setup, then the shader constants. Failures are reported through ReportError
 * and come back as null, and ownership passes to the caller only when the whole chain has
 * succeeded.
 */
#include "frame/RendererFactory.h"

#include "core/ErrorReport.h"
#include "renderer/ShaderConstants.h"
#include "renderer/opengl2/CreateOpenGL2.h"

namespace orbix {

namespace {

std::unique_ptr<Renderer> InitOpenGL2() {
    std::unique_ptr<Renderer> renderer = CreateOpenGL2Renderer();
    // Init signals success with 0; on anything else the unique_ptr destroys the renderer on
    // return.
    if (renderer->Init() != 0) return nullptr;
    return renderer;
}

} // namespace

std::unique_ptr<Renderer> CreateRenderer(int mode) {
    switch (mode) {
    case kRenderModeAuto: {
        // The Vulkan back end is not built, so the automatic choice is OpenGL 2.
        std::unique_ptr<Renderer> renderer = InitOpenGL2();
        if (!renderer) {
            ReportError("No supported renderer found");
            return nullptr;
        }
        ORBIX_LOG_INFO("Using OpenGL2");
        return renderer;
    }
    case kRenderModeVulkan:
        ReportError("Failed to initialise Vulkan");
        return nullptr;
    case kRenderModeOpenGL2: {
        std::unique_ptr<Renderer> renderer = InitOpenGL2();
        if (!renderer) ReportError("Failed to initialise OpenGL2");
        return renderer;
    }
    default:
        ReportError("Unknown render mode parameter");
        return nullptr;
    }
}

void SetWindowHintsForRenderer(int /*mode*/, bool depthBuffer) {
    // OpenGL 2 is the only back end built, whatever the mode.
    SetWindowPixelFormatHints(depthBuffer);
}

std::unique_ptr<Renderer> StartRenderer(int mode, void* window, uint32_t width, uint32_t height) {
    std::unique_ptr<Renderer> renderer = CreateRenderer(mode);
    if (!renderer) return nullptr;
    if (renderer->SetupWindow(nullptr, window, width, height) != 0) {
        ReportError("Failed to setup renderer window");
        return nullptr;
    }
    if (renderer->Setup() != 0) {
        ReportError("Failed to setup renderer");
        // SetupWindow has succeeded by this point, so its work is undone before the renderer is
        // destroyed on return.
        renderer->CleanupWindow();
        return nullptr;
    }
    // The size comes from the renderer's own surface fields, not from the width and height passed
    // in, so this has to follow the setup steps.
    ResetEngineConstants(renderer->invertClipY != 0, static_cast<float>(renderer->surfaceWidth),
                         static_cast<float>(renderer->surfaceHeight));
    return renderer;
}

} // namespace orbix
