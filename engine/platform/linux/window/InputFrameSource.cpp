/*
 * Keeps one replaceable set of frame callbacks, with defaults that let InputFrame work before any
 * source is set. A new source replaces all six, and each must be filled because input code calls
 * them unchecked.
 */
#include "InputFrameSource.h"

namespace orbix {
namespace {

InputFrameSource& Source() {
    static InputFrameSource source{
        .now = [] { return 0.0; },
        .frameTime = [] { return 1.0f / 60.0f; },
        .toVirtualX = [](float px) { return px; },
        .toVirtualY = [](float py) { return py; },
        .toScreenX = [](float vx) { return static_cast<int>(vx); },
        .toScreenY = [](float vy) { return static_cast<int>(vy); },
    };
    return source;
}

} // namespace

void SetInputFrameSource(const InputFrameSource& source) {
    Source() = source;
}

const InputFrameSource& InputFrame() {
    return Source();
}

} // namespace orbix
