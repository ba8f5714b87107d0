// The tube flight drawn by plain OpenGL 2.1 in a window of its own with a depth buffer: the
// yardstick bench_scene3d runs as a separate process.
//
//   raw_tube_flight TUBES WARM_UP FRAMES [PIXELS_FILE]
#include <cstdlib>

#include "RawTubeLoop.h"
#include "TubeScene.h"
#include "common/RawWindow.h"

int main(int argc, char** argv) {
    using namespace orbix::bench;
    if (argc < 4) return 2;
    const int tubes = std::atoi(argv[1]), warmUp = std::atoi(argv[2]), frames = std::atoi(argv[3]);
    RawWindow window(kWidth, kHeight, 24);
    if (!window.Ready() || tubes < 1 || frames < 1) return 1;
    RawTubeLoop raw(MakeTube(), tubes);
    if (!raw.Ready()) return 1;
    window.Run(
        warmUp, frames, [&](int frame) { raw.DrawFrame(frame); }, argc > 4 ? argv[4] : "");
    return 0;
}
