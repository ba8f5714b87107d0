/*
 * Works out what the object met by the ship's slide does to the ship, the score, the weapons and
 * the boss round. HandleShipContact compares one object ID with the boss's parts while the boss
 * exists, then with every tunnel segment and the hazards kept at the same index. Where an effect
 * must happen only once, a flag, a zeroed health or the object's removal stops it from repeating
 * on the next contact.
 */
#include "ShipContact.h"

#include <algorithm>

#include "Boss.h"
#include "GameConstants.h"
#include "Handles.h"
#include "SoundBank.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

// A full-screen explosion where the ship rammed something, played once.
uint32_t RamExplosion(const Hud& hud) {
    const uint32_t sprite = CloneSprite(hud.explosionTemplate);
    SetSpriteScale(sprite, 9, 9);
    SetSpritePositionByOffset(sprite, kCanvasCentreX, kCanvasCentreY);
    SetSpriteVisible(sprite, 1);
    PlaySprite(sprite, 60, 0, 1, 64);
    return sprite;
}

void ScrapeWall(Ship& ship, Hud& hud) {
    const uint32_t scrape = GameSoundId("sounds/hit-pipe-sound.wav");
    // Contact can last for many frames, so the sound starts only when no instance of it is
    // playing; otherwise copies would pile up.
    if (scrape && GetSoundInstances(scrape) == 0) PlaySound(scrape);
    SlideShip(ship);
    Damage(ship, hud, 0.2f);
}

void CollectCoin(TunnelSegment& segment, Hud& hud, uint32_t hit) {
    for (size_t i = 0; i < segment.coins.size(); ++i) {
        if (segment.coins[i] != hit) continue;
        DeleteObject(hit);
        // The ID leaves the list along with the object, so later loops over the coins don't meet
        // it. Returning at once matters because the erase has shifted the indices.
        segment.coins.erase(segment.coins.begin() + static_cast<long>(i));
        PlayGameSound("sounds/coin-pickup-sound.wav");
        AddScore(hud, 25);
        return;
    }
}

void CollectDrop(Game& g, PieceHazards& s) {
    Ship& ship = g.ship;
    DeleteObjectIfExists(s.drop);
    switch (s.dropKind) {
    case kHeartDrop:
        PlayGameSound("sounds/heart-pickup-sound.wav");
        ship.health = std::min(ship.health + 10, 100.0f);
        ShowBanner(g.hud, "HEALTH +10!", {0, 255, 0});
        break;
    case kShieldDrop:
        PlayGameSound("sounds/shield-pickup-sound.wav");
        ship.shield += 20;
        SlideShieldBarsIn(g.hud);
        ship.shield = std::min(ship.shield, 100.0f);
        ShowBanner(g.hud, "SHIELD +20!", {0, 255, 0});
        break;
    default:
        PlayGameSound("sounds/weapon-pickup-sound.wav");
        // A shorter interval, but not below 0.2: from 0.25 the subtraction gives 0.15, which is
        // raised to 0.2.
        g.weapons.fireInterval = std::max(g.weapons.fireInterval - 0.1f, 0.2f);
        ShowBanner(g.hud, "WEAPON SPEED UP!", {0, 255, 0});
        break;
    }
}

// A rammed blocker or mine stays solid until its explosion has played, but hurts once.
void TouchHazards(Game& g, PieceHazards& s, uint32_t hit) {
    if (s.blocker && hit == s.blocker) {
        SlideShip(g.ship);
        if (!s.blockerHit) {
            s.blockerHit = true;
            // One handle serves the blockers of all pieces, so the previous explosion is deleted
            // before its ID is overwritten; a mine keeps its sprite in its own piece.
            DeleteSpriteIfExists(g.hazards.blockerExplosionSprite);
            g.hazards.blockerExplosionSprite = RamExplosion(g.hud);
            PlayGameSound("sounds/enemy-explode-sound.wav");
            Damage(g.ship, g.hud, 20);
        }
    }
    if (s.mine && hit == s.mine) {
        SlideShip(g.ship);
        if (!s.mineExploded) {
            s.mineExploded = true;
            s.mineExplosionSprite = RamExplosion(g.hud);
            PlayGameSound("sounds/enemy-explode-sound.wav");
            Damage(g.ship, g.hud, s.mineHealth);
        }
    }
    if (s.enemy && hit == s.enemy) {
        Damage(g.ship, g.hud, s.enemyHealth);
        // Zeroed after the damage is dealt, so a repeated touch costs the ship nothing more.
        s.enemyHealth = 0;
    }
    if (s.drop && hit == s.drop) CollectDrop(g, s);
}

void TouchBossRound(Game& g, uint32_t hit) {
    const BossState& b = g.boss;
    if (hit == b.disruptorModel) {
        PlayGameSound("sounds/boss-drop-pickup-sound.wav", 70);
        // Moved away and not deleted, since this is the template that disruptor shots are cloned
        // from.
        SetObjectPosition(b.disruptorModel, kParkedInWorld, kParkedInWorld, kParkedInWorld);
        ShowBanner(g.hud, "DISRUPTOR LOADED!", {255, 255, 0});
        g.weapons.disruptorLoaded = true;
    }
    // No flag here: every call with this contact costs another 5 points.
    if (hit == b.exitBlocker || hit == b.shieldSphere) {
        Damage(g.ship, g.hud, 5);
        PlayGameSound("sounds/hit-pipe-sound.wav");
        SlideShip(g.ship);
    }
    if (hit == b.boss) Damage(g.ship, g.hud, 500);
}

} // namespace

void HandleShipContact(Game& g, uint32_t hit) {
    // 0 also stands for an absent part, so going on would let it match an empty handle such as a
    // missing plate.
    if (hit == 0) return;
    if (BossExists(g.boss)) TouchBossRound(g, hit);
    std::vector<TunnelSegment>& segments = g.tunnel.segments;
    for (size_t i = 0; i < segments.size(); ++i) {
        TunnelSegment& segment = segments[i];
        if (hit == segment.pipe) ScrapeWall(g.ship, g.hud);
        if (hit == segment.exitBlocker) SlideShip(g.ship);
        TouchHazards(g, g.hazards.pieces[i], hit);
        CollectCoin(segment, g.hud, hit);
        if (segment.gem && hit == segment.gem) {
            RemoveGem(segment);
            PlayGameSound("sounds/gem-pickup-sound.wav");
            AddScore(g.hud, 75);
        }
    }
}

} // namespace zindral
