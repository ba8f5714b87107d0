// Ray casts and a sliding sphere. A ball chases a point that circles outside a walled yard: the
// sphere slide stops it at the walls and lets it glide along them and round the pillar, and
// twelve rays from the ball mark where they meet the walls. Escape quits.
#include <cmath>

#include <orbix/Orbix.h>

#include "ExampleLoop.h"

namespace {

constexpr float kBallRadius = 1.5f; // taller than the walls, so it shows over them
constexpr float kBallSpeed = 12;    // units a second
constexpr int kRays = 12;

// A grey block standing on the floor. New objects take part in casts (collision is on).
void AddWall(float x, float z, float width, float depth) {
    const uint32_t wall = orbix::CreateObjectBox(width, 2, depth);
    orbix::SetObjectPosition(wall, x, 1, z);
    orbix::SetObjectColor(wall, 150, 150, 165, 255);
}

// A small unlit object that only shows a place: casts pass through it.
uint32_t CreateMarker(int r, int g, int b) {
    const uint32_t marker = orbix::CreateObjectBox(0.6f, 0.6f, 0.6f);
    orbix::SetObjectColor(marker, r, g, b, 255);
    orbix::SetObjectLightMode(marker, 0);
    orbix::SetObjectCollisionMode(marker, 0);
    return marker;
}

} // namespace

int main(int argc, char** argv) {
    using namespace orbix;
    example::ExampleLoop loop(argc, argv);
    if (!loop.Ok() || !OpenApplication({.width = 640, .height = 360})) return 1;
    SetWindowTitle("Ray casts and sphere slides");
    SetVirtualResolution(640, 360); // also gives the 3D view the window's shape
    SetClearColor(30, 30, 40);
    SetCameraPosition(1, 0, 36, -20);
    SetCameraLookAt(1, 0, 0, -1, 0);
    SetSunDirection(-0.3f, -1, 0.4f);
    SetAmbientColor(90, 90, 100);

    const uint32_t floor = CreateObjectPlane(28, 28);
    SetObjectRotation(floor, 90, 0, 0);
    SetObjectColor(floor, 70, 90, 70, 255);
    SetObjectCollisionMode(floor, 0); // the ball rolls on it; only the walls stop it
    AddWall(0, 13, 28, 2);
    AddWall(0, -13, 28, 2);
    AddWall(13, 0, 2, 24);
    AddWall(-13, 0, 2, 24);
    AddWall(0, 0, 6, 6);

    const uint32_t ball = CreateObjectSphere(2 * kBallRadius, 16, 24);
    SetObjectColor(ball, 230, 40, 40, 255);
    SetObjectCollisionMode(ball, 0); // the casts start inside it and must not meet it
    float x = -4.5f, z = -3;         // against the pillar's side: it slides from the first frame
    const float y = kBallRadius;
    const uint32_t goal = CreateMarker(60, 255, 60);
    uint32_t rayEnds[kRays];
    for (uint32_t& end : rayEnds)
        end = CreateMarker(255, 220, 0);

    float goalAngle = 0.8f; // radians
    while (loop.Running()) {
        const float dt = GetFrameTime();
        goalAngle += 0.6f * dt;
        const float goalX = 18 * std::cos(goalAngle), goalZ = 18 * std::sin(goalAngle);
        SetObjectPosition(goal, goalX, y, goalZ);

        // Head for the goal. Where the way is blocked, the slide gives the place the ball
        // comes to rest after gliding along what it met.
        const float dx = goalX - x, dz = goalZ - z, distance = std::hypot(dx, dz);
        float toX = x + dx / distance * kBallSpeed * dt, toZ = z + dz / distance * kBallSpeed * dt;
        if (ObjectSphereSlide(0, x, y, z, toX, y, toZ, kBallRadius)) {
            toX = GetObjectRayCastSlideX(0);
            toZ = GetObjectRayCastSlideZ(0);
        }
        x = toX, z = toZ;
        SetObjectPosition(ball, x, y, z);

        // Object 0 casts against every object with collision on; slot 0 is the nearest hit.
        for (int i = 0; i < kRays; ++i) {
            const float angle = i * 6.2831853f / kRays;
            if (ObjectRayCast(0, x, y, z, x + 40 * std::cos(angle), y, z + 40 * std::sin(angle)))
                SetObjectPosition(rayEnds[i], GetObjectRayCastX(0), y, GetObjectRayCastZ(0));
        }
        loop.Sync();
    }
    CloseApplication();
    return 0;
}
