// Vertex and index buffers: re-uploads, range checks, counts and draw errors.
#include "RendererFixture.h"

namespace orbix::test {
namespace {

// The tests share one vertex-colour shader and check both the returned codes or counters and the
// pixels read back. Pixel (0, 0) is the top-left corner, while y points up in the vertex
// positions.
class Buffers : public RendererFixture {
  protected:
    void SetUp() override {
        RendererFixture::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the next line would still run.
        if (HasFatalFailure()) return; // no window or renderer
        colour_ = Keep(renderer_->MakeColorShader());
        ASSERT_NE(colour_, nullptr);
    }
    // Four corners of the left half: an indexed quad needs six indices.
    RendererVertices* LeftHalfCorners() {
        // White corners, counter-clockwise from the lower left. The order matters: the index list
        // 0 1 2, 0 2 3 and the quad primitive both rely on the corners following the rim.
        const Vertex v[4] = {{-1, -1, 0, 1, 1, 1, 1, 0, 0},
                             {0, -1, 0, 1, 1, 1, 1, 0, 0},
                             {0, 1, 0, 1, 1, 1, 1, 0, 0},
                             {-1, 1, 0, 1, 1, 1, 1, 0, 0}};
        return Buffer(v, 4);
    }
    Shader* colour_ = nullptr;
};

TEST_F(Buffers, CreateWithTheSameStrideKeepsTheBuffer) {
    RendererVertices* slot = nullptr;
    ASSERT_EQ(renderer_->CreateVertices(sizeof(Vertex), &slot), 0);
    const Vertex v[3] = {};
    renderer_->SetVertices(slot, reinterpret_cast<const float*>(v), 3);
    RendererVertices* first = slot;
    // The slot already holds a buffer, so this call decides between keeping and replacing it. With
    // an equal stride both the handle and the three vertices survive, which the update of range 0
    // to 3 confirms.
    ASSERT_EQ(renderer_->CreateVertices(sizeof(Vertex), &slot), 0);
    EXPECT_EQ(slot, first);
    EXPECT_EQ(renderer_->UpdateVertices(slot, reinterpret_cast<const float*>(v), 0, 3), 0)
        << "the data is kept";
    // A stride of 16 differs from sizeof(Vertex), so the earlier contents no longer count. Until
    // SetVertices is called again, even a one-vertex update is refused as a null argument.
    ASSERT_EQ(renderer_->CreateVertices(16, &slot), 0);
    EXPECT_EQ(renderer_->UpdateVertices(slot, reinterpret_cast<const float*>(v), 0, 1), kRenderNullArgument)
        << "a new stride starts empty";
    renderer_->DeleteVertices(slot);
}

TEST_F(Buffers, UpdatesAreRangeChecked) {
    RendererVertices* buffer = LeftHalfCorners();
    const Vertex v[4] = {};
    const float* data = reinterpret_cast<const float*>(v);
    EXPECT_EQ(renderer_->UpdateVertices(buffer, data, 1, 3), 0) << "first + count == vertex count is allowed";
    // The count of 4 would fit by itself, but 1 + 4 = 5 runs past the 4 vertices. The end of the
    // range is what is checked, not the count.
    EXPECT_EQ(renderer_->UpdateVertices(buffer, data, 1, 4), kRenderVertexRange);
    EXPECT_EQ(reports_.LastError(),
              "Vertex data update for offset 1 with 4 vertices exceeds total number of vertices 4");

    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_EQ(renderer_->SetIndices(buffer, indices, 6), 0);
    EXPECT_EQ(renderer_->UpdateIndices(buffer, indices, 0, 6), 0);
    // Index 5 is the last valid one, yet 5 + 2 = 7 exceeds 6.
    EXPECT_EQ(renderer_->UpdateIndices(buffer, indices, 5, 2), kRenderIndexRange);
    EXPECT_EQ(reports_.LastError(),
              "Index data update for offset 5 with 2 indices exceeds total number of indices 6");
}

TEST_F(Buffers, IndexedDrawOfAllIndicesCountsVerticesNotIndices) {
    RendererVertices* buffer = LeftHalfCorners();
    const uint16_t indices[6] = {0, 1, 2, 0, 2, 3};
    ASSERT_EQ(renderer_->SetIndices(buffer, indices, 6), 0);
    // The counters add up over draws, so they are cleared here to leave just the two draws below.
    renderer_->verticesDrawn = renderer_->polygonsDrawn = 0;
    ASSERT_EQ(Draw(colour_, buffer, Opaque()), 0);
    ASSERT_EQ(Draw(colour_, buffer, Opaque()), 0);
    // Two draws of 4 vertices give 8, where counting indices would give 12. Triangles do follow
    // the indices: 2 draws x 6 / 3 = 4.
    EXPECT_EQ(renderer_->verticesDrawn, 8u);
    EXPECT_EQ(renderer_->polygonsDrawn, 4u);
    // The two probes lie on opposite sides of the diagonal: this one is in triangle 0 2 3, the
    // next in triangle 0 1 2.
    EXPECT_TRUE(Near(Pixel(10, 10), {255, 255, 255, 255})) << "both triangles were drawn";
    EXPECT_TRUE(Near(Pixel(10, 54), {255, 255, 255, 255}));
}

TEST_F(Buffers, ThirtyTwoBitIndicesDraw) {
    RendererVertices* buffer = LeftHalfCorners();
    const uint32_t indices[6] = {0, 1, 2, 0, 2, 3};
    // The width of the indices has to reach the draw. Read as 16-bit values on a little-endian
    // machine, the first six would be 0 0 1 and 0 2 0, two triangles without area, and the left
    // half would stay black.
    ASSERT_EQ(renderer_->SetIndicesInt(buffer, indices, 6), 0);
    ASSERT_EQ(Draw(colour_, buffer, Opaque()), 0);
    EXPECT_TRUE(Near(Pixel(10, 54), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(54, 54), {0, 0, 0, 255}));
}

TEST_F(Buffers, DrawWithoutIndicesTakesAllVerticesOrTheCountGiven) {
    RendererVertices* quad = Quad(-1, -1, 1, 1, {255, 255, 255, 255});
    renderer_->verticesDrawn = renderer_->polygonsDrawn = 0;
    ASSERT_EQ(Draw(colour_, quad, Opaque(), nullptr, 3), 0); // the lower-right triangle only
    EXPECT_EQ(renderer_->verticesDrawn, 3u);
    EXPECT_EQ(renderer_->polygonsDrawn, 1u);
    EXPECT_TRUE(Near(Pixel(5, 5), {0, 0, 0, 255}));
    ASSERT_EQ(Draw(colour_, quad, Opaque()), 0);
    // The counters were not cleared between the draws: 3 from the partial draw plus the quad's 6
    // vertices.
    EXPECT_EQ(renderer_->verticesDrawn, 9u);
    EXPECT_TRUE(Near(Pixel(5, 5), {255, 255, 255, 255}));
}

TEST_F(Buffers, StripPrimitiveCountsTriangles) {
    const Vertex v[4] = {{-1, -1, 0, 1, 1, 1, 1, 0, 0},
                         {1, -1, 0, 1, 1, 1, 1, 0, 0},
                         {-1, 1, 0, 1, 1, 1, 1, 0, 0},
                         {1, 1, 0, 1, 1, 1, 1, 0, 0}};
    RendererVertices* strip = Buffer(v, 4);
    renderer_->polygonsDrawn = 0;
    // The primitive type is part of the layout, so the pipeline is bound by hand here. The order
    // is pipeline, then constants, then draw; a count of -1 draws the whole buffer.
    renderer_->BindPipeline(nullptr, colour_, Opaque(), LayoutFor(*colour_, kPrimTriangleStrip), nullptr);
    ASSERT_EQ(renderer_->BindShaderConstants(nullptr, colour_, {}, {}, nullptr, nullptr), 0);
    ASSERT_EQ(renderer_->DrawVertices(nullptr, strip, -1), 0);
    // A strip of n vertices makes n - 2 triangles, so 4 give 2. The pixel at the upper right is
    // covered by the second one, which alone uses the last vertex.
    EXPECT_EQ(renderer_->polygonsDrawn, 2u);
    EXPECT_TRUE(Near(Pixel(60, 4), {255, 255, 255, 255}));
}

TEST_F(Buffers, QuadPrimitiveFillsEachRimOfFourAndCountsTwoTriangles) {
    RendererVertices* quad = LeftHalfCorners(); // corners in order round the rim
    renderer_->polygonsDrawn = 0;
    renderer_->BindPipeline(nullptr, colour_, Opaque(), LayoutFor(*colour_, kPrimQuads), nullptr);
    ASSERT_EQ(renderer_->BindShaderConstants(nullptr, colour_, {}, {}, nullptr, nullptr), 0);
    // No indices were set: the four corners alone must become two triangles. The probes near
    // opposite corners each fall in a different one, and x = 34 lies just beyond the shape's right
    // edge.
    ASSERT_EQ(renderer_->DrawVertices(nullptr, quad, -1), 0);
    EXPECT_EQ(renderer_->polygonsDrawn, 2u);
    EXPECT_TRUE(Near(Pixel(2, 2), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(29, 61), {255, 255, 255, 255}));
    EXPECT_TRUE(Near(Pixel(34, 30), {0, 0, 0, 255}));
}

TEST_F(Buffers, DrawRequiresAShaderAndALayout) {
    RendererVertices* quad = Quad(-1, -1, 1, 1, {255, 255, 255, 255});
    // Binding a null shader is not checked at this point; the error shows up at the draw, which is
    // where both missing pieces are reported.
    renderer_->BindPipeline(nullptr, nullptr, Opaque(), LayoutFor(*colour_), nullptr);
    EXPECT_EQ(renderer_->DrawVertices(nullptr, quad, -1), kRenderNoShader);
    EXPECT_EQ(reports_.LastError(), "You must call BindPipeline with a valid shader before DrawVertices");

    renderer_->BindPipeline(nullptr, colour_, Opaque(), VertexLayout{}, nullptr);
    EXPECT_EQ(renderer_->DrawVertices(nullptr, quad, -1), kRenderNoLayout);
    EXPECT_EQ(reports_.LastError(),
              "You must call BindPipeline with a valid vertex layout before DrawVertices");
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 0, 0, 255})) << "a rejected draw changes nothing";
}

TEST_F(Buffers, NullHandlesAreRefused) {
    EXPECT_EQ(renderer_->SetVertices(nullptr, nullptr, 0), kRenderNullArgument);
    EXPECT_EQ(renderer_->DeleteVertices(nullptr), kRenderNullArgument);
    EXPECT_EQ(renderer_->CreateImage2D(kImageRGBA8, 1, 1, nullptr, 0, nullptr), kRenderNullArgument);
    EXPECT_EQ(renderer_->DeleteImage(nullptr, 1), kRenderNullArgument);
    // A missing shader here yields the not-ready code, unlike the null-argument code of the calls
    // above.
    EXPECT_EQ(renderer_->BindShaderConstants(nullptr, nullptr, {}, {}, nullptr, nullptr), kRenderNotReady);
}

} // namespace
} // namespace orbix::test
