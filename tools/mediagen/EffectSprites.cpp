/*
 * Computes the backdrop and effect sprites pixel by pixel from noise, fixed seeds and distance
 * from a centre. The starfield lays stars over a nebula, and the explosion fills a sheet of 64
 * frames in which one time value drives size, heat and fade. The three particles share a radial
 * loop and differ only in the function that turns position and radius into a colour.
 */
#include "EffectSprites.h"

#include <algorithm>
#include <cmath>

#include "Noise.h"
#include "SurfaceGrid.h"

namespace orbix::mediagen {

namespace {
// Radial glow shared by the particles: alpha falls off from the centre.
template <class Shape> Image RadialSprite(int size, Shape shape) {
    Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float u = (x + 0.5f) / size, v = (y + 0.5f) / size;
            // r is 0 at the centre and 1 at the middle of each side, but reaches about 1.41 in the
            // corners, so shapes must cope with values above 1.
            float r = std::hypot(u - 0.5f, v - 0.5f) * 2;
            img.Set(x, y, shape(u, v, r));
        }
    }
    return img;
}
} // namespace

Image StarfieldSprite() {
    // Covers the whole 1920x1080 canvas at the sprite's own size and tiles in both directions;
    // the width is a power of two so the backdrop can scroll sideways as a repeating texture.
    const int width = 2048, height = 1080;
    Image img(width, height, {0, 0, 0, 1});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float u = (x + 0.5f) / width, v = (y + 0.5f) / height;
            // Negative noise is cut to zero, which leaves black sky between the clouds.
            float neb = std::max(0.0f, Fbm(u, v, 3, 5, 301));
            float tint = 0.5f + 0.5f * Fbm(u, v, 2, 3, 302);
            img.Set(x, y, {0.10f * neb * tint, 0.02f * neb, 0.16f * neb * (1 - tint) + 0.04f * neb, 1});
        }
    }
    // The stars share one random sequence, so adding, removing or reordering a draw changes every
    // star after it.
    Rng rng(303);
    for (int i = 0; i < 4350; ++i) {
        float cx = rng.Uniform(0, width), cy = rng.Uniform(0, height);
        float big = rng.Uniform();
        float radius = big > 0.985f ? 2.6f : (big > 0.9f ? 1.5f : 0.8f);
        float bright = rng.Uniform(0.35f, 1.0f);
        float hue = rng.Uniform();
        Color colour = hue < 0.15f ? Color{1.0f, 0.8f, 0.6f, 1}
                                   : (hue > 0.85f ? Color{0.7f, 0.8f, 1.0f, 1} : Color{1, 1, 1, 1});
        // Three radii is ample: the falloff there is exp(-9), far below the 0.01 cutoff. The
        // largest star, radius 2.6, reaches 8 pixels.
        int reach = static_cast<int>(radius * 3) + 1;
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                int px = static_cast<int>(cx) + dx, py = static_cast<int>(cy) + dy;
                // Distance uses the unwrapped pixel. With a wrapped one, a star at the left edge
                // would measure its far half as nearly 2048 pixels away and lose it.
                float d = std::hypot(px + 0.5f - cx, py + 0.5f - cy);
                float a = bright * std::exp(-(d * d) / (radius * radius));
                if (a < 0.01f) continue;
                // Wrap so stars on the edge continue on the opposite side.
                int wx = (px % width + width) % width, wy = (py % height + height) % height;
                Color c = colour;
                c.a = a;
                img.Blend(wx, wy, c);
            }
        }
    }
    return img;
}

Image ExplosionSheet() {
    const int frame = 256, columns = 8;
    Image img(frame * columns, frame * columns);
    for (int f = 0; f < 64; ++f) {
        // Runs from 0 to exactly 1. Heat is gone from frame 34 on, and fade holds at 1 through
        // frame 12, then falls to 0, so the last frame is fully transparent.
        float t = f / 63.0f;
        float radius = 0.3f + 0.6f * std::sqrt(t);              // grows fast, then slows
        float heat = std::clamp(1.0f - t * 1.9f, 0.0f, 1.0f);   // fire turns to smoke
        float fade = std::clamp(1.25f - t * 1.25f, 0.0f, 1.0f); // and fades out
        int ox = (f % columns) * frame, oy = (f / columns) * frame;
        for (int y = 0; y < frame; ++y) {
            for (int x = 0; x < frame; ++x) {
                float u = (x + 0.5f) / frame, v = (y + 0.5f) / frame;
                float centre = std::hypot(u - 0.5f, v - 0.5f) * 2;
                float r = centre / radius;
                // Shifting the noise with time makes the billows drift and change between frames
                // instead of only growing.
                float turbulence = Fbm(u + t * 0.3f, v - t * 0.4f, 4, 5, 311);
                // Clear at the frame's edge so no frame bleeds into its neighbours.
                float density = std::clamp(1.3f * (1.0f - r) + 0.5f * turbulence, 0.0f, 1.0f) *
                                Smooth(1.0f, 0.9f, centre);
                if (density <= 0) continue;
                // Heat raises the core, so the same density burns brighter early on: density 0.5
                // gives 0.65 at full heat and 0.4 at none.
                float core = std::clamp(density * 1.3f - 0.25f + 0.25f * heat, 0.0f, 1.0f);
                Color fire = Ramp({{0.6f, 0.08f, 0.0f, 1},
                                   {0.95f, 0.35f, 0.02f, 1},
                                   {1.0f, 0.62f, 0.1f, 1},
                                   {1.0f, 0.9f, 0.45f, 1}},
                                  core);
                Color smoke = Scale(Color{0.32f, 0.30f, 0.29f, 1}, 0.6f + 0.4f * density);
                // At full heat a core of 0.5 or more is pure fire; at zero heat only smoke
                // remains.
                Color c = Mix(smoke, fire, std::min(1.0f, heat * (0.6f + 0.8f * core)));
                c.a = std::clamp(density * 2.0f, 0.0f, 1.0f) * fade;
                img.Set(ox + x, oy + y, c);
            }
        }
    }
    return img;
}

Image ParticleSprite() {
    return RadialSprite(64, [](float, float, float r) {
        // Without the clamp, squaring the negative 1 - r would make the corners visible again.
        // Halfway out, alpha is 0.25.
        float a = std::pow(std::clamp(1 - r, 0.0f, 1.0f), 2.0f);
        return Color{1, 1, 1, a};
    });
}

Image ExplodeParticleSprite() {
    return RadialSprite(128, [](float u, float v, float r) {
        float n = Fbm(u, v, 4, 4, 321);
        // Ragged inside, but always clear at the sprite's edge.
        float a = std::clamp((1 - r) * 1.5f + 0.5f * n - 0.2f, 0.0f, 1.0f) * Smooth(1.0f, 0.85f, r);
        // The white centre turns orange by r = 0.71, where the core reaches zero.
        float core = std::clamp(1 - r * 1.4f, 0.0f, 1.0f);
        return Color{1, 0.85f + 0.15f * core, 0.6f + 0.4f * core, a};
    });
}

Image BoltParticleSprite() {
    return RadialSprite(64, [](float, float, float r) {
        float core = std::exp(-r * r * 40);
        // The clamp keeps the base from going negative in the corners, where a power of 2.5 would
        // give NaN. Core and halo add up to 1.7 at the centre, hence the second clamp.
        float halo = std::pow(std::clamp(1 - r, 0.0f, 1.0f), 2.5f) * 0.7f;
        return Color{0.7f + 0.3f * core, 0.85f + 0.15f * core, 1, std::clamp(core + halo, 0.0f, 1.0f)};
    });
}

} // namespace orbix::mediagen
