// 3D particles: a fire that rises and cools from yellow to red, and a fountain of sparks that
// gravity pulls back down. Escape quits.
#include <orbix/Orbix.h>

#include "ExampleLoop.h"

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360})) return 1;
    SetWindowTitle("Particles");
    SetVirtualResolution(640, 360);
    SetClearColor(10, 10, 20);
    SetCameraPosition(1, 0, 4, -32);
    SetCameraLookAt(1, 0, 2, 0, 0);

    // The fire: slow, wide puffs that grow dim and small as they age.
    const uint32_t fire = Create3DParticles(-9, -6, 0);
    Set3DParticlesImage(fire, LoadImage("sprites/particle.png"));
    Set3DParticlesDirection(fire, 0, 7, 0, 0); // up, 7 units a second
    Set3DParticlesAngle(fire, 50, 50);         // spread over 50 degrees each way round it
    Set3DParticlesVelocityRange(fire, 0.6f, 1.2f);
    Set3DParticlesStartZone(fire, -1.5f, 0, -1.5f, 1.5f, 0, 1.5f);
    Set3DParticlesSize(fire, 4);
    Set3DParticlesLife(fire, 1.6f);
    Set3DParticlesFrequency(fire, 140);
    Add3DParticlesColorKeyFrame(fire, 0, 255, 240, 140, 255);
    Add3DParticlesColorKeyFrame(fire, 0.5f, 255, 130, 30, 220);
    Add3DParticlesColorKeyFrame(fire, 1.6f, 120, 20, 10, 0);
    Add3DParticlesScaleKeyFrame(fire, 0, 1);
    Add3DParticlesScaleKeyFrame(fire, 1.6f, 0.4f);

    // The fountain: fast, narrow sparks with a force that pulls them down their whole life.
    const uint32_t fountain = Create3DParticles(9, -6, 0);
    Set3DParticlesImage(fountain, LoadImage("sprites/bolt-particle.png"));
    Set3DParticlesDirection(fountain, 0, 18, 0, 0);
    Set3DParticlesAngle(fountain, 40, 40);
    Set3DParticlesVelocityRange(fountain, 0.85f, 1.1f);
    Set3DParticlesSize(fountain, 1.4f);
    Set3DParticlesLife(fountain, 2.2f);
    Set3DParticlesFrequency(fountain, 150);
    Add3DParticlesForce(fountain, 0, 2.2f, 0, -18, 0);
    Add3DParticlesColorKeyFrame(fountain, 0, 200, 230, 255, 255);
    Add3DParticlesColorKeyFrame(fountain, 2.2f, 40, 80, 255, 0);

    // Run the first two seconds now, in frame-sized steps, so both are in full flow when the
    // window opens. After this the frame cycle moves every emitter by the frame's time.
    for (int step = 0; step < 120; ++step) {
        Update3DParticles(fire, 1 / 60.0f);
        Update3DParticles(fountain, 1 / 60.0f);
    }

    while (loop.Running())
        loop.Sync();
    CloseApplication();
    return 0;
}
