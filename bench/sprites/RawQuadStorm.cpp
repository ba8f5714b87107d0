/*
 * Draws a whole StormScene as textured quads with a single draw call. The constructor builds the
 * program, texture and buffer and sets all the GL state; DrawFrame only refills the buffer and
 * draws, so it depends on that state staying bound. If linking fails, the constructor returns
 * early with program_ still 0, which is what Ready() reports.
 */
#include "RawQuadStorm.h"

#include <epoxy/gl.h>

#include <algorithm>

namespace orbix::bench {
namespace {

// Maps pixels with y downwards to clip space for a 1920×1080 area: x 960 becomes 0, y 0 becomes 1
// and y 1080 becomes -1.
const char* const kVertex =
    "#version 110\n"
    "attribute vec2 position;\n"
    "attribute vec2 uv;\n"
    "varying vec2 uvVarying;\n"
    "void main() {\n"
    "    gl_Position = vec4(position.x / 960.0 - 1.0, 1.0 - position.y / 540.0, 0.0, 1.0);\n"
    "    uvVarying = uv;\n"
    "}\n";
const char* const kPixel = "#version 110\n"
                           "uniform sampler2D texture0;\n"
                           "varying vec2 uvVarying;\n"
                           "void main() { gl_FragColor = texture2D(texture0, uvVarying); }\n";

// The compile status is not queried here; a shader that did not compile makes the link fail, which
// the constructor checks.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

} // namespace

RawQuadStorm::RawQuadStorm() {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), fs = Compile(GL_FRAGMENT_SHADER, kPixel);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked for deletion and go when the program is deleted.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program);
        return;
    }
    program_ = program;
    positionLocation_ = glGetAttribLocation(program, "position");
    uvLocation_ = glGetAttribLocation(program, "uv");

    PixelBuffer pixels = StormSpritePixels();
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixels.width, pixels.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.rgba.data());
    // The default minifying filter expects mipmaps; with only level 0 uploaded, the texture would
    // be incomplete without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenBuffers(1, &buffer_);

    // Nothing else draws in this program's window, so the state is set once.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glClearColor(0, 0, 0, 1);
    glUseProgram(program_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Each vertex is 16 bytes: x, y, then u, v at offset 8. The pointers refer to the buffer bound
    // now, so it must be bound first.
    glVertexAttribPointer(positionLocation_, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
    glVertexAttribPointer(uvLocation_, 2, GL_FLOAT, GL_FALSE, 16, reinterpret_cast<const void*>(8));
    glEnableVertexAttribArray(positionLocation_);
    glEnableVertexAttribArray(uvLocation_);
}

RawQuadStorm::~RawQuadStorm() {
    // The context must still be current here.
    if (buffer_) glDeleteBuffers(1, &buffer_);
    if (texture_) glDeleteTextures(1, &texture_);
    if (program_) glDeleteProgram(program_);
}

void RawQuadStorm::DrawFrame(const StormScene& scene) {
    const size_t n = scene.Size();
    vertices_.resize(n * 16);
    float* v = vertices_.data();
    const float s = kStormSprite;
    for (size_t i = 0; i < n; ++i, v += 16) {
        const float x = scene.x[i], y = scene.y[i];
        // Corners run round the edge, as GL_QUADS needs: top left, bottom left, bottom right, top
        // right.
        const float quad[16] = {x, y, 0, 0, x, y + s, 0, 1, x + s, y + s, 1, 1, x + s, y, 1, 0};
        std::copy(quad, quad + 16, v);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    // Respecifying the storage each frame lets the driver avoid waiting for the previous frame's
    // draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(n * 4));
}

} // namespace orbix::bench
