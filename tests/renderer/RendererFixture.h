#pragma once
// A hidden SDL window with the OpenGL 2 renderer set up on it, plus small helpers to build
// quads, draw them through BindPipeline -> BindShaderConstants -> DrawVertices and read pixels.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "ReportCapture.h"
#include "frame/RendererFactory.h"
#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"
#include "renderer/ShaderRegistry.h"
#include "support/TestVideo.h"
#include <orbix/Shaders.h>

namespace orbix::test {

inline constexpr int kSize = 64;

using Rgba = std::array<int, 4>;

// One vertex of the test quads: clip-space position, colour, uv.
struct Vertex {
    float x, y, z;
    float r, g, b, a;
    float u, v;
};

class RendererFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // SDL stays initialised for the whole process: closing the display would unload the GL
        // driver, and leak reports could then no longer name the driver's own allocations.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            ASSERT_EQ(StartTestVideo(SDL_INIT_VIDEO), 0) << SDL_GetError();
        }
        SetWindowHintsForRenderer();
        window_ =
            SDL_CreateWindow("renderer test", 0, 0, kSize, kSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = StartRenderer(kRenderModeOpenGL2, window_, kSize, kSize);
        ASSERT_NE(renderer_, nullptr) << reports_.LastError();
        SetCurrentRenderer(renderer_.get());
        renderer_->SetViewport(0, 0, kSize, kSize);
        renderer_->ClearRenderTarget(0, 0, 0, 1);
    }

    void TearDown() override {
        for (RendererVertices* b : buffers_)
            renderer_->DeleteVertices(b);
        for (RendererImage* i : images_)
            renderer_->DeleteImage(i, 1);
        ShaderRegistry().DeleteAll();
        DeleteGeneratedShaders();
        DeleteBuiltInShaders();
        owned_.clear();
        SetCurrentRenderer(nullptr);
        if (renderer_) renderer_->CleanupWindow();
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
    }

    // Keeps a shader alive until the end of the test.
    Shader* Keep(Shader* shader) {
        if (shader) owned_.emplace_back(shader);
        return shader;
    }

    // Layout of Vertex for the attributes the shader declares.
    static VertexLayout LayoutFor(const Shader& shader, uint8_t primitive = kPrimTriangles) {
        VertexLayout layout;
        layout.stride = sizeof(Vertex);
        layout.primitive = primitive;
        layout.attributeCount = static_cast<uint8_t>(shader.attributes.size());
        for (size_t i = 0; i < shader.attributes.size(); ++i) {
            switch (shader.attributes[i].kind) {
            case kAttribColor:
                layout.offsets[i] = offsetof(Vertex, r);
                break;
            case kAttribUV:
                layout.offsets[i] = offsetof(Vertex, u);
                break;
            default:
                layout.offsets[i] = 0;
                break;
            }
        }
        return layout;
    }

    // Two triangles covering clip rectangle (x0,y0)-(x1,y1) at depth z, one colour, uv 0..uvMax.
    RendererVertices* Quad(float x0, float y0, float x1, float y1, Rgba colour, float z = 0.0f,
                           float uvMax = 1.0f) {
        const float r = colour[0] / 255.0f, g = colour[1] / 255.0f, b = colour[2] / 255.0f,
                    a = colour[3] / 255.0f;
        // uv (0,0) is the top-left corner of the quad.
        const Vertex v[6] = {{x0, y0, z, r, g, b, a, 0, uvMax}, {x1, y0, z, r, g, b, a, uvMax, uvMax},
                             {x1, y1, z, r, g, b, a, uvMax, 0}, {x0, y0, z, r, g, b, a, 0, uvMax},
                             {x1, y1, z, r, g, b, a, uvMax, 0}, {x0, y1, z, r, g, b, a, 0, 0}};
        return Buffer(v, 6);
    }

    RendererVertices* Buffer(const Vertex* vertices, uint32_t count) {
        RendererVertices* buffer = nullptr;
        renderer_->CreateVertices(sizeof(Vertex), &buffer);
        renderer_->SetVertices(buffer, reinterpret_cast<const float*>(vertices), count);
        buffers_.push_back(buffer);
        return buffer;
    }

    RendererImage* Image(uint32_t w, uint32_t h, const std::vector<uint8_t>& rgba, uint32_t flags) {
        RendererImage* image = nullptr;
        EXPECT_EQ(renderer_->CreateImage2D(kImageRGBA8, w, h, rgba.data(), flags, &image), 0);
        images_.push_back(image);
        return image;
    }

    int Draw(Shader* shader, RendererVertices* buffer, const RenderState& state,
             RendererImage* texture = nullptr, int count = -1) {
        VertexLayout layout = LayoutFor(*shader);
        renderer_->BindPipeline(nullptr, shader, state, layout, nullptr);
        TextureBinding binding{texture, nullptr};
        TextureList list{&binding, 1};
        int status =
            renderer_->BindShaderConstants(nullptr, shader, {}, {}, texture ? &list : nullptr, nullptr);
        if (status != 0) return status;
        return renderer_->DrawVertices(nullptr, buffer, count);
    }

    // Pixel in window coordinates with y down.
    Rgba Pixel(int x, int y) {
        std::vector<uint8_t> out;
        renderer_->ReadScreenPixels(out, x, kSize - 1 - y, 1, 1);
        return {out[0], out[1], out[2], out[3]};
    }

    static RenderState Opaque() {
        RenderState state;
        state.SetDepth(false, false, kDepthAlways);
        state.SetCull(kCullNone);
        return state;
    }

    ReportCapture reports_;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    std::vector<std::unique_ptr<Shader>> owned_;
    std::vector<RendererVertices*> buffers_;
    std::vector<RendererImage*> images_;
};

// Colour channels within a small tolerance of the expectation.
inline ::testing::AssertionResult Near(const Rgba& actual, const Rgba& expected, int tolerance = 2) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(actual[i] - expected[i]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << actual[0] << "," << actual[1] << "," << actual[2] << "," << actual[3]
                   << ") expected (" << expected[0] << "," << expected[1] << "," << expected[2] << ","
                   << expected[3] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace orbix::test
