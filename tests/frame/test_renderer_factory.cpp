// Choosing the back end by render mode, and setting it up on a window.
#include "renderer/RendererFixture.h"

namespace orbix::test {
namespace {

// Creates renderers by mode and checks both the object returned and the text reported.
// ReportCapture has to exist before the call whose reports a test reads. The first three tests
// need no window: they cover the modes, the capabilities set at creation and a failed start. The
// later ones use a renderer that the fixture has set up on a window, for its limits, resizing and
// the built-in shaders.
TEST(RendererFactory, RenderModesReportTheirOutcome) {
    ReportCapture reports;
    struct Case {
        int mode;
        bool made;
        const char* error;
    };
    const Case cases[] = {
        {kRenderModeVulkan, false, "Failed to initialise Vulkan"},
        {7, false, "Unknown render mode parameter"},
        {-1, false, "Unknown render mode parameter"},
        {kRenderModeOpenGL2, true, ""},
    };
    for (const Case& c : cases) {
        // The successful mode expects an empty error, which would fail if the text from the case
        // before it were still there.
        reports.errors.clear();
        std::unique_ptr<Renderer> r = CreateRenderer(c.mode);
        EXPECT_EQ(r != nullptr, c.made) << c.mode;
        EXPECT_EQ(reports.LastError(), c.error) << c.mode;
    }
}

TEST(RendererFactory, AutomaticModeUsesOpenGL2AndFillsCapabilities) {
    ReportCapture reports;
    std::unique_ptr<Renderer> r = CreateRenderer(kRenderModeAuto);
    ASSERT_NE(r, nullptr);
    // Calling back() on an empty list is undefined, so the test must stop here if nothing was
    // reported.
    ASSERT_FALSE(reports.messages.empty());
    EXPECT_EQ(reports.messages.back(), "Using OpenGL2");
    EXPECT_STREQ(r->GetRendererName(), "OpenGL");
    EXPECT_EQ(r->GetRendererID(), 0);
    EXPECT_EQ(r->supportsNonPowerOfTwoMipmaps, 0);
    EXPECT_EQ(r->flipRenderTargetY, 1);
    EXPECT_EQ(r->supportsShadowMapping, 1);
}

TEST(RendererFactory, SetupWithoutAWindowFailsWithoutKeepingARenderer) {
    ReportCapture reports;
    EXPECT_EQ(StartRenderer(kRenderModeOpenGL2, nullptr, 64, 64), nullptr);
    EXPECT_EQ(reports.LastError(), "Failed to setup renderer window");
}

class RendererOnWindow : public RendererFixture {};

TEST_F(RendererOnWindow, SetupQueriesLimitsAndKeepsTheSurfaceSize) {
    EXPECT_GE(renderer_->maxTextureSize, 1024);
    EXPECT_GT(renderer_->maxVertexUniformVectors, 0);
    EXPECT_GT(renderer_->maxPixelUniformVectors, 0);
    EXPECT_GT(renderer_->maxVaryingFloats, 0);
    EXPECT_EQ(renderer_->surfaceWidth, static_cast<uint32_t>(kSize));
    // Neither 100 nor 50 is the size the window was set up with, so the new values can only come
    // from this call.
    renderer_->ResizeWindow(nullptr, window_, 100, 50);
    EXPECT_EQ(renderer_->surfaceWidth, 100u);
    EXPECT_EQ(renderer_->surfaceHeight, 50u);
    EXPECT_EQ(renderer_->Present(), 0);
}

TEST_F(RendererOnWindow, BuiltInSetIsMadeAndDeleted) {
    ASSERT_TRUE(CreateBuiltInShaders(*renderer_)) << reports_.LastError();
    EXPECT_EQ(GetBuiltInShader(BuiltInShader::kFont)->vertexName, "Default Font Shader");
    EXPECT_EQ(GetShadowShader(true)->vertexName, "Shadow Alpha Mask Shader");
    Shader* bones = GetShadowBoneShader(false, 10);
    ASSERT_NE(bones, nullptr);
    EXPECT_EQ(GetShadowBoneShader(false, 4), bones) << "a smaller bone count reuses the cached shader";
    EXPECT_NE(bones->vertexSource.find("orbix_bonequats1[10]"), std::string::npos);
    // The bone count is written into the source as an array size, so the shader made for 10 can
    // serve 4 but not 40.
    Shader* larger = GetShadowBoneShader(false, 40);
    ASSERT_NE(larger, nullptr);
    EXPECT_NE(larger->vertexSource.find("orbix_bonequats1[40]"), std::string::npos);
    DeleteBuiltInShaders();
    EXPECT_EQ(GetBuiltInShader(BuiltInShader::kColor), nullptr);
    // The list also held the shadow and bone shaders, so this shows they are deleted along with
    // the rest.
    EXPECT_EQ(Shader::First(), nullptr) << "every built-in shader is gone";
}

} // namespace
} // namespace orbix::test
