#pragma once
// Counts and times every GL call of the renderer: all calls, draws, texture and program
// binds, and the thread CPU time spent inside the driver; and keeps count of the textures,
// buffers and programs alive.
#include <cstdint>

namespace orbix {

class Renderer;

struct GLProbeFigures {
    uint64_t calls = 0, draws = 0, textureBinds = 0, programBinds = 0;
    double driverCpuSeconds = 0;
};

struct GLObjectCounts {
    int textures = 0, buffers = 0, programs = 0;
};

// Wraps the renderer's GL table (an OpenGL2Renderer); figures count from now on.
void InstallGLProbe(Renderer& renderer);
// The figures since the last call (or the install), then zero.
GLProbeFigures TakeGLProbeFigures();
// The textures, buffers and programs made since the install and not yet deleted.
GLObjectCounts LiveGLObjects();

} // namespace orbix
