#pragma once
#include "Image.h"

namespace orbix::mediagen {

// Textures of the boss room, the exit wall and the objects that fly in the tunnel.
Image BossRoomTexture();
Image WeaponTexture();
Image DamagedWallTexture();
Image CoinTexture();
Image GemTexture();
Image HeartTexture();
Image ShieldTexture();
Image BossDropTexture();
Image EnemyShipTexture();
Image WaspHunterTexture();

} // namespace orbix::mediagen
