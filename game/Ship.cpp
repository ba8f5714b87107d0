#include "Ship.h"

#include "GameConstants.h"
#include "Gamepad.h"
#include "Hud.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr float kMaxSpeedOffset = 2.0f, kMinSpeedOffset = -1.0f;
constexpr float kBoostScoreInterval = 0.5f;
// Boosting pays nothing while exactly this many pieces have been built.
constexpr int kUnpaidBoostCount = 12;

// Without boost or brake the offset drifts back by 0.01 a frame, each step in double
// precision stored as a float, so it rests a little above 0 rather than at 0.
void DecaySpeedOffset(Ship& ship) {
    if (ship.speedOffset > 0)
        ship.speedOffset = static_cast<float>(static_cast<double>(ship.speedOffset) - 0.01);
    if (ship.speedOffset < 0)
        ship.speedOffset = static_cast<float>(static_cast<double>(ship.speedOffset) + 0.01);
}

} // namespace

void CreateShip(Ship& ship) {
    // The sphere is an instance of a hidden one and collides with that one's tree, built once:
    // switching its collision on and off, twice a frame for the shots that can hit it, then
    // builds nothing.
    const uint32_t shape = CreateObjectSphere(2 * kShipBodyRadius, 30, 30);
    SetObjectCollisionMode(shape, 0);
    SetObjectVisible(shape, 0);
    ship.sphere = InstanceObject(shape);
    SetObjectCollisionMode(ship.sphere, 0);
    SetObjectVisible(ship.sphere, 0);
    FixCameraToObject(1, ship.sphere);
}

void CaptureMouse(Ship& ship) {
    SetRawMouseVisible(0);
    // Relative motion where the window system offers it; else the pointer is parked at the
    // canvas centre each frame and its distance from there is the movement.
    SetRawMouseRelative(1);
    SetRawMousePosition(kCanvasCentreX, kCanvasCentreY);
    ship.lastPointerX = GetPointerX();
    ship.lastPointerY = GetPointerY();
    ship.mouseCaptured = true;
}

void ReleaseMouse() {
    SetRawMouseRelative(0);
    SetRawMouseVisible(1);
}

void TurnShip(Ship& ship) {
    const ShipControls& c = ship.controls;
    RotateObjectLocalX(ship.sphere, c.dy / 6.0f);
    RotateObjectLocalY(ship.sphere, c.dx / 6.0f);
    if (c.backOff) MoveObjectLocalZ(ship.sphere, -ship.baseSpeed);
}

// Boost and brake share one timer: ±10 points per half second held.
void BoostAndBrake(Ship& ship, Hud& hud, int segmentCount, float fps) {
    const ShipControls& c = ship.controls;
    if (c.boost) {
        if (ship.speedOffset < kMaxSpeedOffset) ship.speedOffset += 0.03;
        ship.boostTimer += 1 / fps;
        if (ship.boostTimer >= kBoostScoreInterval && segmentCount != kUnpaidBoostCount) {
            AddScore(hud, 10);
            ship.boostTimer = 0;
        }
    }
    if (c.brake) {
        if (ship.speedOffset > kMinSpeedOffset) ship.speedOffset -= 0.03;
        ship.boostTimer += 1 / fps;
        if (ship.boostTimer >= kBoostScoreInterval) {
            AddScore(hud, -10);
            ship.boostTimer = 0;
        }
    }
}

uint32_t MoveShip(Ship& ship) {
    const uint32_t sphere = ship.sphere;
    const float roll = GetObjectWorldAngleZ(sphere);
    if (roll > 1) RotateObjectLocalZ(sphere, -1);
    if (roll < -1) RotateObjectLocalZ(sphere, 1);

    const float ox = GetObjectX(sphere), oy = GetObjectY(sphere), oz = GetObjectZ(sphere);
    if (!ship.controls.boost && !ship.controls.brake) DecaySpeedOffset(ship);
    MoveObjectLocalZ(sphere, ship.baseSpeed + ship.speedOffset);
    return ObjectSphereSlide(0, ox, oy, oz, GetObjectX(sphere), GetObjectY(sphere), GetObjectZ(sphere),
                             kShipSlideRadius);
}

void SlideShip(const Ship& ship) {
    SetObjectPosition(ship.sphere, GetObjectRayCastSlideX(0), GetObjectRayCastSlideY(0),
                      GetObjectRayCastSlideZ(0));
}

void Damage(Ship& ship, Hud& hud, float amount) {
    // The heaviest hits (the boss's burst) shake the controller hardest.
    RumbleGamepad(amount / 20.0f);
    if (ship.shield > 0.0f) {
        // The shield absorbs the whole hit; any excess is lost.
        ship.shield -= amount;
        if (ship.shield <= 0.0f) {
            ship.shield = 0.0f;
            PlayGameSound("sounds/shield-down-sound.wav");
            ShowBanner(hud, "SHIELD DEPLETED", {255, 0, 0});
            SlideShieldBarsOut(hud);
        }
        return;
    }
    ship.health -= amount;
}

} // namespace zindral
