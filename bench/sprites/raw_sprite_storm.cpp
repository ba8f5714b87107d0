// The sprite storm drawn by plain OpenGL 2.1 in a plain window of its own (no depth buffer, as
// 2D programs open theirs): the yardstick bench_sprite_storm runs as a separate process.
//
//   raw_sprite_storm SPRITES WARM_UP FRAMES [PIXELS_FILE]
#include <cstdlib>
#include <string>

#include "RawQuadStorm.h"
#include "StormScene.h"
#include "common/RawWindow.h"

int main(int argc, char** argv) {
    using namespace orbix::bench;
    if (argc < 4) return 2;
    const int sprites = std::atoi(argv[1]), warmUp = std::atoi(argv[2]), frames = std::atoi(argv[3]);
    RawWindow window(kStormWidth, kStormHeight, 0);
    if (!window.Ready() || sprites < 1 || frames < 1) return 1;
    RawQuadStorm storm;
    if (!storm.Ready()) return 1;
    StormScene scene(sprites);
    window.Run(
        warmUp, frames,
        [&](int) {
            scene.Step();
            storm.DrawFrame(scene);
        },
        argc > 4 ? argv[4] : "");
    return 0;
}
