// The state cache keeps redundant work from reaching the driver; GL calls are counted by a
// thin layer wrapped around the back end's entry-point table.
#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "RendererFixture.h"
#include "renderer/RenderTarget.h"
#include "renderer/ShaderConstants.h"
#include "renderer/opengl2/GLCallCounter.h"

namespace orbix::test {
namespace {

// These tests go below the fixture's Draw() and call the renderer step by step, so that the GL
// calls of a single step can be counted.
class StateCache : public RendererFixture {
  protected:
    void SetUp() override {
        RendererFixture::SetUp();
        if (HasFatalFailure()) return; // no window or renderer
        shader_ = Keep(renderer_->MakeTexColorShader());
        ASSERT_NE(shader_, nullptr);
        quad_ = Quad(-1, -1, 1, 1, {255, 255, 255, 255});
        // One red texel under a white quad gives red in the modulated result, which tells the
        // textured draw apart from the black background.
        image_ = Image(1, 1, {255, 0, 0, 255}, 0);
        state_ = Opaque();
        // Blending, depth and culling are all switched on, so a repeated bind has something to
        // skip in each block.
        state_.SetBlend(true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
        state_.SetDepth(true, true, kDepthLessEqual);
        state_.SetCull(kCullBack);
        state_.SetFrontCCW(true);
        layout_ = LayoutFor(*shader_);
        // The counter goes in last, so the calls that created the shader, quad and image are not
        // in the count.
        InstallGLCallCounter(*renderer_);
    }
    // The pipeline is bound first, then constants and textures, then the draw. A failed assertion
    // leaves this function but not the test that called it.
    void FullDraw() {
        renderer_->BindPipeline(nullptr, shader_, state_, layout_, nullptr);
        // The list points at this local binding, which must stay alive until BindShaderConstants()
        // has returned.
        TextureBinding binding{image_, nullptr};
        TextureList list{&binding, 1};
        ASSERT_EQ(renderer_->BindShaderConstants(nullptr, shader_, {}, {}, &list, nullptr), 0);
        ASSERT_EQ(renderer_->DrawVertices(nullptr, quad_, -1), 0);
    }
    Shader* shader_ = nullptr;
    RendererVertices* quad_ = nullptr;
    RendererImage* image_ = nullptr;
    RenderState state_;
    VertexLayout layout_;
};

TEST_F(StateCache, RepeatedIdenticalBindPipelineIssuesNoCall) {
    renderer_->BindPipeline(nullptr, shader_, state_, layout_, nullptr);
    EXPECT_GT(GLCallCount(), 0u) << "the first bind sets the device state";
    // Counting starts again here, so what is checked below is the cost of the second bind alone.
    ResetGLCallCount();
    renderer_->BindPipeline(nullptr, shader_, state_, layout_, nullptr);
    EXPECT_EQ(GLCallCount(), 0u);
}

TEST_F(StateCache, RepeatedDrawIssuesOnlyTheDrawCall) {
    FullDraw();
    ResetGLCallCount();
    FullDraw();
    EXPECT_EQ(GLCallCount(), 1u) << "texture, program, uniforms, attributes and state are all cached";
    // The pixel check guards against a cache that skips too much: a low call count is worth
    // nothing if the draw comes out wrong.
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 255}));
}

TEST_F(StateCache, ChangedStateOrConstantSendsOnlyWhatChanged) {
    FullDraw();
    ResetGLCallCount();
    RenderState other = state_;
    // Blending was on already, so the enable call is skipped and just the factors are sent.
    other.SetBlend(true, kBlendOne, kBlendOne);
    renderer_->BindPipeline(nullptr, shader_, other, layout_, nullptr);
    EXPECT_EQ(GLCallCount(), 1u) << "one blend-function call";

    // This draw puts state_ back before the count is reset; otherwise the return to the old blend
    // factors would be counted with the matrix upload.
    FullDraw();
    ResetGLCallCount();
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1f, 0, 0, 1};
    // SetMatrix4() raises the constant's change counter, which is how the next draw learns that
    // this matrix has to be sent again.
    EngineConstants().ortho.SetMatrix4(shift);
    FullDraw();
    EXPECT_EQ(GLCallCount(), 2u) << "one matrix upload and the draw";
}

// The offset constant belongs to the object being drawn, not to the engine or the shader, as with
// many objects that share a shader and differ in one value.
TEST_F(StateCache, ChangingObjectConstantSendsOneUniformPerDraw) {
    Shader* moving = Keep(renderer_->LoadShader(
        "attribute vec3 position;\nuniform vec4 offset;\nvoid main() { gl_Position = vec4(position + "
        "offset.xyz, 1.0); }\n",
        "uniform sampler2D texture0;\nvoid main() { gl_FragColor = texture2D(texture0, vec2(0.5)); }\n", "m",
        "m"));
    ASSERT_NE(moving, nullptr) << reports_.LastError();
    // The uniform is looked up by name once and the constant carries its slot from then on, so the
    // draws below need no search by name.
    ShaderConstantValue offset(kConstantSlot, static_cast<uint32_t>(moving->FindUniformSlot("offset")));
    ShaderConstantValue* items[] = {&offset};
    TextureBinding binding{image_, nullptr};
    TextureList list{&binding, 1};
    const VertexLayout layout = LayoutFor(*moving);
    // The lambda returns nothing because ASSERT_EQ leaves a function with a bare return.
    auto draw = [&](float x) {
        offset.SetVector4(x, 0, 0, 0);
        renderer_->BindPipeline(nullptr, moving, state_, layout, nullptr);
        ASSERT_EQ(renderer_->BindShaderConstants(nullptr, moving, {}, {items, 1}, &list, nullptr), 0);
        ASSERT_EQ(renderer_->DrawVertices(nullptr, quad_, -1), 0);
    };
    draw(0.0f);
    ResetGLCallCount();
    draw(0.5f);
    EXPECT_EQ(GLCallCount(), 2u) << "one uniform upload and the draw";
    ResetGLCallCount();
    // Setting the same vector does not move its change counter, so the draw call is the only one
    // left.
    draw(0.5f);
    EXPECT_EQ(GLCallCount(), 1u) << "an unchanged constant is not sent again";
}

// While GL_DEPTH_TEST is disabled GL neither compares nor writes depth, so changes to the compare
// function and the write mask can wait until the test is switched on.
TEST_F(StateCache, DepthStateIsLeftAloneWhileTheDepthTestIsOff) {
    RenderState off = state_;
    off.SetDepth(false, true, kDepthLessEqual);
    renderer_->BindPipeline(nullptr, shader_, off, layout_, nullptr);
    ResetGLCallCount();
    off.SetDepth(false, false, kDepthGreater);
    off.depthBias = 3.0f;
    off.depthRangeNear = 0.5f;
    renderer_->BindPipeline(nullptr, shader_, off, layout_, nullptr);
    EXPECT_EQ(GLCallCount(), 0u);
}

TEST_F(StateCache, ResetStateCacheSendsEverythingAgain) {
    FullDraw();
    renderer_->ResetStateCache();
    ResetGLCallCount();
    FullDraw();
    // The bound is loose on purpose, since the exact number depends on how much state is cached; a
    // fully cached draw would issue just one call.
    EXPECT_GT(GLCallCount(), 10u);
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 255}));
}

// Locations whose vertex attribute array is enabled on the device.
std::vector<int> EnabledAttributeArrays() {
    std::vector<int> enabled;
    // If the query failed, max would stay 0 and the list would come back empty.
    GLint max = 0;
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &max);
    for (int location = 0; location < max; ++location) {
        GLint on = 0;
        // The question goes to the device and not to the cache, so a cache that is wrong about an
        // array is caught.
        glGetVertexAttribiv(static_cast<GLuint>(location), GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
        if (on) enabled.push_back(location);
    }
    return enabled;
}

std::vector<int> LocationsOf(const Shader& shader) {
    std::vector<int> locations;
    for (const ShaderAttribute& a : shader.attributes)
        locations.push_back(a.location);
    // Attributes need not be listed by location, while EnabledAttributeArrays() counts upwards.
    // Sorting makes the two vectors comparable with a plain equality.
    std::sort(locations.begin(), locations.end());
    return locations;
}

TEST_F(StateCache, OnlyTheArraysOfTheShaderDrawnLastStayEnabled) {
    // Position only, at the location the texture shader gives its colour or uv, so a stale
    // array would be one the new program does not read.
    Shader* plain = Keep(renderer_->LoadShader(
        "attribute vec3 position;\nvoid main() { gl_Position = vec4(position, 1.0); }\n",
        "void main() { gl_FragColor = vec4(0.0, 1.0, 0.0, 1.0); }\n", "plain", "plain"));
    ASSERT_NE(plain, nullptr) << reports_.LastError();
    FullDraw();
    ASSERT_EQ(EnabledAttributeArrays(), LocationsOf(*shader_));
    // Three arrays are on at this point and the plain shader reads one, so the next draw has two
    // to switch off.
    ASSERT_EQ(shader_->attributes.size(), 3u);

    renderer_->BindPipeline(nullptr, plain, Opaque(), LayoutFor(*plain), nullptr);
    ASSERT_EQ(renderer_->BindShaderConstants(nullptr, plain, {}, {}, nullptr, nullptr), 0);
    ASSERT_EQ(renderer_->DrawVertices(nullptr, quad_, -1), 0);
    EXPECT_EQ(EnabledAttributeArrays(), LocationsOf(*plain));
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 255, 0, 255}));

    // Back again: the texture shader's arrays come back on.
    FullDraw();
    EXPECT_EQ(EnabledAttributeArrays(), LocationsOf(*shader_));
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 255}));

    // After the cache is forgotten, arrays enabled behind its back are switched off too.
    glEnableVertexAttribArray(9);
    renderer_->ResetStateCache();
    FullDraw();
    EXPECT_EQ(EnabledAttributeArrays(), LocationsOf(*shader_));
}

bool DeviceHas(GLenum capability) {
    return glIsEnabled(capability) == GL_TRUE;
}

// A less-or-equal test without writes cannot fail until something writes depth: it is left
// off until then, and what it hides afterwards stays hidden.
TEST_F(StateCache, DepthTestThatCannotFailIsLeftOffUntilDepthIsWritten) {
    Shader* colour = Keep(renderer_->MakeColorShader());
    ASSERT_NE(colour, nullptr);
    RenderState opaque = Opaque();
    opaque.SetDepth(true, true, kDepthLess);
    RenderState blended = Opaque();
    blended.SetBlend(true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
    blended.SetDepth(true, false, kDepthLessEqual);
    // The near quad ends at x = 0 and covers columns 0 to 31. Column 16 therefore tests the
    // overlap, and column 48 shows the far quad with nothing in front of it.
    RendererVertices* nearGreen = Quad(-1, -1, 0, 1, {0, 255, 0, 255}, -0.5f);
    RendererVertices* farRed = Quad(-1, -1, 1, 1, {255, 0, 0, 255}, 0.5f);

    // The clear resets depth to the far end as well as the colour, so the renderer again knows
    // that a less-or-equal test would pass everywhere.
    renderer_->ClearRenderTarget(0, 0, 0, 1);
    ASSERT_EQ(Draw(colour, farRed, blended), 0);
    // Leaving the test off does not change the picture, since 0.75 <= 1 would pass in any case.
    EXPECT_FALSE(DeviceHas(GL_DEPTH_TEST));
    EXPECT_TRUE(Near(Pixel(16, 32), {255, 0, 0, 255}));

    renderer_->ClearRenderTarget(0, 0, 0, 1);
    ASSERT_EQ(Draw(colour, nearGreen, opaque), 0);
    // The opaque quad has stored 0.25, so the test is now needed: 0.75 <= 0.25 fails on the left
    // half and 0.75 <= 1 passes on the right.
    ASSERT_EQ(Draw(colour, farRed, blended), 0);
    EXPECT_TRUE(DeviceHas(GL_DEPTH_TEST));
    EXPECT_TRUE(Near(Pixel(16, 32), {0, 255, 0, 255})) << "the nearer opaque quad hides the farther one";
    EXPECT_TRUE(Near(Pixel(48, 32), {255, 0, 0, 255}));

    // A depth bias or another compare keeps the test, even on a fresh buffer.
    renderer_->ClearDepthBuffer();
    RenderState biased = blended;
    biased.depthBias = 1.0f;
    ASSERT_EQ(Draw(colour, farRed, biased), 0);
    EXPECT_TRUE(DeviceHas(GL_DEPTH_TEST));
}

// The window's cleared depth is still known after a pass into a frame buffer, so the 2D drawn
// over a scene's layer reads no depth; depth written on the window before the pass is not
// forgotten either.
TEST_F(StateCache, WindowDepthStateOutlastsAPassIntoAFrameBuffer) {
    Shader* colour = Keep(renderer_->MakeColorShader());
    ASSERT_NE(colour, nullptr);
    RenderState writes = Opaque();
    writes.SetDepth(true, true, kDepthLess);
    RenderState blended = Opaque();
    blended.SetBlend(true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
    blended.SetDepth(true, false, kDepthLessEqual);
    RendererVertices* quad = Quad(-1, -1, 1, 1, {255, 0, 0, 255});
    RenderTarget layer(RenderTarget::Kind::kWindowLayer);
    ASSERT_TRUE(layer.Ensure(16, 16));
    // The first round leaves the window's depth cleared and the second writes to it. The layer is
    // written in both, so a single flag shared by the two targets would fail the first round.
    for (bool windowWritten : {false, true}) {
        renderer_->ClearRenderTarget(0, 0, 0, 1);
        if (windowWritten) {
            ASSERT_EQ(Draw(colour, quad, writes), 0);
        }
        layer.Bind();
        renderer_->ClearRenderTarget(0, 0, 0, 1);
        ASSERT_EQ(Draw(colour, quad, writes), 0);
        renderer_->BindFrameBuffer(nullptr);
        // The layer is 16 by 16, so the viewport is put back to the window's size before drawing
        // there.
        renderer_->SetViewport(0, 0, kSize, kSize);
        ASSERT_EQ(Draw(colour, quad, blended), 0);
        EXPECT_EQ(DeviceHas(GL_DEPTH_TEST), windowWritten) << "window depth written: " << windowWritten;
    }
    layer.Free();
}

// A rectangle as large as the target cuts nothing away, so enabling the test would be wasted work.
// One row less must switch it on. No draw is needed, because BindPipeline() sets this state
// itself.
TEST_F(StateCache, ScissorCoveringTheWholeTargetIsLeftOff) {
    RenderState state = Opaque();
    state.SetScissor(0, 0, kSize, kSize);
    renderer_->BindPipeline(nullptr, shader_, state, layout_, nullptr);
    EXPECT_FALSE(DeviceHas(GL_SCISSOR_TEST));
    state.SetScissor(0, 0, kSize, kSize - 1);
    renderer_->BindPipeline(nullptr, shader_, state, layout_, nullptr);
    EXPECT_TRUE(DeviceHas(GL_SCISSOR_TEST));
}

TEST_F(StateCache, DeletedTextureNameIsNotTrustedByTheCache) {
    FullDraw();
    renderer_->DeleteImage(image_, 0);
    // The fixture's list still holds the deleted image's pointer, so it is emptied here.
    images_.clear();
    // A new texture may receive the same GL name; it must still be bound and sampled.
    image_ = Image(1, 1, {0, 0, 255, 255}, 0);
    FullDraw();
    // glDeleteTextures returns the unit to texture 0. If the cache still believed the old name to
    // be bound, it would skip the bind for a reused name and the quad would not turn blue.
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 255, 255}));
}

} // namespace
} // namespace orbix::test
