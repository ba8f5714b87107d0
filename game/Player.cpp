/*
 * Flies the ship, a sphere that carries the camera. SteerAndFire stores the frame's controls in
 * one shared slot, turns the sphere and handles fire, boost and brake. MovePlayer has to come
 * after it, since it reads that slot to decide whether the speed offset decays; it then moves the
 * ship forward and tests the path. The object met is passed to HandleContact, which compares its
 * id with the boss and with what each tunnel segment holds.
 */
#include "Player.h"

#include "Autopilot.h"
#include "Boss.h"
#include "GameConstants.h"
#include "GameState.h"
#include "Hazards.h"
#include "Hud.h"
#include "SoundBank.h"
#include "TunnelContents.h"
#include "Weapons.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr int kKeyB = 66, kKeyC = 67, kKeyD = 68, kKeyS = 83, kKeyW = 87, kSpace = 32;

// This frame's steering and keys, from the player or the autopilot.
ShipControls& Controls() {
    static ShipControls controls;
    return controls;
}

ShipControls ReadPlayerControls(GameState& g) {
    ShipControls c;
    if (GetRawMouseRelative()) {
        c.dx = GetRawMouseMoveX();
        c.dy = GetRawMouseMoveY();
    } else {
        c.dx = GetPointerX() - g.lastPointerX;
        c.dy = GetPointerY() - g.lastPointerY;
        SetRawMousePosition(kCanvasCentreX, kCanvasCentreY);
        // Read back after parking the pointer, so that the jump to the centre is not taken for
        // steering in the next frame.
        g.lastPointerX = GetPointerX();
        g.lastPointerY = GetPointerY();
    }
    c.fire = GetRawKeyState(kSpace) || GetPointerState();
    c.boost = GetRawKeyState(kKeyW);
    c.brake = GetRawKeyState(kKeyS);
    c.backOff = GetRawKeyState(kKeyB);
    return c;
}

void ScrapeWall() {
    const uint32_t scrape = GameSoundId("sounds/hit-pipe-sound.wav");
    // Starts the sound only when none is playing, so a long scrape does not pile up copies. The
    // damage below is passed on at every contact: 50 frames along a wall make 10.
    if (scrape && GetSoundInstances(scrape) == 0) PlaySound(scrape);
    SlideShip();
    Damage(0.2f);
}

void CollectCoins(TunnelSegment& segment, uint32_t hit) {
    for (size_t i = 0; i < segment.coins.size(); ++i) {
        if (segment.coins[i] != hit) continue;
        DeleteObject(hit);
        segment.coins.erase(segment.coins.begin() + static_cast<long>(i));
        PlayGameSound("sounds/coin-pickup-sound.wav");
        AddScore(25);
        // Leaves at once, since erasing has shifted the later coins and the index no longer fits.
        return;
    }
}

void HandleContact(uint32_t hit) {
    // Without this, a segment handle holding 0 would match "nothing hit".
    if (hit == 0) return;
    if (BossExists()) HandleBossContact(hit);
    for (TunnelSegment& segment : Game().segments) {
        if (hit == segment.pipe) ScrapeWall();
        if (hit == segment.exitBlocker) SlideShip();
        HandleHazardContact(segment, hit);
        CollectCoins(segment, hit);
        if (segment.gem && hit == segment.gem) {
            RemoveGem(segment);
            PlayGameSound("sounds/gem-pickup-sound.wav");
            AddScore(75);
        }
    }
}

// Boost and brake share one timer: ±10 points per half second held.
void BoostAndBrake(GameState& g, const ShipControls& c) {
    // The limit is tested before the step, so the offset can pass it by up to 0.03. The timer is
    // not cleared on release, so short presses add up. While segmentCount is 12 boosting earns
    // nothing, though braking still costs points.
    if (c.boost) {
        if (g.speedOffset < g.maxSpeedOffset) g.speedOffset += 0.03;
        g.boostTimer += 1 / ScreenFPS();
        if (g.boostTimer >= g.boostScoreInterval && g.segmentCount != 12) {
            AddScore(10);
            g.boostTimer = 0;
        }
    }
    if (c.brake) {
        if (g.speedOffset > g.minSpeedOffset) g.speedOffset -= 0.03;
        g.boostTimer += 1 / ScreenFPS();
        if (g.boostTimer >= g.boostScoreInterval) {
            AddScore(-10);
            g.boostTimer = 0;
        }
    }
}

// Without boost or brake the offset drifts back by 0.01 a frame, each step in double
// precision stored as a float, so it rests a little above 0 rather than at 0.
void DecaySpeedOffset(GameState& g) {
    // Both tests run in turn, so 0.005 drops to -0.005 and is lifted back to 0.005 in the same
    // call.
    if (g.speedOffset > 0) g.speedOffset = static_cast<float>(static_cast<double>(g.speedOffset) - 0.01);
    if (g.speedOffset < 0) g.speedOffset = static_cast<float>(static_cast<double>(g.speedOffset) + 0.01);
}

} // namespace

void CreatePlayer() {
    GameState& g = Game();
    // The engine takes a diameter, hence twice the radius.
    g.playerSphere = CreateObjectSphere(2 * kShipBodyRadius, 30, 30);
    // Collision stays off so that the slide test in MovePlayer does not meet the ship itself.
    SetObjectCollisionMode(g.playerSphere, 0);
    SetObjectVisible(g.playerSphere, 0);
    FixCameraToObject(1, g.playerSphere);
}

void CaptureMouse() {
    GameState& g = Game();
    SetRawMouseVisible(0);
    // Relative motion where the window system offers it; else the pointer is parked at the
    // canvas centre each frame and its distance from there is the movement.
    SetRawMouseRelative(1);
    SetRawMousePosition(kCanvasCentreX, kCanvasCentreY);
    // Sets the starting point for the first frame's movement, which would otherwise be measured
    // from a stale position.
    g.lastPointerX = GetPointerX();
    g.lastPointerY = GetPointerY();
    g.mouseCaptured = true;
}

void ReleaseMouse() {
    SetRawMouseRelative(0);
    SetRawMouseVisible(1);
}

void SteerAndFire() {
    GameState& g = Game();
    ShipControls& c = Controls();
    c = g.autopilot ? AutopilotControls() : ReadPlayerControls(g);
    // A mouse movement of 12 turns the ship by 2.
    RotateObjectLocalX(g.playerSphere, (g.invertMouse ? -c.dy : c.dy) / 6.0f);
    RotateObjectLocalY(g.playerSphere, c.dx / 6.0f);
    if (GetRawKeyPressed(kKeyD)) ZeroBossHealth();
    // Comes after the turns above, so a change of inversion shows from the next frame.
    if (GetRawKeyPressed(kKeyC)) g.invertMouse = !g.invertMouse;
    // Cancels the base speed that MovePlayer adds later in the frame, leaving only the speed
    // offset as net motion.
    if (c.backOff) MoveObjectLocalZ(g.playerSphere, -g.baseSpeed);
    if (c.fire) Fire();
    BoostAndBrake(g, c);
}

void MovePlayer() {
    GameState& g = Game();
    const uint32_t ship = g.playerSphere;
    // Pitch and yaw about the ship's own axes build up roll. It is taken out by 1 a frame, and
    // anything within 1 of level is left alone, as a full step could overshoot and swing to and
    // fro.
    const float roll = GetObjectWorldAngleZ(ship);
    if (roll > 1) RotateObjectLocalZ(ship, -1);
    if (roll < -1) RotateObjectLocalZ(ship, 1);

    const float ox = GetObjectX(ship), oy = GetObjectY(ship), oz = GetObjectZ(ship);
    if (!Controls().boost && !Controls().brake) DecaySpeedOffset(g);
    MoveObjectLocalZ(ship, g.baseSpeed + g.speedOffset);
    // The ship already stands at the end of its step here. It is put back only where a handler
    // calls SlideShip, so coins and gems do not stop it.
    const uint32_t hit = ObjectSphereSlide(0, ox, oy, oz, GetObjectX(ship), GetObjectY(ship),
                                           GetObjectZ(ship), kShipSlideRadius);
    HandleContact(hit);
    ClearFinishedExplosions();
}

void SlideShip() {
    // Reads the results of the latest slide test, so no other cast may come between that test and
    // this call.
    SetObjectPosition(Game().playerSphere, GetObjectRayCastSlideX(0), GetObjectRayCastSlideY(0),
                      GetObjectRayCastSlideZ(0));
}

} // namespace zindral
