#pragma once
// The plain records every draw carries to the renderer: the fixed-function state block,
// the vertex layout, image formats and flags, and the status codes renderer calls return.
#include <cstdint>

namespace orbix {

class ShaderConstantValue;

// Opaque records owned by the back end. Callers keep a pointer-sized slot (initially null)
// and pass its address to the creating operation, which fills it or re-specifies the record.
struct RendererImage;
struct RendererVertices;
struct RendererFrameBuffer;
using RendererPipeline = void*;         // caller-owned slot the OpenGL 2 back end never fills
using RendererConstantBindings = void*; // same

enum RendererStatus : int {
    kRenderOk = 0,
    kRenderNullArgument = 1,
    kRenderNotReady = 2,
    kRenderMipLevelMissing = 51,
    kRenderVertexRange = 53,
    kRenderIndexRange = 54,
    kRenderTargetIncomplete = 56,
    kRenderNoShader = 57,
    kRenderNoLayout = 58,
};

enum ImageFormat : int {
    kImageR8 = 0,
    kImageRG8 = 1,
    kImageRGBA8 = 2,
    kImageR16F = 3,
    kImageRG16F = 4,
    kImageRGBA16F = 5,
    kImageR32F = 6,
    kImageRG32F = 7,
    kImageRGBA32F = 8,
    kImageDepth16 = 9,
    kImageDepth24 = 10,
    kImageDepth32F = 11,
};

enum ImageFlags : uint32_t {
    kImageMipmaps = 0x01,
    kImageGenerateMipmaps = 0x02, // implies kImageMipmaps
    kImageRenderTarget = 0x04,
    kImageMinNearest = 0x08,
    kImageMagNearest = 0x10,
    kImageMinNearestPair = 0x20, // kept with kImageMinNearest by images; ignored by OpenGL 2
    kImageWrapURepeat = 0x40,
    kImageWrapVRepeat = 0x80,
};

// How CreateFrameBuffer makes a target.
enum FrameBufferFlags : uint32_t {
    // A depth buffer of the target's own when no depth image is given.
    kFrameBufferOwnDepth = 0x01,
    // A stand-in for the window: drawn into exactly as the window is (rows bottom-up, the same
    // winding and colour blending), while its alpha keeps how much of what lies behind each
    // pixel still shows through. Cleared with alpha 1 it holds nothing; every draw multiplies
    // the alpha by the draw's destination blend factor (an opaque draw by 0), so the picture
    // blended over the window with the factors (One, SrcAlpha) gives what drawing straight to
    // the window would have given.
    kFrameBufferWindowLayer = 0x02,
    // A stand-in for the whole window: drawn into exactly as the window is, alpha included,
    // and copied over it afterwards as it stands.
    kFrameBufferWindowStandIn = 0x04,
};

enum BlendFactor : uint32_t {
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendSrcAlpha = 2,
    kBlendOneMinusSrcAlpha = 3,
    kBlendDstAlpha = 4,
    kBlendOneMinusDstAlpha = 5,
    kBlendSrcColor = 6,
    kBlendOneMinusSrcColor = 7,
    kBlendDstColor = 8,
    kBlendOneMinusDstColor = 9,
    kBlendSrcAlphaSaturate = 10,
};

enum DepthCompare : uint32_t {
    kDepthNever = 0,
    kDepthLess = 1,
    kDepthEqual = 2,
    kDepthLessEqual = 3,
    kDepthGreater = 4,
    kDepthNotEqual = 5,
    kDepthGreaterEqual = 6,
    kDepthAlways = 7,
};

enum CullMode : uint32_t {
    kCullNone = 0,
    kCullBack = 1,
    kCullFront = 2,
    kCullUnchanged = 3,
};

enum Primitive : uint8_t {
    kPrimTriangles = 0,
    kPrimTriangleStrip = 1,
    kPrimTriangleFan = 2,
    kPrimLineLoop = 3,
    kPrimLines = 4,
    kPrimPoints = 5,
    kPrimQuads = 6, // OpenGL 2 only: four vertices a quad
};

// All fixed-function state of one draw, in one block.
struct RenderState {
    enum Bits : uint32_t {
        kBlendSrcShift = 0,
        kBlendDstShift = 4,
        kBlendOn = 1u << 8,
        kDepthTestOn = 1u << 9,
        kDepthWriteOn = 1u << 10,
        kDepthClampOn = 1u << 11,
        kDepthCompareShift = 12,
        kDepthBiasInUse = 1u << 15,
        kDepthRangeInUse = 1u << 16,
        kFrontCCW = 1u << 17,
        kCullShift = 18,
        kOwnScissor = 1u << 20,
    };

    uint16_t scissorX = 0, scissorY = 0, scissorWidth = 0, scissorHeight = 0;
    uint32_t bits = kDepthTestOn | kDepthWriteOn | (kDepthLessEqual << kDepthCompareShift) |
                    (kBlendOne << kBlendSrcShift) | (kBlendZero << kBlendDstShift);
    float depthBias = 0.0f;
    float depthRangeNear = 0.0f;
    float depthRangeFar = 1.0f;

    uint32_t BlendSrc() const { return (bits >> kBlendSrcShift) & 0xF; }
    uint32_t BlendDst() const { return (bits >> kBlendDstShift) & 0xF; }
    uint32_t DepthFunc() const { return (bits >> kDepthCompareShift) & 0x7; }
    uint32_t Cull() const { return (bits >> kCullShift) & 0x3; }

    void SetBlend(bool on, uint32_t src, uint32_t dst) {
        bits &= ~(kBlendOn | 0xFFu);
        bits |= (on ? kBlendOn : 0u) | (src & 0xF) << kBlendSrcShift | (dst & 0xF) << kBlendDstShift;
    }
    void SetDepth(bool test, bool write, uint32_t compare) {
        bits &= ~(kDepthTestOn | kDepthWriteOn | (0x7u << kDepthCompareShift));
        bits |=
            (test ? kDepthTestOn : 0u) | (write ? kDepthWriteOn : 0u) | (compare & 0x7) << kDepthCompareShift;
    }
    void SetCull(uint32_t mode) { bits = (bits & ~(0x3u << kCullShift)) | (mode & 0x3) << kCullShift; }
    void SetFrontCCW(bool ccw) { bits = ccw ? bits | kFrontCCW : bits & ~kFrontCCW; }
    void SetScissor(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
        scissorX = x, scissorY = y, scissorWidth = w, scissorHeight = h;
        bits |= kOwnScissor;
    }
};

inline constexpr int kMaxVertexAttributes = 16;

// How a caller's vertices feed one shader: a byte offset per shader attribute, in the
// shader's attribute order. Every attribute is stored as 32-bit floats.
struct VertexLayout {
    uint16_t offsets[kMaxVertexAttributes] = {};
    uint8_t attributeCount = 0;
    uint8_t primitive = kPrimTriangles;
    uint16_t stride = 0;
};

inline constexpr int kTextureStages = 8;

// One texture stage of a draw: the texture to bind (a sub-image passes its root image's
// handle) and the image's UV bounds for the "textureBoundsN" uniform (may be null).
struct TextureBinding {
    RendererImage* image = nullptr;
    ShaderConstantValue* uvBounds = nullptr;
};

struct TextureList {
    const TextureBinding* stages = nullptr;
    uint32_t count = 0; // at most kTextureStages are used
};

struct ShaderConstantList {
    ShaderConstantValue* const* items = nullptr;
    uint32_t count = 0;
};

} // namespace orbix
