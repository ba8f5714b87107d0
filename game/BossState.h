#pragma once
// The boss round's one record (engine handles, 0 = none).
#include <cstdint>

#include "PieceLayout.h"

namespace zindral {

struct BossState {
    float health = 1000.0f;
    uint32_t healthBar = 0;
    uint32_t boss = 0;
    uint32_t shieldSphere = 0;
    bool shieldUp = true;
    float shieldTimer = 0.0f;
    uint32_t exitBlocker = 0;
    uint32_t probe = 0, anchor = 0, aim = 0;
    Point3 savedPosition, savedAngles;
    Point3 position;
    float forwardSpeed = 5.0f;
    int probeDistance = 0;
    uint32_t turnTween = 0;
    uint32_t exhaustLeft = 0, exhaustRight = 0;
    uint32_t carrier = 0;
    bool carrierBurst = false;
    uint32_t deathEmitter = 0, carrierTrail = 0, carrierBurstEmitter = 0;
    float carrierFrames = 0.0f;
    bool carrierActive = false;
    // The round's pick-up is the disruptor template itself, moved into play when a carrier is
    // shot down and parked again when the ship picks it up.
    uint32_t disruptorModel = 0;
    // The disruptor is out, lying in the room or loaded, until it is fired.
    bool dropActive = false;
    bool announced = false;
    int phase = 0;
};

} // namespace zindral
