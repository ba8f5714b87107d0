#pragma once
// The blend and depth state of the transparency modes that sprites, 3D objects and 3D particles
// share: 0 opaque, 1 alpha blended, 2 additive, 3 the caller's own blend factors. Opaque draws
// test depth nearer-only and write it; blended draws test it (less or equal) but leave it
// unwritten, so blended things behind one another all show.
#include <optional>

#include "renderer/RenderTypes.h"

namespace orbix {

struct BlendFactors {
    uint32_t source;
    uint32_t destination;
};

// Where the callers differ: 3D objects can turn the depth test off and keep that choice across
// modes; only those with factors of their own (sprites, objects) take mode 3.
struct TransparencyOptions {
    bool depthTest = true;
    std::optional<BlendFactors> custom;
};

// Sets `state`'s blending and depth for `mode`. Mode 3 without custom factors and unknown modes
// leave the state as it is.
inline void SetTransparencyState(RenderState& state, int mode, const TransparencyOptions& options) {
    switch (mode) {
    case 0:
        state.SetBlend(false, kBlendOne, kBlendZero);
        state.SetDepth(options.depthTest, true, kDepthLess);
        return;
    case 1:
        state.SetBlend(true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
        break;
    case 2:
        state.SetBlend(true, kBlendOne, kBlendOne);
        break;
    case 3:
        if (!options.custom) return;
        state.SetBlend(true, options.custom->source, options.custom->destination);
        break;
    default:
        return;
    }
    state.SetDepth(options.depthTest, false, kDepthLessEqual);
}

} // namespace orbix
