// A lit, fogged, textured box turning and a ball hanging beside it, both casting their shadows on
// the floor, with a point light circling the box. Escape quits.
#include <cmath>

#include <orbix/Orbix.h>

#include "ExampleLoop.h"

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360})) return 1;
    SetWindowTitle("Spinning box");
    SetVirtualResolution(640, 360); // also gives the 3D view the window's shape
    SetClearColor(40, 50, 70);

    const uint32_t box = CreateObjectBox(10, 10, 10);
    SetObjectImage(box, LoadImage("textures/stone-cladding-texture.jpg"), 0);
    SetObjectCastShadow(box, 1); // objects receive shadows unless told not to; casting is asked for
    const uint32_t ball = CreateObjectSphere(7, 24, 32);
    SetObjectPosition(ball, 13, 2, -12);
    SetObjectColor(ball, 200, 205, 230, 255);
    SetObjectCastShadow(ball, 1);
    const uint32_t floor = CreateObjectPlane(200, 200);
    SetObjectRotation(floor, 90, 0, 0);
    SetObjectPosition(floor, 0, -9, 0);
    SetObjectColor(floor, 150, 170, 140, 255);
    SetCameraPosition(1, 0, 14, -28);
    SetCameraLookAt(1, 3, -3, 0, 0);
    SetSunDirection(-0.4f, -0.8f, 0.5f);
    SetAmbientColor(60, 60, 70);
    const uint32_t lamp = 1;
    CreatePointLight(lamp, 0, 0, 0, 30, 255, 160, 60);
    SetFogMode(1);
    SetFogColor(40, 50, 70);
    SetFogRange(30, 90);
    SetShadowMappingMode(3); // cascades: sharp near the camera, cheap far away
    SetShadowSmoothing(1);

    float time = 0;
    while (loop.Running()) {
        const float dt = GetFrameTime();
        time += dt;
        RotateObjectLocalY(box, 45.0f * dt);
        RotateObjectLocalX(box, 20.0f * dt);
        SetPointLightPosition(lamp, 12 * std::cos(time), 4, 12 * std::sin(time));
        loop.Sync();
    }
    CloseApplication();
    return 0;
}
