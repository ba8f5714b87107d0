// The state cache keeps redundant work from reaching the driver; GL calls are counted by a
// thin layer wrapped around the back end's entry-point table.
#include "RendererFixture.h"
#include "renderer/ShaderConstants.h"
#include "renderer/opengl2/GLCallCounter.h"

namespace orbix::test {
namespace {

class StateCache : public RendererFixture {
  protected:
    void SetUp() override {
        RendererFixture::SetUp();
        if (HasFatalFailure()) return;  // no window or renderer
        shader_ = Keep(renderer_->MakeTexColorShader());
        ASSERT_NE(shader_, nullptr);
        quad_ = Quad(-1, -1, 1, 1, {255, 255, 255, 255});
        image_ = Image(1, 1, {255, 0, 0, 255}, 0);
        state_ = Opaque();
        state_.SetBlend(true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
        state_.SetDepth(true, true, kDepthLessEqual);
        state_.SetCull(kCullBack);
        state_.SetFrontCCW(true);
        layout_ = LayoutFor(*shader_);
        InstallGLCallCounter(*renderer_);
    }
    void FullDraw() {
        renderer_->BindPipeline(nullptr, shader_, state_, layout_, nullptr);
        TextureBinding binding{image_, nullptr};
        TextureList list{&binding, 1};
        ASSERT_EQ(renderer_->BindShaderConstants(nullptr, shader_, {}, {}, &list, nullptr), 0);
        ASSERT_EQ(renderer_->DrawVertices(nullptr, quad_, -1), 0);
    }
    OrbixShader* shader_ = nullptr;
    RendererVertices* quad_ = nullptr;
    RendererImage* image_ = nullptr;
    RenderState state_;
    VertexLayout layout_;
};

TEST_F(StateCache, RepeatedIdenticalBindPipelineIssuesNoCall) {
    renderer_->BindPipeline(nullptr, shader_, state_, layout_, nullptr);
    EXPECT_GT(GLCallCount(), 0u) << "the first bind sets the device state";
    ResetGLCallCount();
    renderer_->BindPipeline(nullptr, shader_, state_, layout_, nullptr);
    EXPECT_EQ(GLCallCount(), 0u);
}

TEST_F(StateCache, RepeatedDrawIssuesOnlyTheDrawCall) {
    FullDraw();
    ResetGLCallCount();
    FullDraw();
    EXPECT_EQ(GLCallCount(), 1u) << "texture, program, uniforms, attributes and state are all cached";
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 255}));
}

TEST_F(StateCache, ChangedStateOrConstantSendsOnlyWhatChanged) {
    FullDraw();
    ResetGLCallCount();
    RenderState other = state_;
    other.SetBlend(true, kBlendOne, kBlendOne);
    renderer_->BindPipeline(nullptr, shader_, other, layout_, nullptr);
    EXPECT_EQ(GLCallCount(), 1u) << "one blend-function call";

    FullDraw();
    ResetGLCallCount();
    const float shift[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1f, 0, 0, 1};
    EngineConstants().ortho.SetMatrix4(shift);
    FullDraw();
    EXPECT_EQ(GLCallCount(), 2u) << "one matrix upload and the draw";
}

TEST_F(StateCache, ChangingObjectConstantSendsOneUniformPerDraw) {
    OrbixShader* moving = Keep(renderer_->LoadShader(
        "attribute vec3 position;\nuniform vec4 offset;\nvoid main() { gl_Position = vec4(position + offset.xyz, 1.0); }\n",
        "uniform sampler2D texture0;\nvoid main() { gl_FragColor = texture2D(texture0, vec2(0.5)); }\n", "m", "m"));
    ASSERT_NE(moving, nullptr) << reports_.LastError();
    OrbixShaderConstantValue offset(kConstantSlot, static_cast<uint32_t>(moving->FindUniformSlot("offset")));
    OrbixShaderConstantValue* items[] = {&offset};
    TextureBinding binding{image_, nullptr};
    TextureList list{&binding, 1};
    const VertexLayout layout = LayoutFor(*moving);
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
    draw(0.5f);
    EXPECT_EQ(GLCallCount(), 1u) << "an unchanged constant is not sent again";
}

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
    EXPECT_GT(GLCallCount(), 10u);
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 0, 0, 255}));
}

TEST_F(StateCache, DeletedTextureNameIsNotTrustedByTheCache) {
    FullDraw();
    renderer_->DeleteImage(image_, 0);
    images_.clear();
    // A new texture may receive the same GL name; it must still be bound and sampled.
    image_ = Image(1, 1, {0, 0, 255, 255}, 0);
    FullDraw();
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 255, 255}));
}

}  // namespace
}  // namespace orbix::test
