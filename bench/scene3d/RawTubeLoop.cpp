/*
 * Draws a row of identical tubes, seen from a camera flying along +Z, with direct GL calls. The
 * constructor builds the program, sets the uniforms that stay fixed, and uploads one mesh and four
 * textures; DrawFrame then sets the camera and issues one indexed draw for each tube in range. A
 * nonzero program_ marks a usable object: check Ready before drawing. Construction, drawing and
 * destruction all need the same GL context to be current.
 */
#include "RawTubeLoop.h"

#include <cmath>
#include <string>

namespace orbix::bench {

namespace {

// Lighting is computed per vertex. lightPos.w carries the squared radius, so the falloff (1 -
// d²/r²)^4 needs no square root: with radius 60 and distance 30 it is 0.75^4, about 0.32. The
// normal is used without the world matrix, which is correct only while that matrix does nothing
// but translate.
const char* const kVertex = R"(#version 110
attribute vec3 position;
attribute vec3 normal;
attribute vec2 uv;
uniform mat4 world;
uniform mat4 viewProj;
uniform vec3 sunDir;
uniform vec3 sunColour;
uniform vec3 ambient;
uniform vec4 lightPos[4];
uniform vec4 lightColour[4];
varying vec2 uvV;
varying vec3 lightV;
varying vec3 posV;
void main()
{
    vec4 p = world * vec4(position, 1.0);
    gl_Position = viewProj * p;
    vec3 light = ambient + max(dot(-sunDir, normal), 0.0) * sunColour;
    for (int i = 0; i < 4; i++) {
        vec3 d = lightPos[i].xyz - p.xyz;
        float atten = max(0.0, 1.0 - dot(d, d) / lightPos[i].w);
        atten *= atten; atten *= atten;
        light += lightColour[i].xyz * max(0.0, dot(normalize(d), normal)) * atten;
    }
    lightV = light;
    posV = p.xyz;
    uvV = uv;
}
)";

// fogRange holds the start distance and a negative slope. The factor f is 1 up to the start,
// leaving the colour untouched, and falls exponentially towards the fog colour beyond it.
const char* const kPixel = R"(#version 110
uniform sampler2D tex;
uniform vec3 cameraPos;
uniform vec2 fogRange;
uniform vec3 fogColour;
varying vec2 uvV;
varying vec3 lightV;
varying vec3 posV;
void main()
{
    vec4 colour = texture2D(tex, uvV) * vec4(lightV, 1.0);
    vec3 v = cameraPos - posV;
    float f = exp(max(0.0, length(v) - fogRange.x) * fogRange.y);
    gl_FragColor = vec4(mix(fogColour, colour.rgb, f), colour.a);
}
)";

// Returns 0 when compilation fails, which the constructor treats as a reason to give up.
GLuint Compile(GLenum kind, const char* source) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    return ok ? s : 0;
}

} // namespace

RawTubeLoop::RawTubeLoop(const TubeMesh& tube, int tubes) : tubes_(tubes) {
    GLuint vs = Compile(GL_VERTEX_SHADER, kVertex), ps = Compile(GL_FRAGMENT_SHADER, kPixel);
    // Leaves program_ at 0, so Ready reports false.
    if (!vs || !ps) return;
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, ps);
    glLinkProgram(program_);
    glDeleteShader(vs);
    glDeleteShader(ps);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        glDeleteProgram(program_);
        // Zero again, so that Ready and the destructor both see that nothing was built.
        program_ = 0;
        return;
    }
    // The glUniform calls below write to the program in use, so this must precede them.
    glUseProgram(program_);
    world_ = glGetUniformLocation(program_, "world");
    viewProj_ = glGetUniformLocation(program_, "viewProj");
    cameraPos_ = glGetUniformLocation(program_, "cameraPos");
    position_ = glGetAttribLocation(program_, "position");
    normal_ = glGetAttribLocation(program_, "normal");
    uv_ = glGetAttribLocation(program_, "uv");
    // Scene-wide values are set once: they do not change during the flight.
    const float sun[3] = {-0.3714f, -0.7428f, 0.5571f};
    // The direction in which the light travels; the shader negates it. It has unit length, as the
    // dot product with the normal requires.
    glUniform3f(glGetUniformLocation(program_, "sunDir"), sun[0], sun[1], sun[2]);
    glUniform3f(glGetUniformLocation(program_, "sunColour"), 1, 1, 1);
    glUniform3f(glGetUniformLocation(program_, "ambient"), 0.3f, 0.3f, 0.3f);
    // The slope makes the fog factor exp(-4), about 0.018, at kFogFar, so almost nothing of the
    // tube's own colour is left there.
    glUniform2f(glGetUniformLocation(program_, "fogRange"), kFogNear, -4.0f / (kFogFar - kFogNear));
    glUniform3f(glGetUniformLocation(program_, "fogColour"), 0.63f, 0.72f, 0.82f);
    glUniform1i(glGetUniformLocation(program_, "tex"), 0);
    for (int i = 0; i < 4; ++i) {
        const PointLightSpec& l = SceneLights()[i];
        const std::string n = std::to_string(i);
        // Array uniforms are looked up element by element, as in "lightPos[2]". The last component
        // is the squared radius the shader divides by: 60 gives 3600.
        glUniform4f(glGetUniformLocation(program_, ("lightPos[" + n + "]").c_str()), l.x, l.y, l.z,
                    l.radius * l.radius);
        glUniform4f(glGetUniformLocation(program_, ("lightColour[" + n + "]").c_str()), l.r, l.g, l.b, 0);
    }

    // Interleaved position, normal, uv.
    std::vector<float> vertices;
    const size_t count = tube.positions.size() / 3;
    // Each vertex becomes eight floats, 32 bytes, matching the stride and offsets set in
    // DrawFrame.
    for (size_t v = 0; v < count; ++v) {
        vertices.insert(vertices.end(),
                        {tube.positions[3 * v], tube.positions[3 * v + 1], tube.positions[3 * v + 2],
                         tube.normals[3 * v], tube.normals[3 * v + 1], tube.normals[3 * v + 2],
                         tube.uvs[2 * v], tube.uvs[2 * v + 1]});
    }
    // Narrowed to 16 bits to match GL_UNSIGNED_SHORT in DrawFrame. The mesh must therefore have at
    // most 65536 vertices, or indices would wrap round.
    std::vector<uint16_t> indices(tube.indices.begin(), tube.indices.end());
    indexCount_ = static_cast<GLsizei>(indices.size());
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);

    glGenTextures(4, textures_);
    for (int k = 0; k < 4; ++k) {
        const std::vector<uint8_t> px = TexturePixels(k);
        glBindTexture(GL_TEXTURE_2D, textures_[k]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 512, 512, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // MakeTube runs u from 0 to 4 around the tube, so the image has to repeat.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    }
}

RawTubeLoop::~RawTubeLoop() {
    // Buffers and textures are created only after a successful link, so without a program there is
    // nothing to delete.
    if (!program_) return;
    glDeleteTextures(4, textures_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteProgram(program_);
}

// Requires Ready. The state is set again on each call, so other code may change it between frames.
int RawTubeLoop::DrawFrame(int frame) {
    const float z = CameraZ(frame);
    glViewport(0, 0, kWidth, kHeight);
    // Scissoring and the depth mask also affect glClear, so both are set before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glUseProgram(program_);
    // Camera at (0, 0, z) looking along +Z: horizontal field of view 70°, depth −1..1.
    const float c = 1.0f / std::tan(35.0f * 3.1415927f / 180.0f), n = 1, f = kFar;
    // Stored by columns. Clip w is the distance ahead of the camera, world z minus camera z. Depth
    // divided by w is -1 at distance 1 and +1 at kFar. X is not flipped, so +X stays on the right
    // while looking along +Z.
    const float viewProj[16] = {c,
                                0,
                                0,
                                0,
                                0,
                                c * kWidth / kHeight,
                                0,
                                0,
                                0,
                                0,
                                (f + n) / (f - n),
                                1,
                                0,
                                0,
                                -2 * f * n / (f - n) - (f + n) / (f - n) * z,
                                -z};
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj);
    glUniform3f(cameraPos_, 0, 0, z);

    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    const GLsizei stride = 8 * sizeof(float);
    // Records the array buffer bound above, so the bind has to come first.
    glVertexAttribPointer(position_, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribPointer(normal_, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glVertexAttribPointer(uv_, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    for (GLint a : {position_, normal_, uv_})
        glEnableVertexAttribArray(static_cast<GLuint>(a));
    glActiveTexture(GL_TEXTURE0);

    int draws = 0;
    for (int i = 0; i < tubes_; ++i) {
        // Tube i spans start to start + kTubeLength. One that merely touches the visible range is
        // still drawn, so the tube around the camera is kept.
        const float start = kTubeLength * static_cast<float>(i);
        // Only tubes between the camera and the far plane are drawn.
        if (start + kTubeLength < z || start > z + kFar) continue;
        // The translation sits in the last column, the final four numbers, and moves the tube
        // along Z only.
        const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, start, 1};
        glUniformMatrix4fv(world_, 1, GL_FALSE, world);
        glBindTexture(GL_TEXTURE_2D, textures_[i % 4]);
        glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr);
        ++draws;
    }
    return draws;
}

} // namespace orbix::bench
