/*
 * Paints three metal and electronic surfaces: rusty iron, riveted plates and a circuit board. They
 * share one method: colour and height are written into the cells of a SurfaceGrid, and Bake then
 * returns the image. On the circuit board the order matters, as traces, pads and chips overwrite
 * what was drawn before. All its random choices come from one generator, so an extra draw changes
 * everything after it.
 */
#include "TunnelTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "SurfaceGrid.h"

namespace orbix::mediagen {

Image IronTexture() {
    SurfaceGrid g(kTunnelTextureSize);
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float n = Fbm(u, v, 6, 6, 21);
        float rust = Smooth(0.05f, 0.35f, Fbm(u, v, 3, 5, 22));
        CellSample pit = Cellular(u, v, 40, 23);
        // Pitting is 1 where f1 is 0 and fades to nothing at 0.18, so an f1 of 0.09 gives 0.5. The
        // same value darkens the colour and lowers the height, which keeps dark spots and hollows
        // together.
        float pitting = pit.f1 < 0.18f ? 1 - pit.f1 / 0.18f : 0;
        Color iron = Scale({0.32f, 0.32f, 0.34f, 1}, 0.8f + 0.3f * n);
        Color rusty = Scale({0.45f, 0.22f, 0.10f, 1}, 0.8f + 0.4f * n);
        c.albedo = Scale(Mix(iron, rusty, rust), 1 - 0.4f * pitting);
        c.height = 0.3f * n - 0.5f * pitting + 0.2f * rust;
    });
    return g.Bake(8);
}

Image MetalPlateTexture() {
    SurfaceGrid g(kTunnelTextureSize);
    const int plates = 2;
    const int platePx = kTunnelTextureSize / plates;
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        // Here px and py are pixel positions within one plate, and edge is the distance to its
        // nearest border.
        float px = Fract(u * plates) * platePx, py = Fract(v * plates) * platePx;
        float edge = std::min(std::min(px, platePx - px), std::min(py, platePx - py));
        // The noise changes 64 times faster along v than along u, which draws it out into brush
        // strokes along u.
        float brushed =
            PeriodicNoise(u * 4, v * 256, 4, 91) * 0.5f + PeriodicNoise(u * 8, v * 512, 8, 92) * 0.5f;
        // The four plates get the numbers 0, 1, 7 and 8, so each looks up its own tint.
        int plate = static_cast<int>(u * plates) + 7 * static_cast<int>(v * plates);
        float tint = 0.9f + 0.15f * Hash01(plate, 0, 93);
        c.albedo = Scale(Color{0.55f, 0.57f, 0.60f, 1}, tint * (0.9f + 0.1f * brushed));
        c.height = Smooth(0, 4, edge) * 0.5f;
        // Rivets every 32 pixels along each plate's border.
        float rx = std::fmod(px, 32.0f) - 16, ry = std::fmod(py, 32.0f) - 16;
        float nearEdgeX = std::min(px, platePx - px), nearEdgeY = std::min(py, platePx - py);
        // Rivet centres sit 10 pixels in from the border, at 16, 48, 80 and so on along it. One
        // distance serves the two borders that run along u, the other the two along v.
        float rivetX = std::hypot(rx, nearEdgeY - 10), rivetY = std::hypot(nearEdgeX - 10, ry);
        float rivet = std::min(rivetX, rivetY);
        if (rivet < 5) {
            // A dome of radius 5: it adds 0.8 at the centre, 0.64 at 3 pixels out and nothing at
            // the rim. The test above keeps the root's argument positive.
            c.height += std::sqrt(25 - rivet * rivet) / 5 * 0.8f;
            c.albedo = Scale(Color{0.65f, 0.66f, 0.68f, 1}, tint);
        }
        if (edge < 1.5f) c.albedo = {0.15f, 0.15f, 0.16f, 1};
    });
    return g.Bake(8);
}

Image ElectronicTexture() {
    SurfaceGrid g(kTunnelTextureSize);
    const Color board{0.05f, 0.30f, 0.12f, 1};
    const Color copper{0.85f, 0.65f, 0.25f, 1};
    g.Fill([&](float u, float v, SurfaceGrid::Cell& c) {
        float n = Fbm(u, v, 16, 3, 31);
        c.albedo = Scale(board, 0.9f + 0.15f * n);
        c.height = 0;
    });
    // Traces on a 32-pixel routing grid: runs that turn once, with a pad at each end.
    Rng rng(32);
    // Start points and run lengths are multiples of this, so traces line up with one another.
    const int pitch = 16;
    for (int t = 0; t < 140; ++t) {
        int x = rng.Int(0, kTunnelTextureSize / pitch - 1) * pitch,
            y = rng.Int(0, kTunnelTextureSize / pitch - 1) * pitch;
        int lenA = rng.Int(2, 10) * pitch, lenB = rng.Int(1, 6) * pitch;
        bool horizontalFirst = rng.Next() & 1;
        int w = 3;
        auto trace = [&](int x0, int y0, int ww, int hh) {
            g.ForRect(x0, y0, ww, hh, [&](float, float, SurfaceGrid::Cell& c) {
                c.albedo = copper;
                c.height = 0.5f;
            });
        };
        auto pad = [&](int cx, int cy) {
            g.ForRect(cx - 5, cy - 5, 11, 11, [&](float lx, float ly, SurfaceGrid::Cell& c) {
                // The local coordinates run from 0 to 1 across the square, so 0.5 is the pad's rim
                // and 0.18 the edge of its drilled hole.
                float r = std::hypot(lx - 0.5f, ly - 0.5f);
                if (r > 0.5f) return;
                c.albedo = r < 0.18f ? Color{0.05f, 0.05f, 0.05f, 1} : Color{0.9f, 0.85f, 0.7f, 1};
                c.height = r < 0.18f ? -0.5f : 0.7f;
            });
        };
        if (horizontalFirst) {
            // The first run is longer by w so that it fills the corner. With lenA = 32 it covers x
            // to x + 34, and the second run takes columns x + 32 to x + 34. Starting at y - 1
            // centres the 3-pixel trace on y.
            trace(x, y - 1, lenA + w, w);
            trace(x + lenA, y - 1, w, lenB + w);
            pad(x, y);
            pad(x + lenA + 1, y + lenB);
        } else {
            trace(x - 1, y, w, lenA + w);
            trace(x - 1, y + lenA, lenB + w, w);
            pad(x, y);
            pad(x + lenB, y + lenA + 1);
        }
    }
    // Chips with pins and a status light.
    for (int i = 0; i < 7; ++i) {
        int w = rng.Int(3, 6) * pitch, h = rng.Int(2, 4) * pitch;
        int x = rng.Int(0, kTunnelTextureSize - 1), y = rng.Int(0, kTunnelTextureSize - 1);
        // The rectangle is 4 pixels wider than the body on both sides, to hold the pins. These
        // take 4 rows out of every 8, and the gaps keep whatever was drawn there.
        g.ForRect(x - 4, y, w + 8, h, [&](float lx, float ly, SurfaceGrid::Cell& c) {
            int pin = static_cast<int>(ly * h) % 8;
            bool body = lx * (w + 8) >= 4 && lx * (w + 8) < w + 4;
            if (body) {
                float px = lx * (w + 8) - 4, py = ly * h;
                bool led = std::hypot(px - 10, py - 10) < 4;
                c.albedo = led ? Color{1.0f, 0.2f, 0.1f, 1} : Color{0.08f, 0.08f, 0.09f, 1};
                // Written for the whole body, so a chip laid over an earlier chip's light puts it
                // out.
                c.glow = led ? 1.0f : 0.0f;
                c.height = 1.0f;
            } else if (pin < 4) {
                c.albedo = {0.8f, 0.8f, 0.82f, 1};
                c.height = 0.6f;
            }
        });
    }
    return g.Bake(10);
}

} // namespace orbix::mediagen
