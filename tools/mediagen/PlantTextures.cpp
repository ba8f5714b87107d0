// Bark and wicker: the plant surfaces of the tunnel.
#include "TunnelTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "SurfaceGrid.h"

namespace orbix::mediagen {

Image BarkTexture() {
    SurfaceGrid g(kTunnelTextureSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float warp = 0.35f * Fbm(u, v, 2, 4, 41);
        // The absolute sine repeats whenever its argument grows by one half turn, so a whole
        // number of ridges, here 9, meets itself at the tile edge.
        float ridges = std::abs(std::sin((u * 9 + warp) * 3.14159265f));
        float cracks = Fbm(u, v, 8, 4, 42);
        // A power below 1 lifts the middle values, giving broad ridges with narrow furrows.
        float furrow = std::pow(ridges, 0.6f);
        float h = furrow * (0.7f + 0.3f * cracks);
        c.albedo = Ramp({{0.12f, 0.07f, 0.04f, 1}, {0.30f, 0.20f, 0.12f, 1}, {0.48f, 0.38f, 0.28f, 1}},
                        h * 0.9f + 0.1f * cracks);
        c.height = h;
    });
    return g.Bake(18);
}

Image WickerTexture() {
    SurfaceGrid g(kTunnelTextureSize);
    const int strands = 12;
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        // At u = 0.3 the position is 3.6, so i is 3. The strand count must stay even, or the
        // over-under pattern would break at the seam.
        int i = static_cast<int>(u * strands), j = static_cast<int>(v * strands);
        float fu = Fract(u * strands), fv = Fract(v * strands);
        // Horizontal strands pass over on even squares, under on odd ones.
        bool horizontalOnTop = ((i + j) & 1) == 0;
        float across = horizontalOnTop ? fv : fu;
        float along = horizontalOnTop ? fu : fv;
        float profile = std::sin(across * 3.14159f);
        float dip = 0.75f + 0.25f * std::sin(along * 3.14159f);
        // The noise varies only across the strand, so the grain forms streaks running along it.
        float grain = 0.5f + 0.5f * PeriodicNoise((horizontalOnTop ? v : u) * 256, 0.5f, 256, 61);
        float edgeGap = Smooth(0.0f, 0.12f, std::min(across, 1 - across));
        c.albedo = Scale(Color{0.78f, 0.62f, 0.36f, 1}, (0.7f + 0.3f * grain) * (0.35f + 0.65f * edgeGap));
        c.height = profile * dip;
    });
    return g.Bake(12);
}

} // namespace orbix::mediagen
