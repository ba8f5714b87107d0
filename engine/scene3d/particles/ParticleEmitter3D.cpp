/*
 * Simulates particles in a ring and hands the live ones to a batch for drawing. Update emits what
 * has fallen due, then ages and moves every live particle; Draw culls them against the view and
 * submits their quads. The ring index marks the next slot to write, which also makes it the
 * boundary between the newest and the oldest particle. Update sets the live-particles flag that
 * Draw tests, so nothing appears before the first Update.
 */
#include "scene3d/particles/ParticleEmitter3D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/Random.h"
#include "graphics2d/Image.h"
#include "renderer/ShaderLibrary.h"
#include "renderer/TransparencyState.h"

namespace orbix {
namespace {

constexpr uint32_t kStartPoolSize = 12;

// The engine-wide generator as a number 0..1.
float RandomUnit() {
    return static_cast<float>(Random()) / 65535.0f;
}

// Turns +Z towards `d` and rolls about it, by the rule nodes use to look at a point.
Quat LookAlong(Vec3 d, float roll) {
    // A direction straight up or down has no heading; atan2 of two zeros gives 0, and the pitch
    // alone turns the axis.
    const float yaw = std::atan2(d.x, d.z) * kRadToDeg;
    float pitch = 0;
    if (std::fabs(d.y) >= 1e-6f) {
        const float h = std::sqrt(d.x * d.x + d.z * d.z);
        // The horizontal length is tested to avoid dividing by zero. Direction (0, 1, 1) gives a
        // pitch of -45, and (0, 10, 0) gives -90.
        pitch = h < 1e-6f ? (d.y > 0 ? -90.0f : 90.0f) : -std::atan(d.y / h) * kRadToDeg;
    }
    return QuatFromEuler(pitch, yaw, roll);
}

// A point p is on the inner side when Dot(normal, p) + distance is not negative.
struct Plane {
    Vec3 normal;
    float distance;
};

// The six planes of the view volume, facing inward, with unit normals.
void FrustumPlanes(const Mat4& viewProj, Plane (&planes)[6]) {
    auto row = [&](int r) {
        return std::array<float, 4>{viewProj(r, 0), viewProj(r, 1), viewProj(r, 2), viewProj(r, 3)};
    };
    const auto w = row(3);
    int at = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const auto a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            // A point is in view when -w <= x <= w in clip space, and likewise for y and z. Each
            // half of that condition is the w row plus or minus an axis row, which gives two
            // planes per axis.
            const Vec3 n{w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            const float length = Length(n);
            // Unit normals make the distance a world length that Draw can compare with a
            // particle's size. A zero normal becomes an all-zero plane, which culls nothing.
            const float scale = length > 0 ? 1.0f / length : 0.0f;
            planes[at++] = {n * scale, (w[3] + sign * a[3]) * scale};
        }
    }
}

} // namespace

ParticleEmitter3D::ParticleEmitter3D(uint32_t id, Vec3 position)
    : id_(id), position_(position), pool_(kStartPoolSize) {
    // Matches the counterclockwise corners the batch builds; changing either one alone would hide
    // the quads.
    state_.SetCull(kCullBack);
    state_.SetFrontCCW(true);
    SetTransparency(1);
}

// These are full opening angles: 90 spreads particles up to 45 degrees to either side of the
// direction.
void ParticleEmitter3D::SetAngles(float horizontal, float vertical) {
    horizontalAngle_ = std::clamp(horizontal, 0.0f, 360.0f);
    verticalAngle_ = std::clamp(vertical, 0.0f, 180.0f);
}

// The bounds may come in either order and are factors on the direction's length, not speeds of
// their own.
void ParticleEmitter3D::SetVelocityRange(float a, float b) {
    a = std::max(a, 0.001f);
    b = std::max(b, 0.001f);
    velocityMin_ = std::min(a, b);
    velocityMax_ = std::max(a, b);
}

void ParticleEmitter3D::SetSize(float size) {
    size_ = std::max(size, 0.0f);
}

void ParticleEmitter3D::SetLife(float seconds) {
    life_ = std::clamp(seconds, 0.001f, 120.0f);
    GrowPool();
}

void ParticleEmitter3D::SetFrequency(float perSecond) {
    frequency_ = std::clamp(perSecond, 0.0f, 500.0f);
    GrowPool();
}

void ParticleEmitter3D::GrowPool() {
    // Room for everything emitted in one lifetime plus two spare slots, so at a steady rate a
    // particle has died before its slot comes round again. Frequency 10 and life 3 need 32 slots;
    // the setters' upper limits, 500 and 120, need 60002. The ring never shrinks.
    const uint32_t needed = static_cast<uint32_t>(std::ceil(frequency_ * life_)) + 2;
    if (pool_.size() >= needed) return;
    // New dead slots go in at the ring index, so the next particle is written to the first.
    pool_.insert(pool_.begin() + ring_, needed - pool_.size(), Particle3D{});
    flags_ = needed * 4 < 65540 ? flags_ & ~kIntIndices : flags_ | kIntIndices;
}

void ParticleEmitter3D::SetStartZone(Vec3 a, Vec3 b) {
    zoneMin_ = {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
    zoneMax_ = {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

void ParticleEmitter3D::SetImage(Image* image, uint32_t imageId) {
    image_ = image;
    imageId_ = image ? imageId : 0;
    imageNumber_ = image ? image->creationNumber : 0;
}

void ParticleEmitter3D::SetTransparency(int mode) {
    transparency_ = mode;
    // Emitters have no blend factors of their own: mode 3, like an unknown mode, keeps the state.
    SetTransparencyState(state_, mode, {});
}

void ParticleEmitter3D::AddColourKey(float time, float r, float g, float b, float a) {
    InsertKeyFrame(colourKeys_, ParticleColourKey{time, {r, g, b, a}});
}

void ParticleEmitter3D::AddScaleKey(float time, float scale) {
    InsertKeyFrame(scaleKeys_, ParticleScaleKey{time, {std::max(scale, 0.0f)}});
}

void ParticleEmitter3D::AddForce(float start, float end, Vec3 acceleration) {
    // Ages start at zero, so an earlier start is moved there before the interval is checked: -2 to
    // 0 becomes empty and is dropped.
    start = std::max(start, 0.0f);
    if (end <= start) return;
    forces_.push_back({start, end, acceleration});
}

void ParticleEmitter3D::Offset(Vec3 by) {
    for (Particle3D& p : pool_) {
        // Dead slots can be skipped because Emit writes a new position before reviving one.
        if (p.alive) p.position = p.position + by;
    }
}

bool ParticleEmitter3D::MaxReached() const {
    return max_ >= 0 && emitted_ >= max_ && LiveCount() == 0;
}

int ParticleEmitter3D::LiveCount() const {
    return static_cast<int>(
        std::count_if(pool_.begin(), pool_.end(), [](const Particle3D& p) { return p.alive; }));
}

Vec3 ParticleEmitter3D::StartVelocity() {
    Vec3 velocity = direction_;
    if (horizontalAngle_ > 0 || verticalAngle_ > 0) {
        const float a = (RandomUnit() - 0.5f) * horizontalAngle_ * kDegToRad;
        const float c = (RandomUnit() - 0.5f) * verticalAngle_ * kDegToRad;
        // A unit vector around +Z, so after the turn it is multiplied by the direction's length to
        // restore the speed.
        const Vec3 spread{std::cos(c) * std::sin(a), std::sin(c), std::cos(c) * std::cos(a)};
        velocity = QuatRotateVector(LookAlong(direction_, roll_), spread) * Length(direction_);
    }
    // With the range at exactly 1 to 1 no random number is drawn, so this test also affects the
    // sequence later particles get. The default direction of length 10 with a range of 2 to 3
    // gives speeds from 20 to 30.
    if (velocityMin_ != 1 || velocityMax_ != 1)
        velocity = velocity * (velocityMin_ + (velocityMax_ - velocityMin_) * RandomUnit());
    return velocity;
}

void ParticleEmitter3D::Emit() {
    // The slot is overwritten whether or not its particle is still alive, so every field must be
    // set again here.
    Particle3D& p = pool_[ring_];
    // Random draws in a fixed order: zone x, y, z (only axes with extent), spread, speed.
    auto zone = [](float lo, float hi) { return hi > lo ? lo + (hi - lo) * RandomUnit() : lo; };
    const float zx = zone(zoneMin_.x, zoneMax_.x);
    const float zy = zone(zoneMin_.y, zoneMax_.y);
    const float zz = zone(zoneMin_.z, zoneMax_.z);
    p.position = position_ + Vec3{zx, zy, zz};
    p.velocity = StartVelocity();
    p.age = 0;
    p.colourKey = p.scaleKey = 0;
    const float white[4] = {1, 1, 1, 1};
    std::copy_n(colourKeys_.empty() ? white : colourKeys_[0].value, 4, p.colour);
    p.scale = scaleKeys_.empty() ? 1.0f : scaleKeys_[0].value[0];
    p.alive = true;
    ring_ = (ring_ + 1) % static_cast<uint32_t>(pool_.size());
    ++emitted_;
}

void ParticleEmitter3D::Update(float dt) {
    // Written as a negation so that a NaN step is refused along with zero and negative ones.
    if (!HasFlag(kActive) || !(dt > 0)) return;
    if (max_ < 0 || emitted_ < max_) accumulator_ += dt * frequency_;
    // The fraction carries over to the next step: 0.25 seconds at frequency 10 adds 2.5, which
    // emits two and keeps 0.5. New particles also pass through the loop below, so they end this
    // step with an age of `dt`.
    while (accumulator_ >= 1) {
        Emit();
        accumulator_ -= 1;
    }
    const bool interpolate = HasFlag(kColourInterpolation);
    bool anyAlive = false;
    for (Particle3D& p : pool_) {
        if (!p.alive) continue;
        // Set before the age test, so the flag stays on for the step in which the last particle
        // dies and clears on the next one.
        anyAlive = true;
        p.age += dt;
        // A particle past its life dies but still finishes this step.
        if (p.age > life_) p.alive = false;
        for (const ParticleForce3D& f : forces_) {
            // The start is included and the end is not, so a force from 1 to 2 and another from 2
            // to 3 never act together. Velocity changes before the position does, so a force
            // already moves the particle in the same step.
            if (f.start <= p.age && p.age < f.end) p.velocity = p.velocity + f.acceleration * dt;
        }
        AdvanceKeyFrame(colourKeys_, p.age, interpolate, p.colourKey, p.colour);
        // Key frame values are arrays, so the single scale passes through an array of one. Scale
        // is always interpolated; the flag governs colour only.
        float scale[1] = {p.scale};
        AdvanceKeyFrame(scaleKeys_, p.age, true, p.scaleKey, scale);
        p.scale = scale[0];
        p.position = p.position + p.velocity * dt;
    }
    SetFlag(kHasLiveParticles, anyAlive);
}

void ParticleEmitter3D::Draw(const ParticleCamera3D& camera) {
    // The size starts at 0, so an emitter draws nothing until SetSize gives it a positive one.
    if (!HasFlag(kVisible) || !HasFlag(kHasLiveParticles) || size_ <= 0) return;
    const Mat4 viewProj = camera.projection * camera.view;
    Plane planes[6];
    FrustumPlanes(viewProj, planes);
    ParticleUV uv;
    if (image_) uv = {image_->u0, image_->v0, image_->u1, image_->v1};

    // Sized for the whole ring, so the unchecked AddQuad has room even if every slot is alive.
    batch_.Begin(static_cast<uint32_t>(pool_.size()));
    auto add = [&](const Particle3D& p) {
        if (!p.alive) return;
        const float half = size_ * 0.5f * p.scale;
        for (const Plane& plane : planes) {
            // A quad's corners lie about 1.41 half sizes from its centre, so the margin drops only
            // quads wholly outside a plane. With a half size of 1, a centre 1.5 outside is kept
            // and one 1.8 outside is dropped.
            if (Dot(plane.normal, p.position) + plane.distance < -1.74f * half) return;
        }
        batch_.AddQuad(p.position, half, p.colour, camera.right, camera.up, uv);
    };
    // Newest to oldest: from the slot before the ring index down, then round from the end.
    for (uint32_t i = ring_; i-- > 0;)
        add(pool_[i]);
    // With the ring index at 3 of 8 slots, the first loop visits 2, 1, 0 and this one 7 down to 3.
    // Comparing before the decrement lets the unsigned counters stop correctly at the boundary,
    // even at 0.
    for (uint32_t i = static_cast<uint32_t>(pool_.size()); i-- > ring_;)
        add(pool_[i]);

    Shader* shader = GetBuiltInShader(image_ ? BuiltInShader::kParticlesTex : BuiltInShader::kParticlesColor);
    // Without an image the texture is null, and the batch then binds an empty texture list.
    const TextureBinding texture{image_ ? image_->Texture() : nullptr, image_ ? image_->UVBounds() : nullptr};
    batch_.Submit(shader, state_, texture, viewProj);
}

} // namespace orbix
