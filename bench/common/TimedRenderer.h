/*
 * Puts a measuring layer between the engine and a real renderer. The engine calls the virtual
 * methods here, each hands its arguments on to inner_ unchanged, and Timed surrounds the ones
 * whose cost is to count as the renderer's. The totals pile up in public fields, so a benchmark
 * calls ResetCounts, runs its frames and then reads them. The plain data fields of Renderer cannot
 * be forwarded, so they are copied: the capabilities at construction, windowDraws after each draw.
 */
#pragma once
// A renderer that passes every call to the real one and measures the calls that reach the
// driver apart: the thread CPU time spent inside the pipeline, constant, vertex and draw
// calls, the clears, viewport and target changes and the present; and the number of draws and
// of shader changes. The engine's own time is the frame's CPU time minus this. Shared by the
// benchmarks that put the engine beside a raw OpenGL loop.
#include <type_traits>

#include "core/CpuTime.h"
#include "renderer/Renderer.h"

namespace orbix {

class TimedRenderer : public Renderer {
  public:
    // The capabilities are read once, here, so wrap a renderer that is already set up: a value
    // inner changes later, such as surfaceWidth after a resize, does not reach this object.
    explicit TimedRenderer(Renderer& inner) : inner_(inner) { CopyCapabilities(); }

    // Starts a new measurement. Forgetting the last shader makes the first bind afterwards count
    // as a change even if the same shader is still in use: binds of A, A, B after a reset give 2
    // changes, and a further reset followed by B gives 1. windowDraws is left alone, as it mirrors
    // the inner renderer.
    void ResetCounts() {
        rendererSeconds = 0;
        drawCalls = shaderChanges = 0;
        lastShader_ = nullptr;
    }

    int GetRendererID() override { return inner_.GetRendererID(); }
    const char* GetRendererName() override { return inner_.GetRendererName(); }
    int ReservedQueryA() override { return inner_.ReservedQueryA(); }
    int ReservedQueryB() override { return inner_.ReservedQueryB(); }
    int Init() override { return inner_.Init(); }
    int SetupWindow(void* moduleInstance, void* window, uint32_t width, uint32_t height) override {
        return inner_.SetupWindow(moduleInstance, window, width, height);
    }
    int ResizeWindow(void* moduleInstance, void* window, uint32_t width, uint32_t height) override {
        return inner_.ResizeWindow(moduleInstance, window, width, height);
    }
    int Setup() override { return inner_.Setup(); }
    // Measured in thread CPU time, so a present that sleeps until the display is ready adds next
    // to nothing, and work the driver does on other threads is not included.
    int Present() override {
        return Timed([&] { return inner_.Present(); });
    }
    void SetPresentMode(int mode) override { inner_.SetPresentMode(mode); }
    int RefreshSurface() override { return inner_.RefreshSurface(); }
    void SurfaceChanged() override { inner_.SurfaceChanged(); }
    void CleanupWindow() override { inner_.CleanupWindow(); }
    // lastShader_ stays as it is: shaderChanges counts changes in the shader the engine asks for,
    // whatever the inner renderer has cached.
    void ResetStateCache() override { inner_.ResetStateCache(); }
    void* GetNativeDevice() override { return inner_.GetNativeDevice(); }
    void ReleaseSurface() override { inner_.ReleaseSurface(); }
    void SetVSync(int interval) override { inner_.SetVSync(interval); }
    void SetDefaultScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height) override {
        inner_.SetDefaultScissor(x, y, width, height);
    }
    void SetViewport(int x, int y, int width, int height) override {
        Timed([&] { inner_.SetViewport(x, y, width, height); });
    }
    void ClearRenderTarget(float red, float green, float blue, float alpha) override {
        Timed([&] { inner_.ClearRenderTarget(red, green, blue, alpha); });
    }
    void ClearDepthBuffer() override {
        Timed([&] { inner_.ClearDepthBuffer(); });
    }
    void SetAntialiasMode(int mode) override { inner_.SetAntialiasMode(mode); }
    // Untimed, so a read-back inside a measured frame would be charged to the engine; take
    // pictures outside the measurement.
    void ReadScreenPixels(std::vector<uint8_t>& out, int x, int y, int width, int height) override {
        inner_.ReadScreenPixels(out, x, y, width, height);
    }
    int HasDrawnToScreen() override { return inner_.HasDrawnToScreen(); }
    bool IsImageFormatSupported(int format) override { return inner_.IsImageFormatSupported(format); }
    // Creating and updating images is passed on untimed. When it happens within a measured frame,
    // its CPU time stays in the engine's share.
    int CreateImage2D(int format, uint32_t width, uint32_t height, const uint8_t* data, uint32_t flags,
                      RendererImage** slot) override {
        return inner_.CreateImage2D(format, width, height, data, flags, slot);
    }
    int UpdateSubImage2D(RendererImage* image, uint32_t mipLevel, uint32_t x, uint32_t y, uint32_t width,
                         uint32_t height, const uint8_t* data) override {
        return inner_.UpdateSubImage2D(image, mipLevel, x, y, width, height, data);
    }
    int CreateDepthImage2D(int format, uint32_t width, uint32_t height, uint32_t flags,
                           RendererImage** slot) override {
        return inner_.CreateDepthImage2D(format, width, height, flags, slot);
    }
    int DeleteImage(RendererImage* image, int unbind) override { return inner_.DeleteImage(image, unbind); }
    int SetImageSampleSettings(RendererImage* image, uint32_t flags) override {
        return inner_.SetImageSampleSettings(image, flags);
    }
    void SetImageMagFilter(RendererImage* image, int linear) override {
        inner_.SetImageMagFilter(image, linear);
    }
    void SetImageMinFilter(RendererImage* image, int linear) override {
        inner_.SetImageMinFilter(image, linear);
    }
    void SetImageWrapU(RendererImage* image, int repeat) override { inner_.SetImageWrapU(image, repeat); }
    void SetImageWrapV(RendererImage* image, int repeat) override { inner_.SetImageWrapV(image, repeat); }
    uint32_t GetImageData(RendererImage** slot, std::vector<uint8_t>& out) override {
        return inner_.GetImageData(slot, out);
    }
    uint32_t GetImageNativeHandle(RendererImage* image) override {
        return inner_.GetImageNativeHandle(image);
    }
    void ClearImageBindings() override { inner_.ClearImageBindings(); }
    int SetImageNativeTexture(uint32_t width, uint32_t height, int format, uint32_t textureName,
                              RendererImage** slot) override {
        return inner_.SetImageNativeTexture(width, height, format, textureName, slot);
    }
    int CreateVertices(uint32_t stride, RendererVertices** slot) override {
        return inner_.CreateVertices(stride, slot);
    }
    int UpdateVertices(RendererVertices* buffer, const float* data, uint32_t first, uint32_t count) override {
        return Timed([&] { return inner_.UpdateVertices(buffer, data, first, count); });
    }
    // Index uploads are not timed, unlike the vertex uploads around them, so their cost does not
    // appear in rendererSeconds.
    int UpdateIndices(RendererVertices* buffer, const void* data, uint32_t first, uint32_t count) override {
        return inner_.UpdateIndices(buffer, data, first, count);
    }
    int SetVertices(RendererVertices* buffer, const float* data, uint32_t count) override {
        return Timed([&] { return inner_.SetVertices(buffer, data, count); });
    }
    int SetIndices(RendererVertices* buffer, const uint16_t* data, uint32_t count) override {
        return inner_.SetIndices(buffer, data, count);
    }
    int SetIndicesInt(RendererVertices* buffer, const uint32_t* data, uint32_t count) override {
        return inner_.SetIndicesInt(buffer, data, count);
    }
    int DeleteVertices(RendererVertices* buffer) override { return inner_.DeleteVertices(buffer); }
    int CreateFrameBuffer(RendererImage* colour, RendererImage* depth, uint32_t flags,
                          RendererFrameBuffer** slot) override {
        return inner_.CreateFrameBuffer(colour, depth, flags, slot);
    }
    int DeleteFrameBuffer(RendererFrameBuffer* target) override { return inner_.DeleteFrameBuffer(target); }
    void MarkFrameBufferSampled(RendererFrameBuffer* target) override {
        inner_.MarkFrameBufferSampled(target);
    }
    // Calls that inner_ makes on itself while handling this do not come back through the wrapper,
    // so a target it binds internally adds nothing to rendererSeconds; only the engine's own
    // BindFrameBuffer calls do.
    void BeginFrameBufferWrite(RendererFrameBuffer* target) override { inner_.BeginFrameBufferWrite(target); }
    void BeginFrameBuffersWrite(RendererFrameBuffer* a, RendererFrameBuffer* b, RendererFrameBuffer* c,
                                RendererFrameBuffer* d) override {
        inner_.BeginFrameBuffersWrite(a, b, c, d);
    }
    void EndFrameBufferWrite(RendererFrameBuffer* target) override { inner_.EndFrameBufferWrite(target); }
    void EndFrameBuffersWrite(RendererFrameBuffer* a, RendererFrameBuffer* b, RendererFrameBuffer* c,
                              RendererFrameBuffer* d) override {
        inner_.EndFrameBuffersWrite(a, b, c, d);
    }
    int BindFrameBuffer(RendererFrameBuffer* target) override {
        return Timed([&] { return inner_.BindFrameBuffer(target); });
    }
    const char* GetFullScreenVertexSource() override { return inner_.GetFullScreenVertexSource(); }
    const char* GetSpriteVertexSource() override { return inner_.GetSpriteVertexSource(); }
    // The shaders made here and below belong to the inner renderer and are returned as they are,
    // unwrapped. The same pointers come back in BindPipeline, which is what lets it compare them
    // with lastShader_.
    Shader* MakeColorShader() override { return inner_.MakeColorShader(); }
    Shader* MakeTexColorShader() override { return inner_.MakeTexColorShader(); }
    Shader* MakeFontShader() override { return inner_.MakeFontShader(); }
    Shader* MakeShadowShader() override { return inner_.MakeShadowShader(); }
    Shader* MakeShadowAlphaMaskShader() override { return inner_.MakeShadowAlphaMaskShader(); }
    Shader* MakeShadowBoneShader(uint32_t boneCount) override {
        return inner_.MakeShadowBoneShader(boneCount);
    }
    Shader* MakeShadowBoneAlphaMaskShader(uint32_t boneCount) override {
        return inner_.MakeShadowBoneAlphaMaskShader(boneCount);
    }
    Shader* Make3DParticlesTexShader() override { return inner_.Make3DParticlesTexShader(); }
    Shader* Make3DParticlesColorShader() override { return inner_.Make3DParticlesColorShader(); }
    Shader* MakeVideoShader() override { return inner_.MakeVideoShader(); }
    Shader* MakeCameraShader() override { return inner_.MakeCameraShader(); }
    Shader* MakeARShaderAndroid() override { return inner_.MakeARShaderAndroid(); }
    Shader* MakeARShaderIOS() override { return inner_.MakeARShaderIOS(); }
    Shader* MakeQuadShader() override { return inner_.MakeQuadShader(); }
    Shader* MakeSkyBoxSunShader() override { return inner_.MakeSkyBoxSunShader(); }
    Shader* MakeSkyBoxShader() override { return inner_.MakeSkyBoxShader(); }
    Shader* MakeMeshShader(const MeshShaderDesc& mesh) override { return inner_.MakeMeshShader(mesh); }
    Shader* MakeFinalShader(Shader* base, int shadowsOn, int vertexLights, int pixelLights, int shadow,
                            int directionalInPixel) override {
        return inner_.MakeFinalShader(base, shadowsOn, vertexLights, pixelLights, shadow, directionalInPixel);
    }
    Shader* LoadShader(const std::string& vertexSource, const std::string& pixelSource,
                       const std::string& vertexName, const std::string& pixelName) override {
        return inner_.LoadShader(vertexSource, pixelSource, vertexName, pixelName);
    }
    Shader* LoadShaderSPIRV(const void* a, const void* b, const void* c) override {
        return inner_.LoadShaderSPIRV(a, b, c);
    }
    void ReloadShader(Shader* shader) override { inner_.ReloadShader(shader); }
    void DeleteShaderProgram(Shader* shader) override { inner_.DeleteShaderProgram(shader); }
    void SetShaderConstantSource(Shader* shader, uint32_t slot, ShaderConstantValue* constant) override {
        inner_.SetShaderConstantSource(shader, slot, constant);
    }
    int BindShaderConstants(void* target, Shader* shader, const ShaderConstantList& meshConstants,
                            const ShaderConstantList& objectConstants, const TextureList* textures,
                            RendererConstantBindings* bindingSlot) override {
        // Capturing by reference is sound because Timed runs the lambda before it returns, while
        // the parameters still live.
        return Timed([&] {
            return inner_.BindShaderConstants(target, shader, meshConstants, objectConstants, textures,
                                              bindingSlot);
        });
    }
    int BindShaderConstantUpdates() override { return inner_.BindShaderConstantUpdates(); }
    int ReleaseConstantBindings(RendererConstantBindings* bindingSlot) override {
        return inner_.ReleaseConstantBindings(bindingSlot);
    }
    int BindPipeline(void* target, Shader* shader, const RenderState& state, const VertexLayout& layout,
                     RendererPipeline* pipelineSlot) override {
        // The comma joins both steps under the one condition, so the remembered shader moves
        // exactly when the count does. This happens before Timed starts its clock, which keeps the
        // bookkeeping out of rendererSeconds. Binding the same shader again with another state or
        // layout is not a change.
        if (shader != lastShader_) ++shaderChanges, lastShader_ = shader;
        return Timed([&] { return inner_.BindPipeline(target, shader, state, layout, pipelineSlot); });
    }
    int DeletePipeline(RendererPipeline* pipelineSlot) override {
        return inner_.DeletePipeline(pipelineSlot);
    }
    int DrawVertices(void* target, RendererVertices* buffer, int count) override {
        // Counted before the call and whatever it returns, so a draw that the inner renderer
        // reports as failed is included.
        ++drawCalls;
        // The result is held back instead of returned at once, because windowDraws can be copied
        // only after the inner draw has updated it.
        const int result = Timed([&] { return inner_.DrawVertices(target, buffer, count); });
        // The frame asks the current renderer whether anything reached the window.
        windowDraws = inner_.windowDraws;
        return result;
    }

    // CPU seconds spent in timed calls, summed over the frames since the last reset; divide by the
    // frame count for a figure per frame.
    double rendererSeconds = 0;
    uint64_t drawCalls = 0, shaderChanges = 0;

  private:
    // Runs the call and adds its thread CPU time to rendererSeconds, giving back whatever the call
    // returns. The return type is deduced, so one body serves both the int and the void methods:
    // returning a void expression is allowed, and the clock is stopped by a destructor, not by a
    // statement after the call.
    template <typename Call> std::invoke_result_t<Call> Timed(Call call) {
        struct Stopwatch {
            double& total;
            // The braces below supply only the reference, so this default initialiser reads the
            // clock as the stopwatch is created, just before the call.
            const double start = ThreadCpuSeconds();
            // Runs once the return value has been formed, and also if the call throws. A call that
            // starts at 0.010 s and ends at 0.012 s adds 0.002.
            ~Stopwatch() { total += ThreadCpuSeconds() - start; }
        } watch{rendererSeconds};
        return call();
    }

    // Code that holds this object as a Renderer reads these fields directly, with no virtual call
    // to intercept, and would otherwise see the base class's defaults. A capability field added to
    // Renderer needs a line here too. windowDraws is not among them, since it changes during the
    // frame and DrawVertices keeps it up to date.
    void CopyCapabilities() {
        supportsDepthImages = inner_.supportsDepthImages;
        supportsIntIndices = inner_.supportsIntIndices;
        supportsNonPowerOfTwo = inner_.supportsNonPowerOfTwo;
        supportsNonPowerOfTwoMipmaps = inner_.supportsNonPowerOfTwoMipmaps;
        shadowDepthClamp = inner_.shadowDepthClamp;
        supportsShadowMapping = inner_.supportsShadowMapping;
        flipRenderTargetY = inner_.flipRenderTargetY;
        invertClipY = inner_.invertClipY;
        zeroToOneClipDepth = inner_.zeroToOneClipDepth;
        invertedDepth = inner_.invertedDepth;
        maxTextureSize = inner_.maxTextureSize;
        surfaceWidth = inner_.surfaceWidth;
        surfaceHeight = inner_.surfaceHeight;
        windowDepth = inner_.windowDepth;
    }

    // Not owned: the wrapped renderer must outlive this object.
    Renderer& inner_;
    // Only compared and reassigned, never dereferenced.
    Shader* lastShader_ = nullptr;
};

} // namespace orbix
