#include "TunnelTextures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Noise.h"
#include "SurfaceGrid.h"

namespace orbix::mediagen {

Image WithWindows(const Image& surface) {
    Image out = surface;
    const int w = out.width, h = out.height;
    // Two openings, well inside the tile so the wrap seam stays solid wall.
    const int windows[2][4] = {{w / 8, h / 8, w * 3 / 8, h * 3 / 8},
                               {w * 5 / 8, h * 5 / 8, w * 7 / 8, h * 7 / 8}};
    const int frame = w / 40;
    for (const auto& r : windows) {
        for (int y = r[1] - frame; y < r[3] + frame; ++y) {
            for (int x = r[0] - frame; x < r[2] + frame; ++x) {
                bool inside = x >= r[0] && x < r[2] && y >= r[1] && y < r[3];
                if (inside) {
                    uint8_t* p = out.At(x, y);
                    p[0] = p[1] = p[2] = p[3] = 0;
                } else {
                    // A metal frame, lit on its upper-left half.
                    bool lit = (x < r[0]) || (y < r[1]);
                    out.Set(x, y, lit ? Color{0.55f, 0.56f, 0.58f, 1} : Color{0.22f, 0.22f, 0.24f, 1});
                }
            }
        }
    }
    return out;
}

} // namespace orbix::mediagen
