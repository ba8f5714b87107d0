#pragma once
#include "Image.h"

namespace orbix::mediagen {

// A starfield that tiles seamlessly: it scrolls behind the tunnel.
Image StarfieldSprite();
// 64 frames of 256 x 256 in an 8 x 8 sheet: a fireball that grows, turns to smoke and fades.
Image ExplosionSheet();
// Soft white dot for glows and trails.
Image ParticleSprite();
// Ragged flame puff for explosions.
Image ExplodeParticleSprite();
// Hot bluish bolt with a glowing halo.
Image BoltParticleSprite();

} // namespace orbix::mediagen
