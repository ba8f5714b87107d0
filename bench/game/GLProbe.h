#pragma once
// Counts and times every GL call of the renderer: all calls, draws, texture and program
// binds, and the thread CPU time spent inside the driver.
#include <cstdint>

namespace orbix {

class Renderer;

struct GLProbeFigures {
    uint64_t calls = 0, draws = 0, textureBinds = 0, programBinds = 0;
    double driverCpuSeconds = 0;
};

// Wraps the renderer's GL table (an OpenGL2Renderer); figures count from now on.
void InstallGLProbe(Renderer& renderer);
// The figures since the last call (or the install), then zero.
GLProbeFigures TakeGLProbeFigures();

} // namespace orbix
