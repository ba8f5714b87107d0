#pragma once
// Projectiles in flight, the player's shots and the enemies' pellets alike: each moves in steps
// swept for what it meets, and goes when it is out of play.
#include <cstdint>
#include <vector>

#include "Effects.h"
#include "PieceLayout.h"

namespace zindral {

struct ShotRecord {
    uint32_t object = 0;
    Point3 position;      // where its next sweep starts: the projectile's own position after its last move
    uint32_t emitter = 0; // its trail; 0 for the disruptor
    bool big = false;     // the disruptor
    int frames = 0;       // frames flown
};

// Projectiles are dropped once this far from the ship (the camera's far range) or this old.
inline constexpr float kProjectileRange = 3500.0f;
inline constexpr int kProjectileLifeFrames = 300;
// A projectile that keeps meeting things is moved and tested again within the frame; this
// bounds the work one projectile can take in a frame.
inline constexpr int kSweepsPerFrame = 1000;

bool OutOfPlay(const ShotRecord& shot, uint32_t ship);
// Moves a projectile one step along its heading and sweeps a sphere over the step; returns the
// first object the sweep met (0: none).
uint32_t StepProjectile(ShotRecord& shot, float distance, float radius);
// Deletes the projectile; its trail stops and fades out.
void RemoveProjectile(Effects& effects, std::vector<ShotRecord>& list, size_t i);
// Every projectile of the list goes at once with its trail (the restart).
void DeleteProjectiles(std::vector<ShotRecord>& list);
// A short burst of sparks where a projectile struck.
void Sparks(Effects& effects, Point3 at);

// The ship's sphere takes part in the projectiles' sweeps only. Switching it on builds its
// collision tree, so callers do it only when there is a projectile to sweep.
class ShipCollisionOn {
  public:
    explicit ShipCollisionOn(uint32_t ship);
    ~ShipCollisionOn();
    ShipCollisionOn(const ShipCollisionOn&) = delete;
    ShipCollisionOn& operator=(const ShipCollisionOn&) = delete;

  private:
    uint32_t ship_;
};

} // namespace zindral
