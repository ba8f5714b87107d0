// Draws per second of small textured quads through BindPipeline -> BindShaderConstants ->
// DrawVertices, against the same draws made with raw GL calls in the same process.
// Run under xvfb-run; the ratio between the paired cases is the cost of the abstraction.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "frame/RendererFactory.h"
#include "renderer/Renderer.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderSource.h"

namespace orbix {
namespace {

// Each benchmark iteration is one batch of this many draws. The offset grid in Start has 50
// columns and 40 rows, which is exactly 2000 places, so its divisors must change along with this
// number.
constexpr int kQuadsPerBatch = 2000;
constexpr int kWindowSize = 256;

// Nine packed floats, 36 bytes: position at byte 0, colour at 12, uv at 28. Those offsets are
// written out by hand in Scene::Start and in RawGL::Bind, so reordering fields means editing both.
struct Vertex {
    float x, y, z, r, g, b, a, u, v;
};

// A user shader with a per-draw offset, so each draw has one uniform to send.
const char* const kMovingVertex =
    "#version 110\nattribute vec3 position;\nattribute vec4 color;\nattribute vec2 uv;\n"
    "varying vec4 colorVarying;\nvarying vec2 uvVarying;\nuniform vec4 offset;\n"
    "void main() { gl_Position = vec4(position + offset.xyz, 1.0); colorVarying = color; uvVarying = uv; }\n";

// Everything both paths share: the window, the renderer, one 4x4-pixel quad and a texture.
struct Scene {
    SDL_Window* window = nullptr;
    std::unique_ptr<Renderer> renderer;
    std::unique_ptr<Shader> texColor, moving;
    // Plain pointers made by the renderer; Stop hands them back to it while it is still alive.
    RendererVertices* quad = nullptr;
    RendererImage* image = nullptr;
    VertexLayout layout;
    RenderState state;
    // Pairs are interleaved: draw i reads x at 2 * i and y at 2 * i + 1.
    std::vector<float> offsets; // per draw x, y

    // Returns false at the first step that fails. The benchmarks use the scene without checking
    // it, so they may run only after this has returned true.
    bool Start() {
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
        // Has to come before SDL_CreateWindow, because SDL applies OpenGL attributes at the moment
        // a window is created.
        SetWindowHintsForRenderer();
        window =
            SDL_CreateWindow("bench", 0, 0, kWindowSize, kWindowSize, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (!window) return false;
        renderer = StartRenderer(kRenderModeOpenGL2, window, kWindowSize, kWindowSize);
        if (!renderer) return false;
        SetCurrentRenderer(renderer.get());
        renderer->SetVSync(0);
        renderer->SetViewport(0, 0, kWindowSize, kWindowSize);
        texColor.reset(renderer->MakeTexColorShader());
        // The custom vertex stage is linked with the stock pixel stage, so its varyings must keep
        // the names and types which that pixel source reads.
        moving.reset(renderer->LoadShader(kMovingVertex, TexColorShaderSource().pixel, "moving", "moving"));
        if (!texColor || !moving) return false;

        // The moving shader takes positions as clip coordinates, where 2 units span the 256
        // pixels. The edge is 4 / 256 = 0.015625 units, which covers 2 pixels there.
        const float s = 4.0f / kWindowSize;
        const Vertex v[6] = {{0, 0, 0, 1, 1, 1, 1, 0, 1}, {s, 0, 0, 1, 1, 1, 1, 1, 1},
                             {s, s, 0, 1, 1, 1, 1, 1, 0}, {0, 0, 0, 1, 1, 1, 1, 0, 1},
                             {s, s, 0, 1, 1, 1, 1, 1, 0}, {0, s, 0, 1, 1, 1, 1, 0, 0}};
        renderer->CreateVertices(sizeof(Vertex), &quad);
        renderer->SetVertices(quad, reinterpret_cast<const float*>(v), 6);
        // Every byte is 200, alpha included, so a texel is about 0.78 opaque and blending has real
        // work to do.
        const std::vector<uint8_t> pixels(8 * 8 * 4, 200);
        renderer->CreateImage2D(kImageRGBA8, 8, 8, pixels.data(), 0, &image);

        // Both shaders list position, color, uv in the same attribute order on Mesa; map by kind anyway.
        layout.stride = sizeof(Vertex);
        layout.attributeCount = static_cast<uint8_t>(texColor->attributes.size());
        // One layout serves both shaders, so they must agree on attribute order. A kind that is
        // neither colour nor uv falls through to offset 0, the position.
        for (size_t i = 0; i < texColor->attributes.size(); ++i) {
            const AttributeKind k = texColor->attributes[i].kind;
            layout.offsets[i] = k == kAttribColor ? 12 : (k == kAttribUV ? 28 : 0);
        }
        state.SetDepth(false, false, kDepthAlways);
        state.SetCull(kCullNone);
        state.SetBlend(true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
        // Fills a grid row by row; i / 50 is an integer division that gives the row. Draw 51 is
        // column 1, row 1, at (-0.962, -0.9525), and the last draw, 1999, lands at (0.862,
        // 0.8525). The spacing exceeds the quad's edge, so neighbours do not overlap and all of
        // them stay inside the viewport.
        for (int i = 0; i < kQuadsPerBatch; ++i) {
            offsets.push_back(-1.0f + 1.9f * static_cast<float>(i % 50) / 50.0f);
            offsets.push_back(-1.0f + 1.9f * static_cast<float>(i / 50) / 40.0f);
        }
        return true;
    }

    // Needs a successful Start, since it dereferences the renderer. Buffers, images and shaders go
    // first because they belong to the renderer's context; the window goes after the renderer that
    // draws into it.
    void Stop() {
        renderer->DeleteVertices(quad);
        renderer->DeleteImage(image, 1);
        texColor.reset();
        moving.reset();
        SetCurrentRenderer(nullptr);
        renderer->CleanupWindow();
        renderer.reset();
        SDL_DestroyWindow(window);
        SDL_Quit();
    }
};

// Built on the first call and shared by main and the benchmarks, which receive only a State and so
// cannot be handed a scene.
Scene& TheScene() {
    static Scene scene;
    return scene;
}

// Raw GL: its own program from the same source, the same buffer layout and texture.
struct RawGL {
    GLuint program = 0, buffer = 0, texture = 0;
    // Stays -1 when the program has no active uniform of that name; GL ignores uploads to location
    // -1.
    GLint offsetLocation = -1;

    static GLuint Compile(GLenum type, const std::string& text) {
        GLuint s = glCreateShader(type);
        const char* c = text.c_str();
        glShaderSource(s, 1, &c, nullptr);
        glCompileShader(s);
        return s;
    }
    // Works in the context that Scene::Start left current, but without going through the renderer.
    // That is why the benchmarks using it reset the renderer's state cache when they are done.
    void Make(const std::string& vertex, const std::string& pixel) {
        program = glCreateProgram();
        GLuint v = Compile(GL_VERTEX_SHADER, vertex), p = Compile(GL_FRAGMENT_SHADER, pixel);
        glAttachShader(program, v);
        glAttachShader(program, p);
        glLinkProgram(program);
        // Deleting an attached shader only marks it; GL frees it together with the program.
        glDeleteShader(v);
        glDeleteShader(p);
        offsetLocation = glGetUniformLocation(program, "offset");
        glGenBuffers(1, &buffer);
        // The quad and the texture repeat those in Scene::Start. Change both places together, or
        // the paired timings stop measuring the same work.
        const float s = 4.0f / kWindowSize;
        const Vertex q[6] = {{0, 0, 0, 1, 1, 1, 1, 0, 1}, {s, 0, 0, 1, 1, 1, 1, 1, 1},
                             {s, s, 0, 1, 1, 1, 1, 1, 0}, {0, 0, 0, 1, 1, 1, 1, 0, 1},
                             {s, s, 0, 1, 1, 1, 1, 1, 0}, {0, s, 0, 1, 1, 1, 1, 0, 0}};
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, sizeof(q), q, GL_STATIC_DRAW);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        const std::vector<uint8_t> pixels(8 * 8 * 4, 200);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 8, 8, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        // The default minifying filter expects mipmaps. With only level 0 uploaded, the texture
        // would be incomplete without this line.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    // The state a careful hand-written loop sets once per batch.
    void Bind() {
        glUseProgram(program);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture);
        // glUniform1i writes to the program in use, so glUseProgram has to come earlier.
        glUniform1i(glGetUniformLocation(program, "texture0"), 0);
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        const char* names[3] = {"position", "color", "uv"};
        const int sizes[3] = {3, 4, 2};
        const uintptr_t offsets[3] = {0, 12, 28};
        for (int i = 0; i < 3; ++i) {
            // The array buffer bound above is recorded by each glVertexAttribPointer call, so it
            // must be bound before this loop. An attribute the linker dropped reports -1 and is
            // skipped.
            GLint at = glGetAttribLocation(program, names[i]);
            if (at < 0) continue;
            glVertexAttribPointer(static_cast<GLuint>(at), sizes[i], GL_FLOAT, GL_FALSE, sizeof(Vertex),
                                  reinterpret_cast<const void*>(offsets[i]));
            glEnableVertexAttribArray(static_cast<GLuint>(at));
        }
        glEnable(GL_BLEND);
        // Colour uses ordinary alpha blending, while alpha accumulates coverage: source 0.78 over
        // destination 0.5 gives 0.78 * 0.5 + 0.5 = 0.89.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE_MINUS_DST_ALPHA, GL_ONE);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
    }
    void Free() {
        glDeleteProgram(program);
        glDeleteBuffers(1, &buffer);
        glDeleteTextures(1, &texture);
    }
};

// glFinish stays inside the timed part so that the GPU's work is counted, as in the raw loops. The
// cache reset is left out of the timing; it makes the next batch set its state afresh, the
// counterpart of one RawGL::Bind per batch.
void FinishBatch(benchmark::State& st) {
    glFinish();
    st.PauseTiming();
    TheScene().renderer->ResetStateCache();
    st.ResumeTiming();
}

// Same shader, state and texture every draw: the cache reduces each draw to the draw call.
void BM_EngineStaticQuads(benchmark::State& st) {
    Scene& s = TheScene();
    TextureBinding binding{s.image, nullptr};
    TextureList list{&binding, 1};
    for (auto _ : st) {
        for (int i = 0; i < kQuadsPerBatch; ++i) {
            s.renderer->BindPipeline(nullptr, s.texColor.get(), s.state, s.layout, nullptr);
            s.renderer->BindShaderConstants(nullptr, s.texColor.get(), {}, {}, &list, nullptr);
            s.renderer->DrawVertices(nullptr, s.quad, -1);
        }
        FinishBatch(st);
    }
    // Items are draws, so the reported items per second is draws per second.
    st.SetItemsProcessed(st.iterations() * kQuadsPerBatch);
}

void BM_RawGLStaticQuads(benchmark::State& st) {
    RawGL raw;
    raw.Make(TexColorShaderSource().vertex, TexColorShaderSource().pixel);
    for (auto _ : st) {
        raw.Bind();
        // Set once per batch, like the rest of the raw state. The identity matrix leaves the
        // quad's coordinates unchanged.
        const GLint ortho = glGetUniformLocation(raw.program, "orbix_Ortho");
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        glUniformMatrix4fv(ortho, 1, GL_FALSE, identity);
        for (int i = 0; i < kQuadsPerBatch; ++i)
            glDrawArrays(GL_TRIANGLES, 0, 6);
        glFinish();
    }
    raw.Free();
    // The raw calls changed bindings behind the renderer's back, and the engine benchmarks share
    // this context, so the cache must be reset before they draw.
    TheScene().renderer->ResetStateCache();
    st.SetItemsProcessed(st.iterations() * kQuadsPerBatch);
}

// Each draw moves the quad through a per-object constant: one uniform upload per draw.
void BM_EngineMovingQuads(benchmark::State& st) {
    Scene& s = TheScene();
    TextureBinding binding{s.image, nullptr};
    TextureList list{&binding, 1};
    Shader* shader = s.moving.get();
    // Looked up once, outside the timed loop, so no draw pays for a search by name.
    const int slot = shader->FindUniformSlot("offset");
    ShaderConstantValue offset(kConstantSlot, static_cast<uint32_t>(slot));
    // The array holds a pointer to offset, so each SetVector4 below changes what the next bind
    // reads without rebuilding the list.
    ShaderConstantValue* items[] = {&offset};
    for (auto _ : st) {
        for (int i = 0; i < kQuadsPerBatch; ++i) {
            offset.SetVector4(s.offsets[2 * i], s.offsets[2 * i + 1], 0, 0);
            s.renderer->BindPipeline(nullptr, shader, s.state, s.layout, nullptr);
            s.renderer->BindShaderConstants(nullptr, shader, {}, {items, 1}, &list, nullptr);
            s.renderer->DrawVertices(nullptr, s.quad, -1);
        }
        FinishBatch(st);
    }
    st.SetItemsProcessed(st.iterations() * kQuadsPerBatch);
}

void BM_RawGLMovingQuads(benchmark::State& st) {
    Scene& s = TheScene();
    RawGL raw;
    raw.Make(kMovingVertex, TexColorShaderSource().pixel);
    for (auto _ : st) {
        raw.Bind();
        for (int i = 0; i < kQuadsPerBatch; ++i) {
            const float v[4] = {s.offsets[2 * i], s.offsets[2 * i + 1], 0, 0};
            // Goes to the program that Bind made current; no other state changes between these
            // draws.
            glUniform4fv(raw.offsetLocation, 1, v);
            glDrawArrays(GL_TRIANGLES, 0, 6);
        }
        glFinish();
    }
    raw.Free();
    s.renderer->ResetStateCache();
    st.SetItemsProcessed(st.iterations() * kQuadsPerBatch);
}

// Pairs run interleaved so that drift in the shared machine affects both sides alike.
BENCHMARK(BM_RawGLStaticQuads)->Unit(benchmark::kMillisecond)->UseRealTime();
// Wall time is used for all four because CPU time can miss the wait for the GPU inside glFinish.
BENCHMARK(BM_EngineStaticQuads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_RawGLMovingQuads)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_EngineMovingQuads)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace orbix

int main(int argc, char** argv) {
    // Removes the library's own flags from argv before anything else starts.
    benchmark::Initialize(&argc, argv);
    if (!orbix::TheScene().Start()) {
        std::fprintf(stderr, "Could not start the renderer: %s\n", SDL_GetError());
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    orbix::TheScene().Stop();
    benchmark::Shutdown();
    return 0;
}
