/*
 * Runs the window side of the OpenGL back end: context creation, capability limits, clearing,
 * presenting and reading pixels back. SetupWindow makes the context current, and Setup then checks
 * the GL version, loads the function table and reads the limits, so they must run in that order.
 * Clears and draws share cached device state, which lets a call be skipped when the device already
 * has the value. Code that changes GL state directly must update that cache or have
 * ResetStateCache forget it.
 */
#include "renderer/opengl2/OpenGL2Renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "core/ErrorReport.h"
#include "renderer/opengl2/CreateOpenGL2.h"
#include "renderer/opengl2/GLProgram.h"

namespace orbix {

std::unique_ptr<Renderer> CreateOpenGL2Renderer() {
    return std::make_unique<OpenGL2Renderer>();
}

// SDL picks the pixel format when the window is created, so these have to be set before that.
void SetWindowPixelFormatHints(bool depthBuffer) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depthBuffer ? 24 : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

OpenGL2Renderer::OpenGL2Renderer() = default;

OpenGL2Renderer::~OpenGL2Renderer() {
    // Programs of shaders that outlive the renderer go with it; the shaders stay usable as
    // descriptions and can be compiled again by a new renderer.
    for (Shader* s = Shader::First(); s; s = s->Next()) {
        // Has to come before CleanupWindow, since GL programs can only be deleted while their
        // context exists.
        if (s->rendererData) FreeProgram(s);
    }
    CleanupWindow();
}

// Setup reads invertedDepth to choose the depth clear value, so this runs first.
int OpenGL2Renderer::Init() {
    supportsDepthImages = 1;
    reservedCapabilityA = 1;
    reservedCapabilityB = 0;
    supportsIntIndices = 1;
    supportsNonPowerOfTwo = 1;
    supportsNonPowerOfTwoMipmaps = 0;
    shadowDepthClamp = 0;
    supportsShadowMapping = 1;
    flipRenderTargetY = 1;
    invertClipY = 0;
    zeroToOneClipDepth = 0;
    invertedDepth = 0;
    return 0;
}

int OpenGL2Renderer::SetupWindow(void*, void* window, uint32_t width, uint32_t height) {
    surfaceWidth = width;
    surfaceHeight = height;
    if (!window) {
        ReportError("Failed to get DC");
        return kRenderNotReady;
    }
    // Setting up again on a new window replaces the old context.
    if (context_) CleanupWindow();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 1);
    // Profiles exist only from OpenGL 3.2 on, so a 2.1 context asks for none.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, 0);
    SDL_Window* sdlWindow = static_cast<SDL_Window*>(window);
    SDL_GLContext context = SDL_GL_CreateContext(sdlWindow);
    if (!context) {
        ReportError(std::string("Choose Format Failed: ") + SDL_GetError());
        return kRenderNotReady;
    }
    if (SDL_GL_MakeCurrent(sdlWindow, context) != 0) {
        // context_ is still null on this path, so a later Setup returns kRenderNotReady.
        SDL_GL_DeleteContext(context);
        ReportError("Make Current Failed");
        return kRenderNotReady;
    }
    window_ = window;
    context_ = context;
    // SDL reports a failure for a window without a depth buffer.
    int depthBits = 0;
    windowDepth = SDL_GL_GetAttribute(SDL_GL_DEPTH_SIZE, &depthBits) == 0 && depthBits > 0;
    return 0;
}

int OpenGL2Renderer::ResizeWindow(void*, void*, uint32_t width, uint32_t height) {
    surfaceWidth = width;
    surfaceHeight = height;
    return 0;
}

int OpenGL2Renderer::Setup() {
    if (!context_) return kRenderNotReady;
    // libepoxy gives the version as ten times the major plus the minor number, so 2.1 is 21.
    if (epoxy_gl_version() < 20) {
        ReportError("Failed to load OpenGL extension glCreateShader");
        ReportError("Your graphics card does not support one or more OpenGL features required by this "
                    "program. Please check "
                    "if there are any driver updates available for your card.");
        return kRenderNullArgument;
    }
    hasMipmapGeneration_ = epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object") ||
                           epoxy_has_gl_extension("GL_EXT_framebuffer_object");
    hasDepthClamp_ = epoxy_gl_version() >= 32 || epoxy_has_gl_extension("GL_ARB_depth_clamp");
    if (!hasMipmapGeneration_) ReportError("Failed to get OpenGL extension glBindFramebufferEXT");
    // Has to precede the first call through gl_, whose slots are null until now.
    LoadGLTable(gl_);

    GLint value = 0;
    gl_.GetIntegerv(GL_MAX_TEXTURE_SIZE, &value);
    maxTextureSize = value;
    gl_.GetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS, &value);
    // GL counts single components and the limit is in vectors of four: 1024 components make 256
    // vectors.
    maxVertexUniformVectors = value / 4;
    gl_.GetIntegerv(GL_MAX_FRAGMENT_UNIFORM_COMPONENTS, &value);
    maxPixelUniformVectors = value / 4;
    gl_.GetIntegerv(GL_MAX_VARYING_FLOATS, &value);
    maxVaryingFloats = value;

    // Rows are tightly packed in both directions. With GL's default alignment of 4, a 9-byte row
    // of three RGB pixels would be taken as 12 bytes.
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl_.ClearColor(0, 0, 0, 0);
    gl_.ClearDepth(invertedDepth ? 0.0 : 1.0);
    // Clearing on both sides of the swap keeps undefined contents of either buffer from being
    // shown.
    ClearRenderTarget(0, 0, 0, 0);
    Present();
    ClearRenderTarget(0, 0, 0, 0);
    return 0;
}

int OpenGL2Renderer::Present() {
    if (!context_) return kRenderNotReady;
    // Reading the error also clears it; errors other than running out of memory are dropped here.
    if (gl_.GetError() == GL_OUT_OF_MEMORY) {
        ReportError("Ran out of GPU memory, try using smaller or fewer images");
        throw ReportedError();
    }
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    // The back buffer is undefined after a swap, so the window's depth no longer counts as
    // cleared. depthClean_ describes the bound target and stays as it is when that is a frame
    // buffer.
    windowDepthClean_ = false;
    if (!frameBuffer_) depthClean_ = false;
    return 0;
}

void OpenGL2Renderer::CleanupWindow() {
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    // With the pointers cleared, a second call does nothing and Present returns kRenderNotReady.
    context_ = nullptr;
    window_ = nullptr;
}

// Makes later draws send their state again. frameBuffer_ and defaultScissor_ keep their values.
void OpenGL2Renderer::ResetStateCache() {
    std::fill(std::begin(stageTexture_), std::end(stageTexture_), 0u);
    activeStage_ = 255;
    arrayBuffer_ = elementBuffer_ = 0;
    program_ = 0;
    shader_ = nullptr;
    hasLayout_ = false;
    attributesSet_ = false;
    attributeArraysKnown_ = false;
    depthClean_ = windowDepthClean_ = false;
    scissorOn_ = cull_ = frontFace_ = depthTest_ = depthFunc_ = depthClamp_ = -1;
    depthWrite_ = stencilTest_ = blendOn_ = blendSrc_ = blendDst_ = blendLayer_ = -1;
    depthBias_ = depthNear_ = depthFar_ = -1.0f;
    polygonOffsetOn_ = -1;
    std::fill(std::begin(sentScissor_), std::end(sentScissor_), -1);
}

void OpenGL2Renderer::SetVSync(int interval) {
    SDL_GL_SetSwapInterval(interval);
}

void OpenGL2Renderer::SetDefaultScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height) {
    defaultScissor_[0] = x;
    defaultScissor_[1] = y;
    defaultScissor_[2] = width;
    defaultScissor_[3] = height;
}

void OpenGL2Renderer::SetViewport(int x, int y, int width, int height) {
    gl_.Viewport(x, y, width, height);
}

void OpenGL2Renderer::SetEnabled(GLenum cap, int& cached, bool on) {
    // An unset cache of -1 equals neither 0 nor 1, so the first call always reaches the device.
    if (cached == static_cast<int>(on)) return;
    if (on)
        gl_.Enable(cap);
    else
        gl_.Disable(cap);
    cached = on;
}

void OpenGL2Renderer::ClearRenderTarget(float red, float green, float blue, float alpha) {
    // glClear obeys the depth mask and the scissor, so writes go on and the scissor off first, and
    // the cache records both.
    if (depthWrite_ != 1) gl_.DepthMask(GL_TRUE), depthWrite_ = 1;
    SetEnabled(GL_SCISSOR_TEST, scissorOn_, false);
    gl_.ClearColor(red, green, blue, alpha);
    gl_.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    depthClean_ = true;
}

void OpenGL2Renderer::ClearDepthBuffer() {
    if (depthWrite_ != 1) gl_.DepthMask(GL_TRUE), depthWrite_ = 1;
    SetEnabled(GL_SCISSOR_TEST, scissorOn_, false);
    gl_.Clear(GL_DEPTH_BUFFER_BIT);
    depthClean_ = true;
}

void OpenGL2Renderer::SetAntialiasMode(int mode) {
    if (mode == 1)
        gl_.Enable(GL_MULTISAMPLE);
    else
        gl_.Disable(GL_MULTISAMPLE);
}

void OpenGL2Renderer::ReadScreenPixels(std::vector<uint8_t>& out, int x, int y, int width, int height) {
    out.clear();
    if (width <= 0 || height <= 0) return;
    // Widened before multiplying so that large sizes don't overflow int.
    const size_t row = static_cast<size_t>(width) * 4;
    out.resize(row * static_cast<size_t>(height));
    gl_.ReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    // GL rows run bottom-up; callers get the top row first.
    std::vector<uint8_t> swap(row);
    // Swaps rows from the outside in. With height 5, rows 0 and 4 then 1 and 3 trade places, and
    // row 2 stays.
    for (int i = 0; i < height / 2; ++i) {
        uint8_t* a = out.data() + row * static_cast<size_t>(i);
        uint8_t* b = out.data() + row * static_cast<size_t>(height - 1 - i);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

} // namespace orbix
