#include "Stages.h"

#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr int kBonusStart = 40;
constexpr int kBonusEnd = 50;
constexpr int kLastStageCount = 145;
// Pieces between a stage's texture and its announcement, when the ship reaches the new texture.
constexpr int kStageDelay = 3;

// The texture given at each tenth piece, from 10 to 140.
uint32_t StageTexture(const TunnelTextures& t, int count) {
    const uint32_t byTen[] = {t.concrete2,  t.holodeck,     t.metalPlate,        t.iron,      t.concrete1,
                              t.electronic, t.wicker,       t.stoneCladdingBlue, t.holodeck2, t.bark,
                              t.stoneWall,  t.stackedSlabs, t.cobblestone,       t.circleGrid};
    return byTen[count / 10 - 1];
}

// Counts 10, 20, ... 140: a texture change, and kStageDelay pieces later its stage.
bool IsStageCount(int count) {
    return count >= 10 && count <= 140 && count % 10 == 0;
}

void SwitchMusic(uint32_t from, uint32_t to) {
    if (from) StopMusicOGG(from);
    PlayGameMusic(to);
}

} // namespace

bool InBonusRound(const Tunnel& tunnel) {
    return tunnel.currentTexture == tunnel.textures.iron;
}

void ProgressAfterPiece(Tunnel& tunnel, const Templates& templates, const Hud& hud, Ship& ship) {
    const int count = tunnel.segmentCount;
    if (IsStageCount(count)) SetTunnelTexture(tunnel, templates, StageTexture(tunnel.textures, count));
    // The bonus round's fog and music come with its announcement, when the ship reaches it.
    const int announced = count - kStageDelay;
    if (IsStageCount(announced)) {
        if (announced == kBonusStart) {
            SetFogMode(1);
            SwitchMusic(Music().main, Music().bonus);
        }
        if (announced == kBonusEnd) SwitchMusic(Music().bonus, Music().main);
        ShowStageMessage(hud, announced / 10 + 1);
        ship.baseSpeed += 0.15f;
    }
    if (count > kLastStageCount) ship.baseSpeed += 0.1f;
}

} // namespace zindral
