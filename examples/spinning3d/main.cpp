// A lit, fogged, textured box turning in front of the camera, with a point light circling it.
// Escape quits; `--frames N` quits by itself after N frames (the tests use it).
#include <cmath>
#include <cstdlib>
#include <cstring>

#include <orbix/Orbix.h>

int main(int argc, char** argv) {
    using namespace orbix;
    const int frameLimit = argc == 3 && std::strcmp(argv[1], "--frames") == 0 ? std::atoi(argv[2]) : -1;

    if (!OpenApplication({.width = 1280, .height = 720})) return 1;
    SetWindowTitle("Spinning box");
    SetClearColor(40, 50, 70);

    const uint32_t box = CreateObjectBox(10, 10, 10);
    SetObjectImage(box, LoadImage("textures/stone-cladding-texture.jpg"), 0);
    SetCameraPosition(1, 0, 8, -25);
    SetCameraLookAt(1, 0, 0, 0, 0);
    SetSunDirection(-0.4f, -0.8f, 0.5f);
    SetAmbientColor(60, 60, 70);
    const uint32_t lamp = 1;
    CreatePointLight(lamp, 0, 0, 0, 30, 255, 160, 60);
    SetFogMode(1);
    SetFogColor(40, 50, 70);
    SetFogRange(20, 60);

    float time = 0;
    for (int frame = 0; frame != frameLimit && PumpMessages(); ++frame) {
        if (GetRawKeyPressed(27)) break;
        const float dt = GetFrameTime();
        time += dt;
        RotateObjectLocalY(box, 45.0f * dt);
        RotateObjectLocalX(box, 20.0f * dt);
        SetPointLightPosition(lamp, 12 * std::cos(time), 4, 12 * std::sin(time));
        Sync();
    }
    CloseApplication();
    return 0;
}
