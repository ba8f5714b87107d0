// Shader commands: loading by file and string, IDs, messages, and user constants by name.
#include <cstdio>
#include <fstream>

#include "RendererFixture.h"
#include "platform/linux/files/FilePaths.h"
#include "renderer/ShaderRegistry.h"

namespace orbix::test {
namespace {

// Positions go through untransformed, so quads stay in clip space and no matrix has to be set
// before drawing.
const char* const kVertex = "attribute vec3 position;\nvoid main() { gl_Position = vec4(position,1.0); }\n";
// values[2] is added to blue and tint supplies the other channels, so one pixel shows both a plain
// uniform and an array element.
const char* const kTintPixel =
    "uniform vec4 tint;\nuniform float values[3];\n"
    "void main() { gl_FragColor = vec4(tint.rgb, 1.0) + vec4(0.0, 0.0, values[2], 0.0); }\n";

// This uses TEST and not the fixture, since the fixture would create the renderer whose absence is
// being checked.
TEST(ShaderCommandsWithoutRenderer, LoadsReportAndReturnZero) {
    ReportCapture reports;
    ASSERT_EQ(CurrentRenderer(), nullptr);
    EXPECT_EQ(LoadShaderFromString(kVertex, kTintPixel), 0u);
    EXPECT_EQ(reports.LastError(), "Cannot load shaders without a renderer");
    LoadSpriteShader(5, "x.ps");
    EXPECT_EQ(reports.LastError(), "Cannot load shaders without a renderer");
    EXPECT_EQ(GetShaderExists(5), 0);
    // The lookup by ID comes first and fails, so this message names the missing shader and not the
    // missing renderer.
    SetShaderConstantByName(7, "tint", 1, 1, 1, 1);
    EXPECT_EQ(reports.LastError(), "Failed to set constant for shader 7 - shader does not exist");
}

class ShaderCommands : public RendererFixture {
  protected:
    // The files go first and the base class runs last, so the fixture's own clean-up still happens
    // after this class is done.
    void TearDown() override {
        for (const std::string& f : files_)
            std::remove(f.c_str());
        RendererFixture::TearDown();
    }
    // Writes a file under /tmp and returns its "raw:" path.
    std::string WriteFile(const std::string& name, const std::string& text) {
        // The process ID keeps test processes that run at the same time from overwriting each
        // other's files.
        const std::string path = "/tmp/orbix_renderer_test_" + std::to_string(::getpid()) + "_" + name;
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file before a loader opens it.
        std::ofstream(path) << text;
        files_.push_back(path);
        return "raw:" + path;
    }
    std::vector<std::string> files_;
};

TEST_F(ShaderCommands, BrokenShaderReportsItsLogAndLeavesNoId) {
    const uint32_t id =
        LoadShaderFromString(kVertex, "void main() { gl_FragColor = vec4(1.0) + undefinedThing; }\n");
    EXPECT_EQ(id, 0u);
    // rfind with position 0 can match just at the start, so a result of 0 means "begins with". The
    // driver's log follows that prefix and varies, which is why the whole message is not compared.
    const std::string error = reports_.LastError();
    EXPECT_EQ(error.rfind("Pixel shader \"User String\" (based on \"User String\") failed to compile: ", 0),
              0u)
        << error;
    EXPECT_NE(error.find("undefinedThing"), std::string::npos) << "the compiler's log is included: " << error;
    // A failed compile must not leave an entry behind in the registry.
    EXPECT_EQ(ShaderRegistry().Count(), 0);

    // Here the caller picks the ID and the vertex stage is the broken one, so the message has to
    // name the other stage and ID 3 must stay free.
    LoadShaderFromString(3, "void main() { nonsense }", kTintPixel);
    EXPECT_NE(reports_.LastError().find("Vertex shader \"User String\""), std::string::npos);
    EXPECT_EQ(GetShaderExists(3), 0);
}

// Each stage is valid by itself, so both compile and the mismatch comes out when they are joined.
TEST_F(ShaderCommands, LinkFailureIsReported) {
    // The pixel stage reads a varying the vertex stage never writes.
    LoadShaderFromString(4, kVertex, "varying vec4 missing;\nvoid main() { gl_FragColor = missing; }\n");
    EXPECT_EQ(GetShaderExists(4), 0);
    EXPECT_NE(reports_.LastError().find("failed to link"), std::string::npos) << reports_.LastError();
}

TEST_F(ShaderCommands, ConstantsByNameReachThePixels) {
    const uint32_t id = LoadShaderFromString(kVertex, kTintPixel);
    // IDs chosen by the registry lie above 100000, clear of the small numbers that these tests
    // pass in themselves.
    ASSERT_GT(id, 100000u) << reports_.LastError();
    EXPECT_EQ(GetShaderExists(id), 1);
    SetShaderConstantByName(id, "tint", 1.0f, 0.5f, 0.0f, 1.0f);
    // The arguments after the name are the index and the value. Index 2 is the last element of
    // values[3] and the one the pixel shader reads.
    SetShaderConstantArrayFloatByName(id, "values", 2, 1.0f);
    SetShaderConstantByName(id, "notAUniform", 1, 1, 1, 1); // silently ignored
    Shader* shader = ShaderRegistry().Find(id);
    ASSERT_EQ(Draw(shader, Quad(-1, -1, 1, 1, {0, 0, 0, 0}), Opaque()), 0);
    // Green is 0.5 * 255 = 127.5, which rounds to 128, and blue is 0.0 from tint plus 1.0 from
    // values[2]. The quad's own zero colour plays no part because the shader does not read it.
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 128, 255, 255}));
    EXPECT_TRUE(reports_.errors.empty()) << reports_.LastError();
}

TEST_F(ShaderCommands, ExplicitIdsAreChecked) {
    LoadShaderFromString(0, kVertex, kTintPixel);
    EXPECT_EQ(reports_.LastError(), "Failed to load shader 0, ID must be greater than 0");
    LoadShaderFromString(9, kVertex, kTintPixel);
    ASSERT_EQ(GetShaderExists(9), 1);
    // A taken ID is refused and not replaced; the caller has to delete the shader first.
    LoadShaderFromString(9, kVertex, kTintPixel);
    EXPECT_EQ(reports_.LastError(), "Failed to load shader 9 - ID already exists");
    DeleteShader(9);
    EXPECT_EQ(GetShaderExists(9), 0);
    DeleteShader(9); // silent when missing
}

TEST_F(ShaderCommands, FileLoadsUseTheFileNamesAndReportMissingFiles) {
    const std::string vertexFile = WriteFile("v.vs", kVertex);
    const std::string pixelFile = WriteFile("p.ps", kTintPixel);
    const uint32_t id = LoadShader(vertexFile, pixelFile);
    ASSERT_NE(id, 0u) << reports_.LastError();
    // The stored name keeps the "raw:" prefix, exactly as the caller passed it.
    EXPECT_EQ(ShaderRegistry().Find(id)->vertexName, vertexFile);
    EXPECT_EQ(ShaderRegistry().Find(id)->pixelName, pixelFile);

    EXPECT_EQ(LoadShader("raw:/nonexistent/a.vs", pixelFile), 0u);
    EXPECT_EQ(reports_.LastError(),
              "Failed to open vertex shader file \"raw:/nonexistent/a.vs\" for reading");
    // The vertex file opens this time, so the error must move on to the pixel file.
    EXPECT_EQ(LoadShader(vertexFile, "raw:/nonexistent/b.ps"), 0u);
    EXPECT_EQ(reports_.LastError(), "Failed to open pixel shader file \"raw:/nonexistent/b.ps\" for reading");
}

// Callers supply a pixel stage alone, and the engine's vertex stage has to write the varyings it
// reads, colorVarying and uvVarying. A mismatch in these names would break linking.
TEST_F(ShaderCommands, SpriteAndFullScreenShadersTakeTheEngineVertexStage) {
    const std::string spritePixel =
        WriteFile("sprite.ps", "varying vec4 colorVarying;\nvarying vec2 uvVarying;\n"
                               "void main() { gl_FragColor = colorVarying * vec4(1.0, 1.0, 0.0, 1.0); }\n");
    const uint32_t sprite = LoadSpriteShader(spritePixel);
    ASSERT_NE(sprite, 0u) << reports_.LastError();
    EXPECT_EQ(ShaderRegistry().Find(sprite)->vertexName, "Default Sprite Shader");
    ASSERT_EQ(Draw(ShaderRegistry().Find(sprite), Quad(-1, -1, 1, 1, {255, 255, 255, 255}), Opaque()), 0);
    // White times (1, 1, 0, 1) gives yellow, which proves that the vertex colour arrived through
    // colorVarying.
    EXPECT_TRUE(Near(Pixel(32, 32), {255, 255, 0, 255}));

    const std::string fullPixel = WriteFile(
        "full.ps",
        "varying vec2 uvVarying;\nvoid main() { gl_FragColor = vec4(uvVarying.x, 0.0, 0.0, 1.0); }\n");
    LoadFullScreenShader(20, fullPixel);
    ASSERT_EQ(GetShaderExists(20), 1) << reports_.LastError();
    EXPECT_EQ(ShaderRegistry().Find(20)->vertexName, "Default Fullscreen Shader");
    ASSERT_EQ(Draw(ShaderRegistry().Find(20), Quad(-1, -1, 1, 1, {0, 0, 0, 0}), Opaque()), 0);
    // Red follows uvVarying.x across the target: the centre of column 2 gives 2.5 / 64 * 255 = 10
    // and that of column 61 gives 61.5 / 64 * 255 = 245. The limits leave room for rounding.
    EXPECT_LT(Pixel(2, 32)[0], 20);
    EXPECT_GT(Pixel(61, 32)[0], 235);

    LoadFullScreenShader(20, fullPixel);
    EXPECT_EQ(reports_.LastError(), "Failed to load full screen shader 20 - ID already exists");
    LoadSpriteShader(0, spritePixel);
    EXPECT_EQ(reports_.LastError(), "Failed to load sprite shader 0, ID must be greater than 0");
}

TEST_F(ShaderCommands, SpirvIsRefused) {
    // The four magic bytes are enough for a refusal, before the source is handed to the compiler.
    EXPECT_EQ(LoadShaderFromString(std::string("\x03\x02\x23\x07", 4), kTintPixel), 0u);
    EXPECT_EQ(reports_.LastError(),
              "LoadShader() does not support SPIRV shaders, use LoadShaderSPIRV() instead");
    EXPECT_EQ(renderer_->LoadShaderSPIRV(nullptr, nullptr, nullptr), nullptr);
    EXPECT_EQ(reports_.LastError(), "Failed to load shader, SPIRV is not supported in OpenGL2");
    // The earlier reports are dropped so that the emptiness check below covers just the call made
    // in mode 1.
    reports_.errors.clear();
    SetShaderErrorMode(1);
    EXPECT_EQ(renderer_->LoadShaderSPIRV(nullptr, nullptr, nullptr), nullptr);
    EXPECT_TRUE(reports_.errors.empty()) << "only reported at verbosity 0";
}

// The load still fails with 0; the mode changes what is reported, not the outcome.
TEST_F(ShaderCommands, ErrorModeTwoSilencesCompileErrors) {
    SetShaderErrorMode(2);
    EXPECT_EQ(LoadShaderFromString(kVertex, "void main() { broken }"), 0u);
    EXPECT_TRUE(reports_.errors.empty());
}

TEST_F(ShaderCommands, ReloadKeepsTheShaderDrawable) {
    const uint32_t id = LoadShaderFromString(kVertex, kTintPixel);
    ASSERT_NE(id, 0u);
    // The pointer is taken before the reload and used after it, so ReloadAllShaders() must rebuild
    // the shader in place and not replace the object.
    Shader* shader = ShaderRegistry().Find(id);
    ReloadAllShaders();
    EXPECT_TRUE(shader->IsValid());
    EXPECT_TRUE(shader->HasFlag(kShaderRelinked));
    // Linking a GL program resets its uniforms to zero. Setting tint afterwards checks that names
    // still lead to the right uniform in the relinked program, and values[2] stays 0, so blue does
    // too.
    SetShaderConstantByName(id, "tint", 0.0f, 1.0f, 0.0f, 1.0f);
    ASSERT_EQ(Draw(shader, Quad(-1, -1, 1, 1, {0, 0, 0, 0}), Opaque()), 0);
    EXPECT_TRUE(Near(Pixel(32, 32), {0, 255, 0, 255}));
}

} // namespace
} // namespace orbix::test
