/*
 * Keeps the render scale and refuses values outside its range.
 */
#include <orbix/Camera.h>

#include "core/ErrorReport.h"
#include "scene3d/Scene3DFrame.h"

namespace orbix {

namespace {
float gRenderScale = 1.0f;
}

void SetRenderScale(float scale) {
    // The negated test also refuses NaN, which fails both comparisons; 0.25 and 1 pass.
    if (!(scale >= 0.25f && scale <= 1.0f)) {
        ReportError("Failed to set render scale, value must be between 0.25 and 1");
        return;
    }
    gRenderScale = scale;
}

float GetRenderScale() {
    return gRenderScale;
}

float Scene3DRenderScale() {
    return gRenderScale;
}

} // namespace orbix
