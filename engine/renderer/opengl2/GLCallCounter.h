#pragma once
// Test support: routes every GL call of a renderer through a counter, so tests can check
// that the state cache keeps redundant calls from reaching the driver.
#include <cstdint>

namespace orbix {

class Renderer;

// Wraps the renderer's GL table (an OpenGL2Renderer after Setup); calls are counted from now on.
void InstallGLCallCounter(Renderer& renderer);
uint64_t GLCallCount();
void ResetGLCallCount();

} // namespace orbix
