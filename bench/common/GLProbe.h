#pragma once
// Counts and times every GL call of the renderer: all calls, draws, texture and program
// binds, and the thread CPU time spent inside the driver; and keeps count of the textures,
// buffers and programs alive.
#include <cstdint>
#include <vector>

namespace orbix {

class Renderer;

struct GLProbeFigures {
    uint64_t calls = 0, draws = 0, textureBinds = 0, programBinds = 0;
    double driverCpuSeconds = 0;
};

// One GL entry point and how often it was called.
struct GLEntryCount {
    const char* name;
    uint64_t calls;
};

struct GLObjectCounts {
    int textures = 0, buffers = 0, programs = 0;
};

// Wraps the renderer's GL table (an OpenGL2Renderer); figures count from now on.
void InstallGLProbe(Renderer& renderer);
// The figures since the last call (or the install), then zero.
GLProbeFigures TakeGLProbeFigures();
// Adds CPU time spent in the driver outside the GL table (the buffer swap) to the figures.
void ChargeDriverSeconds(double seconds);
// Makes every probed call read the thread's CPU clock `reads` more times outside its timed
// part: the rise of the caller's CPU time per call and read measures what a reading costs the
// caller in place, between driver calls, to check ThreadClockReadSeconds against.
void SetGLProbeExtraReads(int reads);
// The figures so far, without taking them.
const GLProbeFigures& PeekGLProbeFigures();
// Every entry point called since the install, most called first.
std::vector<GLEntryCount> GLCallsByEntry();
// The CPU cost of one reading of the thread's CPU clock, as a probed call adds it to the caller:
// the median of many back-to-back pairs. On a virtual machine the reading is a system call
// (about 1.4 us here), so hundreds of probed calls a frame cost the frame a measurable share.
double ThreadClockReadSeconds();
// The textures, buffers and programs made since the install and not yet deleted.
GLObjectCounts LiveGLObjects();

} // namespace orbix
