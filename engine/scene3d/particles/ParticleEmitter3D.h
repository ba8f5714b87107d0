#pragma once
// A 3D particle emitter: spawns camera-facing quads at a point, moves them by their velocity
// and forces, changes colour and size by key frames as they age, and draws all of them as
// one batch. Particles live in a preallocated ring, so emitting never allocates.
#include <cstdint>
#include <vector>

#include "core/Math3D.h"
#include "renderer/RenderTypes.h"
#include "scene3d/particles/Particle3D.h"
#include "scene3d/particles/ParticleBatch3D.h"
#include "scene3d/particles/ParticleCamera3D.h"
#include "scene3d/particles/ParticleKeyFrames.h"

namespace orbix {

class Image;

struct ParticleForce3D {
    float start, end; // ages between which it acts
    Vec3 acceleration;
};

class ParticleEmitter3D {
  public:
    enum Flags : uint32_t {
        kVisible = 1,
        kActive = 2,
        kColourInterpolation = 8,
        kHasLiveParticles = 16,
        kIntIndices = 128,
    };

    ParticleEmitter3D(uint32_t id, Vec3 position);
    ParticleEmitter3D(const ParticleEmitter3D&) = delete;
    ParticleEmitter3D& operator=(const ParticleEmitter3D&) = delete;

    uint32_t Id() const { return id_; }

    void SetPosition(Vec3 p) { position_ = p; }
    void SetDirection(Vec3 d, float roll) { direction_ = d, roll_ = roll; }
    void SetAngles(float horizontal, float vertical);
    void SetVelocityRange(float a, float b);
    void SetSize(float size);
    void SetLife(float seconds);
    void SetFrequency(float perSecond);
    void SetMax(int count) { max_ = count < 0 ? -1 : count; }
    void SetStartZone(Vec3 a, Vec3 b);
    // The image (null for none) with its ID; its creation number is kept to tell a deleted
    // image from a new one at the same address.
    void SetImage(Image* image, uint32_t imageId);
    void SetTransparency(int mode);
    void SetFlag(Flags flag, bool on) { flags_ = on ? flags_ | flag : flags_ & ~flag; }
    void AddColourKey(float time, float r, float g, float b, float a);
    void AddScaleKey(float time, float scale);
    void AddForce(float start, float end, Vec3 acceleration);
    void ClearColourKeys() { colourKeys_.clear(); }
    void ClearScaleKeys() { scaleKeys_.clear(); }
    void ClearForces() { forces_.clear(); }
    void Offset(Vec3 by);
    void ResetCount() { emitted_ = 0; }

    // One step of `dt` seconds: emission, ageing, forces, key frames, movement.
    void Update(float dt);
    // Builds the quads of the live particles inside the camera's view and draws them.
    void Draw(const ParticleCamera3D& camera);

    Vec3 Position() const { return position_; }
    Vec3 Direction() const { return direction_; }
    float Size() const { return size_; }
    float Life() const { return life_; }
    float Frequency() const { return frequency_; }
    float HorizontalAngle() const { return horizontalAngle_; }
    float VerticalAngle() const { return verticalAngle_; }
    float VelocityMin() const { return velocityMin_; }
    float VelocityMax() const { return velocityMax_; }
    bool HasFlag(Flags flag) const { return (flags_ & flag) != 0; }
    const RenderState& State() const { return state_; }
    // Whether a maximum is set, it has been emitted and no particle is left alive.
    bool MaxReached() const;
    int EmittedCount() const { return emitted_; }
    int LiveCount() const;
    float Accumulator() const { return accumulator_; }
    uint32_t RingIndex() const { return ring_; }
    const std::vector<Particle3D>& Pool() const { return pool_; }
    Image* GetImage() const { return image_; }
    uint32_t ImageId() const { return imageId_; }
    uint32_t ImageCreationNumber() const { return imageNumber_; }

  private:
    void GrowPool();
    void Emit();
    Vec3 StartVelocity();

    uint32_t id_;
    Vec3 position_;
    Vec3 direction_{0, 10, 0};
    float roll_ = 0;
    float horizontalAngle_ = 0, verticalAngle_ = 0;
    float velocityMin_ = 1, velocityMax_ = 1;
    float size_ = 0;
    float life_ = 3;
    float frequency_ = 10;
    float accumulator_ = 0;
    uint32_t ring_ = 0;
    std::vector<Particle3D> pool_;
    uint32_t flags_ = kVisible | kActive | kColourInterpolation;
    int transparency_ = 1;
    int max_ = -1;
    int emitted_ = 0;
    Vec3 zoneMin_, zoneMax_;
    Image* image_ = nullptr;
    uint32_t imageId_ = 0;
    uint32_t imageNumber_ = 0;
    std::vector<ParticleForce3D> forces_;
    std::vector<ParticleColourKey> colourKeys_;
    std::vector<ParticleScaleKey> scaleKeys_;
    RenderState state_;
    ParticleBatch3D batch_;
};

} // namespace orbix
