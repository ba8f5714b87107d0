#pragma once
// The OpenGL 2.1 back end on an SDL window. Device state is cached so that a run of draws
// with the same shader, buffers and render state issues only the draw calls.
#include <cstdint>
#include <string>
#include <vector>

#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "renderer/ShaderSource.h"
#include "renderer/opengl2/GLTable.h"

namespace orbix {

struct UniformSlot;

struct RendererImage {
    enum : uint32_t { kMipmapped = 0x01, kGenerates = 0x02, kDepth = 0x10000 };
    GLuint texture = 0;
    uint32_t width = 0, height = 0;
    uint32_t flags = 0;
    GLenum format = GL_RGBA;
    GLenum type = GL_UNSIGNED_BYTE;
    bool ownsTexture = true; // false for textures wrapped from outside
};

struct RendererVertices {
    uint32_t stride = 0;
    uint32_t vertexCount = 0;
    uint32_t indexCount = 0;
    bool intIndices = false;
    GLuint arrayBuffer = 0;
    GLuint elementBuffer = 0;
};

struct RendererFrameBuffer {
    RendererImage* colour = nullptr;
    RendererImage* depth = nullptr;
    bool windowRows = false; // rows and winding as the window's: a window layer or stand-in
    bool layerAlpha = false; // kFrameBufferWindowLayer
    GLuint renderbuffer = 0;
    GLuint framebuffer = 0;
};

class OpenGL2Renderer final : public Renderer {
  public:
    OpenGL2Renderer();
    ~OpenGL2Renderer() override;

    // The entry points this renderer calls; tests may wrap them.
    GLTable& GL() { return gl_; }

    int GetRendererID() override { return 0; }
    const char* GetRendererName() override { return "OpenGL"; }
    int ReservedQueryA() override { return 0; }
    int ReservedQueryB() override { return 0; }

    int Init() override;
    int SetupWindow(void* moduleInstance, void* window, uint32_t width, uint32_t height) override;
    int ResizeWindow(void* moduleInstance, void* window, uint32_t width, uint32_t height) override;
    int Setup() override;
    int Present() override;
    void SetPresentMode(int) override {}
    int RefreshSurface() override { return 0; }
    void SurfaceChanged() override {}
    void CleanupWindow() override;
    void ResetStateCache() override;
    void* GetNativeDevice() override { return nullptr; }
    void ReleaseSurface() override {}
    void SetVSync(int interval) override;
    void SetDefaultScissor(uint16_t x, uint16_t y, uint16_t width, uint16_t height) override;
    void SetViewport(int x, int y, int width, int height) override;
    void ClearRenderTarget(float red, float green, float blue, float alpha) override;
    void ClearDepthBuffer() override;
    void SetAntialiasMode(int mode) override;
    void ReadScreenPixels(std::vector<uint8_t>& out, int x, int y, int width, int height) override;
    int HasDrawnToScreen() override { return 0; }

    bool IsImageFormatSupported(int format) override;
    int CreateImage2D(int format, uint32_t width, uint32_t height, const uint8_t* data, uint32_t flags,
                      RendererImage** slot) override;
    int UpdateSubImage2D(RendererImage* image, uint32_t mipLevel, uint32_t x, uint32_t y, uint32_t width,
                         uint32_t height, const uint8_t* data) override;
    int CreateDepthImage2D(int format, uint32_t width, uint32_t height, uint32_t flags,
                           RendererImage** slot) override;
    int DeleteImage(RendererImage* image, int unbind) override;
    int SetImageSampleSettings(RendererImage* image, uint32_t flags) override;
    void SetImageMagFilter(RendererImage* image, int linear) override;
    void SetImageMinFilter(RendererImage* image, int linear) override;
    void SetImageWrapU(RendererImage* image, int repeat) override;
    void SetImageWrapV(RendererImage* image, int repeat) override;
    uint32_t GetImageData(RendererImage** slot, std::vector<uint8_t>& out) override;
    uint32_t GetImageNativeHandle(RendererImage* image) override { return image ? image->texture : 0; }
    void ClearImageBindings() override;
    int SetImageNativeTexture(uint32_t width, uint32_t height, int format, uint32_t textureName,
                              RendererImage** slot) override;

    int CreateVertices(uint32_t stride, RendererVertices** slot) override;
    int UpdateVertices(RendererVertices* buffer, const float* data, uint32_t first, uint32_t count) override;
    int UpdateIndices(RendererVertices* buffer, const void* data, uint32_t first, uint32_t count) override;
    int SetVertices(RendererVertices* buffer, const float* data, uint32_t count) override;
    int SetIndices(RendererVertices* buffer, const uint16_t* data, uint32_t count) override;
    int SetIndicesInt(RendererVertices* buffer, const uint32_t* data, uint32_t count) override;
    int DeleteVertices(RendererVertices* buffer) override;

    int CreateFrameBuffer(RendererImage* colour, RendererImage* depth, uint32_t flags,
                          RendererFrameBuffer** slot) override;
    int DeleteFrameBuffer(RendererFrameBuffer* target) override;
    void MarkFrameBufferSampled(RendererFrameBuffer*) override {}
    void BeginFrameBufferWrite(RendererFrameBuffer*) override {}
    void BeginFrameBuffersWrite(RendererFrameBuffer*, RendererFrameBuffer*, RendererFrameBuffer*,
                                RendererFrameBuffer*) override {}
    void EndFrameBufferWrite(RendererFrameBuffer*) override {}
    void EndFrameBuffersWrite(RendererFrameBuffer*, RendererFrameBuffer*, RendererFrameBuffer*,
                              RendererFrameBuffer*) override {}
    int BindFrameBuffer(RendererFrameBuffer* target) override;

    const char* GetFullScreenVertexSource() override;
    const char* GetSpriteVertexSource() override;
    Shader* MakeColorShader() override;
    Shader* MakeTexColorShader() override;
    Shader* MakeTextureShader() override;
    Shader* MakeFontShader() override;
    Shader* MakeShadowShader() override;
    Shader* MakeShadowAlphaMaskShader() override;
    Shader* MakeShadowBoneShader(uint32_t boneCount) override;
    Shader* MakeShadowBoneAlphaMaskShader(uint32_t boneCount) override;
    Shader* Make3DParticlesTexShader() override;
    Shader* Make3DParticlesColorShader() override;
    Shader* MakeVideoShader() override { return nullptr; }
    Shader* MakeCameraShader() override { return nullptr; }
    Shader* MakeARShaderAndroid() override { return nullptr; }
    Shader* MakeARShaderIOS() override { return nullptr; }
    Shader* MakeQuadShader() override;
    Shader* MakeSkyBoxSunShader() override;
    Shader* MakeSkyBoxShader() override;
    Shader* MakeMeshShader(const MeshShaderDesc& mesh) override;
    Shader* MakeFinalShader(Shader* base, int shadowsOn, int vertexLights, int pixelLights, int shadow,
                            int directionalInPixel) override;
    Shader* LoadShader(const std::string& vertexSource, const std::string& pixelSource,
                       const std::string& vertexName, const std::string& pixelName) override;
    Shader* LoadShaderSPIRV(const void*, const void*, const void*) override;
    void ReloadShader(Shader* shader) override;
    void DeleteShaderProgram(Shader* shader) override;
    void SetShaderConstantSource(Shader* shader, uint32_t slot, ShaderConstantValue* constant) override;

    int BindShaderConstants(void* target, Shader* shader, const ShaderConstantList& meshConstants,
                            const ShaderConstantList& objectConstants, const TextureList* textures,
                            RendererConstantBindings* bindingSlot) override;
    int BindShaderConstantUpdates() override;
    int ReleaseConstantBindings(RendererConstantBindings*) override { return 0; }
    int BindPipeline(void* target, Shader* shader, const RenderState& state, const VertexLayout& layout,
                     RendererPipeline* pipelineSlot) override;
    int DeletePipeline(RendererPipeline*) override { return 0; }
    int DrawVertices(void* target, RendererVertices* buffer, int count) override;

  private:
    RendererImage& SlotImage(RendererImage** slot);
    // Texture stages.
    int BindTextureToStage(GLuint texture, uint32_t stage);
    void ActivateStage(uint32_t stage);
    void ApplyWrapAndFilters(const RendererImage& image, uint32_t flags);
    void GenerateMipmaps();

    // Buffers and programs through the cache.
    void BindArrayBuffer(GLuint buffer);
    void BindElementBuffer(GLuint buffer);
    void UseProgram(Shader* shader, GLuint program);
    void SetEnabled(GLenum cap, int& cached, bool on);
    // Points the current shader's attributes into the bound buffer by the current layout and
    // leaves exactly their arrays enabled.
    void SetAttributeArrays();
    // Whether a scissor rectangle (x, y, width, height) covers the whole bound target.
    bool CoversTarget(const int rect[4]) const;
    // Sets the blend factors of a draw, unless they are set already.
    void SetBlendFactors(int src, int dst, bool windowLayer);
    // Binds the target (null: the window) on the device and in the cache.
    void SwitchFrameBuffer(RendererFrameBuffer* target);

    // Shaders.
    Shader* NewShader(ShaderSourcePair source, const char* name, uint32_t flags);
    Shader* CompileOrDelete(Shader* shader);
    void Compile(Shader* shader);
    bool CompileStage(Shader* shader, GLenum type, GLuint& out);
    void Reflect(Shader* shader);
    void ReportShaderError(const std::string& message);
    void FreeProgram(Shader* shader);
    void UploadSlot(UniformSlot& slot);

    GLTable gl_;
    void* window_ = nullptr;
    void* context_ = nullptr;
    bool hasMipmapGeneration_ = false;
    bool hasDepthClamp_ = false;

    // State cache; -1 is unset and never equals a real value.
    GLuint stageTexture_[kTextureStages] = {};
    int activeStage_ = 255;
    GLuint arrayBuffer_ = 0, elementBuffer_ = 0;
    RendererFrameBuffer* frameBuffer_ = nullptr;
    GLuint program_ = 0;
    Shader* shader_ = nullptr;
    bool hasLayout_ = false;
    VertexLayout layout_;
    bool attributesSet_ = false;
    // The bound target's depth holds only its clear value: cleared, and no draw since wrote depth.
    bool depthClean_ = false;
    // The same of the window's depth while a frame buffer is bound, so the window's cleared
    // depth is still known when a pass into a frame buffer comes back to it.
    bool windowDepthClean_ = false;
    // Vertex attribute arrays enabled on the device, one bit per location, once known.
    // OpenGL 2 promises 16 locations, and Mesa gives no more.
    static constexpr uint32_t kTrackedAttributeLocations = 16;
    uint32_t enabledAttributes_ = 0;
    bool attributeArraysKnown_ = false;
    int scissorOn_ = -1, cull_ = -1, frontFace_ = -1, depthTest_ = -1, depthFunc_ = -1, depthClamp_ = -1;
    int depthWrite_ = -1, stencilTest_ = -1, blendOn_ = -1, blendSrc_ = -1, blendDst_ = -1, blendLayer_ = -1;
    int polygonOffsetOn_ = -1;
    float depthBias_ = 0.0f, depthNear_ = 0.0f, depthFar_ = 1.0f;
    uint16_t defaultScissor_[4] = {};
    int sentScissor_[4] = {-1, -1, -1, -1};
};

} // namespace orbix
