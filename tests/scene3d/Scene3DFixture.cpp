/*
 * Brings up the global engine state that the 3D tests draw with, and turns what was drawn into
 * colours they can compare. SetUp makes the renderer current before it starts the shaders, the 2D
 * part and the 3D scene, and TearDown releases them before the renderer and the window go. A test
 * sets up its scene, calls DrawFrame and then reads pixels. Reads come from the bound target,
 * which SetUp and DrawFrame leave as scene_.
 */
#include "scene3d/Scene3DFixture.h"

#include <SDL.h>
#include <png.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "core/FrameState.h"
#include "frame/RendererFactory.h"
#include "graphics2d/Graphics2DFrame.h"
#include "renderer/Shader.h"
#include "renderer/ShaderConstants.h"
#include "renderer/ShaderLibrary.h"
#include "scene3d/Scene3DFrame.h"
#include "support/TestVideo.h"
#include <orbix/Camera.h>
#include <orbix/Images.h>

namespace orbix::test {

void Scene3DFixture::SetUp() {
    // Being static, this runs once per process and its result is kept: later tests reuse the
    // running video system, and after a failed start each of them fails at the next line.
    static const bool videoUp = StartTestVideo(SDL_INIT_VIDEO) == 0;
    ASSERT_TRUE(videoUp) << SDL_GetError();
    // SDL applies OpenGL attributes when a window is created, so this has to come first.
    SetWindowHintsForRenderer();
    window_ = SDL_CreateWindow("scene3d test", 0, 0, kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window_, nullptr) << SDL_GetError();
    renderer_ = StartRenderer(kRenderModeOpenGL2, window_, kWidth, kHeight);
    ASSERT_NE(renderer_, nullptr) << reports_.LastError();
    SetCurrentRenderer(renderer_.get());
    ASSERT_TRUE(CreateBuiltInShaders(*renderer_));
    ResetEngineConstants(renderer_->invertClipY != 0, kWidth, kHeight);

    DisplayState& d = Display();
    // The display state is shared by the whole process, so it is reset to keep one test's values
    // out of the next.
    d = DisplayState{};
    d.deviceWidth = d.surfaceWidth = d.virtualWidth = kWidth;
    d.deviceHeight = d.surfaceHeight = d.virtualHeight = kHeight;
    d.usedWidth = kWidth, d.usedHeight = kHeight;
    renderer_->SetViewport(0, 0, kWidth, kHeight);
    renderer_->SetDefaultScissor(0, 0, kWidth, kHeight);
    StartGraphics2D();
    StartScene3D();
    ASSERT_TRUE(scene_.Ensure(kWidth, kHeight));
    scene_.Bind();
}

// gtest calls this even when SetUp stopped at a failed ASSERT, so the renderer and the window may
// still be null.
void Scene3DFixture::TearDown() {
    scene_.Free();
    StopScene3D();
    if (renderer_) ResetGraphics2D();
    DeleteGeneratedShaders();
    DeleteBuiltInShaders();
    SetCurrentRenderer(nullptr);
    if (renderer_) renderer_->CleanupWindow();
    // The renderer goes before the window it was started on.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

void Scene3DFixture::DrawFrame(Rgb clear) {
    RenderScene3DShadows();
    // Bound again after the shadow pass, so that the clears and the scene land in scene_ whatever
    // target that pass left bound.
    scene_.Bind();
    renderer_->ClearRenderTarget(clear[0] / 255.0f, clear[1] / 255.0f, clear[2] / 255.0f, 1);
    renderer_->ClearDepthBuffer();
    RenderScene3D();
}

Rgb Scene3DFixture::PixelAt(int x, int y) {
    std::vector<uint8_t> px;
    // The read counts rows from the bottom, so y = 0 becomes row 239. A short read returns -1 in
    // each channel, which no real pixel holds.
    renderer_->ReadScreenPixels(px, x, kHeight - 1 - y, 1, 1);
    if (px.size() < 3) return {-1, -1, -1};
    return {px[0], px[1], px[2]};
}

// Projects with the current camera and rounds to the nearest pixel. Screen coordinates serve
// directly as pixels because the virtual canvas and the target have the same size.
Rgb Scene3DFixture::PixelOfWorld(float x, float y, float z) {
    const float sx = GetScreenXFrom3D(x, y, z), sy = GetScreenYFrom3D(x, y, z);
    return PixelAt(static_cast<int>(std::lround(sx)), static_cast<int>(std::lround(sy)));
}

uint32_t Scene3DFixture::ColourImage(int r, int g, int b, int a) {
    return CreateImageColor(static_cast<uint32_t>(r), static_cast<uint32_t>(g), static_cast<uint32_t>(b),
                            static_cast<uint32_t>(a));
}

namespace {

// RGBA rows, top row first.
void WritePng(const std::string& path, const uint8_t* rgba, int width, int height) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    // The row index is widened before multiplying, so the byte offset is not computed in int.
    for (int row = 0; row < height; ++row)
        png_write_row(png, rgba + static_cast<size_t>(row) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

} // namespace

uint32_t Scene3DFixture::TwoColourImage(const Rgb& left, const Rgb& right) {
    const uint8_t px[8] = {
        static_cast<uint8_t>(left[0]),  static_cast<uint8_t>(left[1]),  static_cast<uint8_t>(left[2]),  255,
        static_cast<uint8_t>(right[0]), static_cast<uint8_t>(right[1]), static_cast<uint8_t>(right[2]), 255};
    // The counter separates images within one process and the process ID separates test processes
    // running at once, so none overwrites another's file.
    static int made = 0;
    const std::string path =
        (std::filesystem::temp_directory_path() /
         ("orbix_scene3d_two_colour_" + std::to_string(getpid()) + "_" + std::to_string(made++) + ".png"))
            .string();
    WritePng(path, px, 2, 1);
    const uint32_t id = LoadImage("raw:" + path);
    // Relies on LoadImage having read the file by the time it returns.
    std::filesystem::remove(path);
    SetImageMinFilter(id, 0);
    SetImageMagFilter(id, 0);
    return id;
}

void Scene3DFixture::SavePng(const std::string& path) {
    std::vector<uint8_t> px;
    renderer_->ReadScreenPixels(px, 0, 0, kWidth, kHeight);
    // WritePng reads width * height * 4 bytes without a check of its own, here 307200.
    ASSERT_EQ(px.size(), static_cast<size_t>(kWidth * kHeight * 4));
    WritePng(path, px.data(), kWidth, kHeight);
}

::testing::AssertionResult RgbNear(const Rgb& got, const Rgb& want, int tolerance) {
    // The tolerance is inclusive and applies per channel: with 8, a difference of 8 passes and 9
    // fails.
    for (int k = 0; k < 3; ++k) {
        if (std::abs(got[k] - want[k]) > tolerance) {
            return ::testing::AssertionFailure()
                   << "got (" << got[0] << ", " << got[1] << ", " << got[2] << ") want (" << want[0] << ", "
                   << want[1] << ", " << want[2] << ")";
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace orbix::test
