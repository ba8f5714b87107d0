/*
 * Holds the one renderer pointer the process shares, null until set and never deleted here.
 */
#include "renderer/Renderer.h"

namespace orbix {

namespace {
Renderer* gCurrent = nullptr;
}

Renderer* CurrentRenderer() {
    return gCurrent;
}
void SetCurrentRenderer(Renderer* renderer) {
    gCurrent = renderer;
}

} // namespace orbix
