#pragma once
// The boss round: the shielded boss in its sealed room, its carrier bomb, the disruptor that
// knocks the shield down, and its death, which opens the tunnel again.
#include <cstdint>

#include "BossState.h"
#include "Effects.h"
#include "Hud.h"
#include "Ship.h"
#include "Templates.h"
#include "Tunnel.h"

namespace zindral {

// In the boss room just added: `cursor` is its far end, `direction` its heading; the shield
// wears `shieldTexture`.
void SpawnBoss(BossState& b, const Templates& templates, uint32_t shieldTexture, const Effects& effects,
               Point3 cursor, int direction);
// True while a boss object is in play.
bool BossExists(const BossState& b);
void UpdateBoss(BossState& b, Ship& ship, Hud& hud, Effects& effects, const Tunnel& tunnel);
// The restart: the boss's objects, emitters and tween go and the whole record starts afresh.
void ForgetBoss(BossState& b);

// A player shot's hits.
void HurtBoss(BossState& b);
void ShootCarrier(BossState& b);
void KnockShieldDown(BossState& b, const Hud& hud);
void FlashShield(const BossState& b);

} // namespace zindral
