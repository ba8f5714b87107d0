#include "BossFlight.h"

#include <cmath>
#include <cstdlib>

#include "ObjectPosition.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr float kProbeRadius = 10.0f;
constexpr int kProbeSteps = 3002;
constexpr int kProbeBackOff = 250;
constexpr int kShortestTrip = 300, kLongestTrip = 3000;
constexpr float kArrivedWithin = 40.0f;

// The start angle moved by a whole turn when that makes the way to the end shorter.
float ShortWay(float from, float to) {
    if (from - to > 180) return from - 360;
    if (from - to < -180) return from + 360;
    return from;
}

void AimAt(const BossState& b, Point3 target) {
    SetObjectPosition(b.aim, b.position.x, b.position.y, b.position.z);
    SetObjectLookAt(b.aim, target.x, target.y, target.z, 0);
}

void TurnTowardsProbe(BossState& b) {
    AimAt(b, PositionOf(b.probe));
    SetTurnTowardsAim(b, 5);
    PlayTweenObject(b.turnTween, b.boss, 0);
}

// Sends the probe from the boss along a random heading and measures the free space ahead: a
// sphere of radius 10 swept from the boss meets the first obstacle, and the probe stops 250
// units short of it (or 3,002 units out when nothing is met).
void Probe(BossState& b, int r1, int r2) {
    b.savedPosition = PositionOf(b.boss);
    const Point3 from = b.savedPosition;
    SetObjectPosition(b.probe, from.x, from.y, from.z);
    SetObjectRotation(b.probe, static_cast<float>(r1), static_cast<float>(r2), 0);
    MoveObjectLocalZ(b.probe, static_cast<float>(kProbeSteps));
    const Point3 far = PositionOf(b.probe);
    // One sweep over the whole reach finds the contact the unit steps would: the first step
    // whose sweep meets it is the contact distance rounded up.
    int steps = kProbeSteps;
    // The boss itself is no obstacle: its own parts (head, wings) would stop every probe.
    SetObjectCollisionMode(b.boss, 0);
    const uint32_t contact = ObjectSphereCast(0, from.x, from.y, from.z, far.x, far.y, far.z, kProbeRadius);
    SetObjectCollisionMode(b.boss, 1);
    if (contact) {
        steps = std::max(1, static_cast<int>(std::ceil(GetObjectRayCastDistance(0))));
        SetObjectPosition(b.probe, from.x, from.y, from.z);
        MoveObjectLocalZ(b.probe, static_cast<float>(steps - kProbeBackOff));
    }
    b.probeDistance = steps - kProbeBackOff;
    if (b.probeDistance > kShortestTrip && b.probeDistance < kLongestTrip) {
        TurnTowardsProbe(b);
        b.phase = 1;
    }
}

bool NearProbeOnSomeAxis(const BossState& b) {
    const Point3 boss = PositionOf(b.boss), probe = PositionOf(b.probe);
    return std::abs(boss.x - probe.x) < kArrivedWithin || std::abs(boss.y - probe.y) < kArrivedWithin ||
           std::abs(boss.z - probe.z) < kArrivedWithin;
}

void Travel(BossState& b) {
    if (!GetTweenObjectPlaying(b.turnTween, b.boss)) TurnTowardsProbe(b);
    if (!NearProbeOnSomeAxis(b)) return;
    const bool odd = std::rand() % 2 == 1;
    if (odd && !b.carrierActive && !b.dropActive && b.shieldUp && b.announced) {
        b.savedPosition = PositionOf(b.boss);
        b.savedAngles = {GetObjectAngleX(b.boss), GetObjectAngleY(b.boss), GetObjectAngleZ(b.boss)};
        b.phase = 2;
    } else {
        b.phase = 0;
    }
}

void TurnToPlayer(BossState& b, uint32_t ship) {
    if (!GetTweenObjectPlaying(b.turnTween, b.boss)) {
        AimAt(b, PositionOf(ship));
        SetTurnTowardsAim(b, 2);
        PlayTweenObject(b.turnTween, b.boss, 0);
        b.phase = 3;
    }
    b.position = PositionOf(b.boss);
    PlaceExhausts(b);
}

void LaunchCarrier(BossState& b, const Effects& effects, uint32_t ship) {
    const Point3 player = PositionOf(ship);
    b.carrierActive = true;
    b.carrier = CloneObject(b.disruptorModel);
    SetObjectPosition(b.carrier, b.position.x, b.position.y, b.position.z);
    SetObjectLookAt(b.carrier, player.x, player.y, player.z, 0);
    MoveObjectLocalZ(b.carrier, 50);
    b.carrierTrail = CreateEmitter(CarrierTrailPreset(effects), PositionOf(b.carrier));
    PlayGameSound("sounds/boss-shoot-sound.wav", 70);
    b.phase = 0;
}

} // namespace

void SetTurnTowardsAim(BossState& b, int mode) {
    const float bx = GetObjectAngleX(b.aim), by = GetObjectAngleY(b.aim), bz = GetObjectAngleZ(b.aim);
    SetTweenObjectAngleX(b.turnTween, ShortWay(GetObjectAngleX(b.boss), bx), bx, mode);
    SetTweenObjectAngleY(b.turnTween, ShortWay(GetObjectAngleY(b.boss), by), by, mode);
    SetTweenObjectAngleZ(b.turnTween, ShortWay(GetObjectAngleZ(b.boss), bz), bz, mode);
}

void PlaceExhausts(BossState& b) {
    SetObjectPosition(b.anchor, b.position.x, b.position.y, b.position.z);
    SetObjectRotationQuat(b.anchor, GetObjectQuatW(b.boss), GetObjectQuatX(b.boss), GetObjectQuatY(b.boss),
                          GetObjectQuatZ(b.boss));
    MoveObjectLocalZ(b.anchor, -50);
    MoveObjectLocalX(b.anchor, -25);
    const Point3 left = PositionOf(b.anchor);
    MoveObjectLocalX(b.anchor, 50);
    const Point3 right = PositionOf(b.anchor);
    Set3DParticlesPosition(b.exhaustLeft, left.x, left.y, left.z);
    Set3DParticlesPosition(b.exhaustRight, right.x, right.y, right.z);
    // Right after a manoeuvre begins the boss is still where it began: no direction to take.
    const Point3 away = b.savedPosition - b.position;
    const float length = std::sqrt(Dot(away, away));
    if (length < 0.001f) return;
    const Point3 d = away * (1 / length);
    Set3DParticlesDirection(b.exhaustLeft, d.x, d.y, d.z, 0);
    Set3DParticlesDirection(b.exhaustRight, d.x, d.y, d.z, 0);
}

void RunBossPhase(BossState& b, const Effects& effects, uint32_t ship, int r1, int r2) {
    const bool turning = GetTweenObjectPlaying(b.turnTween, b.boss);
    switch (b.phase) {
    case 0:
        if (!turning) Probe(b, r1, r2);
        break;
    case 1:
        Travel(b);
        break;
    case 2:
        TurnToPlayer(b, ship);
        break;
    default:
        if (!turning) LaunchCarrier(b, effects, ship);
        break;
    }
}

} // namespace zindral
