#pragma once
// The one interface through which every engine part draws. Callers own handle slots and
// describe each draw as BindPipeline -> BindShaderConstants -> DrawVertices; the back end
// caches device state and skips redundant work. Operations return 0 on success or a
// RendererStatus code, and log their own messages.
#include <cstdint>
#include <string>
#include <vector>

#include "renderer/MeshShaderDesc.h"
#include "renderer/RenderTypes.h"

namespace orbix {

class Shader;

class Renderer {
  public:
    virtual ~Renderer() = default;

    virtual int GetRendererID() = 0;
    virtual const char* GetRendererName() = 0;
    virtual int ReservedQueryA() = 0;
    virtual int ReservedQueryB() = 0;

    // Start-up: construct -> Init -> SetupWindow -> Setup; shutdown: CleanupWindow -> destroy.
    virtual int Init() = 0;
    // `window` is the platform's window (an SDL_Window* created with SDL_WINDOW_OPENGL).
    virtual int SetupWindow(void* moduleInstance, void* window, uint32_t width, uint32_t height) = 0;
    virtual int ResizeWindow(void* moduleInstance, void* window, uint32_t width, uint32_t height) = 0;
    virtual int Setup() = 0;
    virtual int Present() = 0;
    virtual void SetPresentMode(int mode) = 0;
    virtual int RefreshSurface() = 0;
    virtual void SurfaceChanged() = 0;
    virtual void CleanupWindow() = 0;
    virtual void ResetStateCache() = 0;
    virtual void* GetNativeDevice() = 0;
    virtual void ReleaseSurface() = 0;
    virtual void SetVSync(int interval) = 0;
    virtual void SetDefaultScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height) = 0;
    // The corner may lie left of or below the bound target, so a target can take the middle
    // of a larger picture.
    virtual void SetViewport(int x, int y, int width, int height) = 0;
    virtual void ClearRenderTarget(float red, float green, float blue, float alpha) = 0;
    virtual void ClearDepthBuffer() = 0;
    virtual void SetAntialiasMode(int mode) = 0;
    // RGBA bytes, width × height × 4; row 0 of the result is the top row.
    virtual void ReadScreenPixels(std::vector<uint8_t>& out, int x, int y, int width, int height) = 0;
    virtual int HasDrawnToScreen() = 0;

    // Images.
    virtual bool IsImageFormatSupported(int format) = 0;
    virtual int CreateImage2D(int format, uint32_t width, uint32_t height, const uint8_t* data,
                              uint32_t flags, RendererImage** slot) = 0;
    virtual int UpdateSubImage2D(RendererImage* image, uint32_t mipLevel, uint32_t x, uint32_t y,
                                 uint32_t width, uint32_t height, const uint8_t* data) = 0;
    virtual int CreateDepthImage2D(int format, uint32_t width, uint32_t height, uint32_t flags,
                                   RendererImage** slot) = 0;
    virtual int DeleteImage(RendererImage* image, int unbind) = 0;
    virtual int SetImageSampleSettings(RendererImage* image, uint32_t flags) = 0;
    virtual void SetImageMagFilter(RendererImage* image, int linear) = 0;
    virtual void SetImageMinFilter(RendererImage* image, int linear) = 0;
    virtual void SetImageWrapU(RendererImage* image, int repeat) = 0;
    virtual void SetImageWrapV(RendererImage* image, int repeat) = 0;
    // Level-0 pixels: one byte per pixel for format 0, RGBA otherwise; returns the byte count.
    virtual uint32_t GetImageData(RendererImage** slot, std::vector<uint8_t>& out) = 0;
    virtual uint32_t GetImageNativeHandle(RendererImage* image) = 0;
    virtual void ClearImageBindings() = 0;
    virtual int SetImageNativeTexture(uint32_t width, uint32_t height, int format, uint32_t textureName,
                                      RendererImage** slot) = 0;

    // Vertex and index buffers.
    virtual int CreateVertices(uint32_t stride, RendererVertices** slot) = 0;
    virtual int UpdateVertices(RendererVertices* buffer, const float* data, uint32_t first,
                               uint32_t count) = 0;
    virtual int UpdateIndices(RendererVertices* buffer, const void* data, uint32_t first, uint32_t count) = 0;
    virtual int SetVertices(RendererVertices* buffer, const float* data, uint32_t count) = 0;
    virtual int SetIndices(RendererVertices* buffer, const uint16_t* data, uint32_t count) = 0;
    virtual int SetIndicesInt(RendererVertices* buffer, const uint32_t* data, uint32_t count) = 0;
    virtual int DeleteVertices(RendererVertices* buffer) = 0;

    // Render targets: a frame buffer draws into the images it is made with; one bound, every
    // draw goes to it until the window (null) is bound again. `flags`: FrameBufferFlags.
    virtual int CreateFrameBuffer(RendererImage* colour, RendererImage* depth, uint32_t flags,
                                  RendererFrameBuffer** slot) = 0;
    virtual int DeleteFrameBuffer(RendererFrameBuffer* target) = 0;
    virtual void MarkFrameBufferSampled(RendererFrameBuffer* target) = 0;
    virtual void BeginFrameBufferWrite(RendererFrameBuffer* target) = 0;
    virtual void BeginFrameBuffersWrite(RendererFrameBuffer* a, RendererFrameBuffer* b,
                                        RendererFrameBuffer* c, RendererFrameBuffer* d) = 0;
    virtual void EndFrameBufferWrite(RendererFrameBuffer* target) = 0;
    virtual void EndFrameBuffersWrite(RendererFrameBuffer* a, RendererFrameBuffer* b, RendererFrameBuffer* c,
                                      RendererFrameBuffer* d) = 0;
    virtual int BindFrameBuffer(RendererFrameBuffer* target) = 0;

    // Shaders. Factories return a new shader in the engine-wide list (the caller owns it),
    // or null after reporting why.
    virtual const char* GetFullScreenVertexSource() = 0;
    virtual const char* GetSpriteVertexSource() = 0;
    virtual Shader* MakeColorShader() = 0;
    virtual Shader* MakeTexColorShader() = 0;
    // Texture only, for quads whose colour is white; a back end without one returns null and
    // such quads are drawn with the TexColor shader.
    virtual Shader* MakeTextureShader() { return nullptr; }
    virtual Shader* MakeFontShader() = 0;
    virtual Shader* MakeShadowShader() = 0;
    virtual Shader* MakeShadowAlphaMaskShader() = 0;
    virtual Shader* MakeShadowBoneShader(uint32_t boneCount) = 0;
    virtual Shader* MakeShadowBoneAlphaMaskShader(uint32_t boneCount) = 0;
    virtual Shader* Make3DParticlesTexShader() = 0;
    virtual Shader* Make3DParticlesColorShader() = 0;
    virtual Shader* MakeVideoShader() = 0;
    virtual Shader* MakeCameraShader() = 0;
    virtual Shader* MakeARShaderAndroid() = 0;
    virtual Shader* MakeARShaderIOS() = 0;
    virtual Shader* MakeQuadShader() = 0;
    virtual Shader* MakeSkyBoxSunShader() = 0;
    virtual Shader* MakeSkyBoxShader() = 0;
    virtual Shader* MakeMeshShader(const MeshShaderDesc& mesh) = 0;
    virtual Shader* MakeFinalShader(Shader* base, int shadowsOn, int vertexLights, int pixelLights,
                                    int shadow, int directionalInPixel) = 0;
    virtual Shader* LoadShader(const std::string& vertexSource, const std::string& pixelSource,
                               const std::string& vertexName, const std::string& pixelName) = 0;
    virtual Shader* LoadShaderSPIRV(const void* a, const void* b, const void* c) = 0;
    virtual void ReloadShader(Shader* shader) = 0;
    virtual void DeleteShaderProgram(Shader* shader) = 0;
    virtual void SetShaderConstantSource(Shader* shader, uint32_t slot, ShaderConstantValue* constant) = 0;

    // Drawing.
    virtual int BindShaderConstants(void* target, Shader* shader, const ShaderConstantList& meshConstants,
                                    const ShaderConstantList& objectConstants, const TextureList* textures,
                                    RendererConstantBindings* bindingSlot) = 0;
    virtual int BindShaderConstantUpdates() = 0;
    virtual int ReleaseConstantBindings(RendererConstantBindings* bindingSlot) = 0;
    virtual int BindPipeline(void* target, Shader* shader, const RenderState& state,
                             const VertexLayout& layout, RendererPipeline* pipelineSlot) = 0;
    virtual int DeletePipeline(RendererPipeline* pipelineSlot) = 0;
    // count -1: all indices, or all vertices when the buffer has no indices.
    virtual int DrawVertices(void* target, RendererVertices* buffer, int count) = 0;

    // Capabilities and limits, filled by Init and Setup.
    int supportsDepthImages = 0;
    int reservedCapabilityA = 0;
    int reservedCapabilityB = 0;
    int supportsIntIndices = 0;
    int supportsNonPowerOfTwo = 0;
    int supportsNonPowerOfTwoMipmaps = 0;
    int shadowDepthClamp = 0;
    int supportsShadowMapping = 0;
    int flipRenderTargetY = 0;
    int invertClipY = 0;
    int zeroToOneClipDepth = 0;
    int invertedDepth = 0;
    int maxTextureSize = 0;
    int maxVertexUniformVectors = 0;
    int maxPixelUniformVectors = 0;
    int maxVaryingFloats = 0;
    uint32_t surfaceWidth = 0;
    uint32_t surfaceHeight = 0;
    uint32_t verticesDrawn = 0;
    uint32_t polygonsDrawn = 0;
    uint32_t windowDraws = 0; // draw calls that reached the window itself, not a target
    bool windowDepth = false; // the window has a depth buffer of its own
    int errorVerbosity = 0;   // 0 report every shader problem, 1 the serious ones, 2+ none
};

// The renderer every engine part draws through; null before start-up succeeds.
Renderer* CurrentRenderer();
void SetCurrentRenderer(Renderer* renderer);

} // namespace orbix
