#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "ObjectPosition.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr float kSampleSpacing = 10.0f;
// How far ahead along the centre line the pilot aims.
constexpr float kLookAhead = 90.0f;
// A fraction of the error per frame, so the ship eases onto the line instead of swinging.
constexpr float kSteerGain = 0.35f;
constexpr float kMaxTurnDegrees = 3.0f;
constexpr float kBoostBelowDegrees = 6.0f;
constexpr float kRadToDeg = 57.29578f;
constexpr float kFiringRange = 600.0f;
// Hazards sit on the centre line; the ship passes them this far off it (the inside radius is
// 105 and the ship's 10), moving over from this many samples ahead until a few behind. It keeps
// to the line longer before a mine or an enemy, so that its shots along the line meet them; a
// blocker cannot be shot, and its side may be across the pipe.
constexpr float kDodgeLane = 60.0f;
constexpr size_t kDodgeBlockerSamples = 35;
constexpr size_t kDodgeTargetSamples = 15;
constexpr size_t kPassedSamples = 3;

std::vector<Point3> CentreLineSamples(const std::vector<TunnelSegment>& segments) {
    std::vector<Point3> samples;
    for (const TunnelSegment& s : segments) {
        const float length = CentreLineLength(s.start, s.end, s.directionIn, s.directionOut);
        const int steps = std::max(1, static_cast<int>(length / kSampleSpacing));
        for (int i = 0; i < steps; ++i)
            samples.push_back(CentreLinePoint(s.start, s.end, s.directionIn, s.directionOut,
                                              static_cast<float>(i) / static_cast<float>(steps)));
    }
    if (!segments.empty()) samples.push_back(segments.back().end);
    return samples;
}

Point3 Cross(Point3 a, Point3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The ship's rotation (or its inverse) applied to a vector: v + 2·q×(q×v + w·v).
Point3 Rotated(uint32_t ship, Point3 v, bool inverse) {
    const float sign = inverse ? -1.0f : 1.0f;
    const Point3 q{sign * GetObjectQuatX(ship), sign * GetObjectQuatY(ship), sign * GetObjectQuatZ(ship)};
    const Point3 t = Cross(q, v) + v * GetObjectQuatW(ship);
    return v + Cross(q, t) * 2.0f;
}

// A mine or an enemy: what shots can destroy.
bool IsTarget(const Hazards& hazards, uint32_t object) {
    if (object == 0) return false;
    for (const PieceHazards& s : hazards.pieces)
        if (object == s.mine || object == s.enemy) return true;
    return false;
}

float ClampTurn(float degrees) {
    return std::clamp(degrees * kSteerGain, -kMaxTurnDegrees, kMaxTurnDegrees);
}

Point3 Normalised(Point3 v) {
    const float length = std::sqrt(Dot(v, v));
    return length > 1e-4f ? v * (1.0f / length) : Point3{};
}

// The part of v square to the unit direction `along`.
Point3 Across(Point3 v, Point3 along) {
    return v - along * Dot(v, along);
}

// The centre line's direction at sample k.
Point3 DirectionAt(const std::vector<Point3>& samples, size_t k) {
    const size_t last = samples.size() - 1;
    return Normalised(samples[std::min(last, k + 1)] - samples[k > 0 ? k - 1 : 0]);
}

size_t NearestSample(const std::vector<Point3>& samples, Point3 at) {
    size_t nearest = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (Distance(samples[i], at) < Distance(samples[nearest], at)) nearest = i;
    return nearest;
}

// A hazard that the ship would meet on the centre line: where it lies along the line, and for a
// blocker its bar.
struct Obstacle {
    size_t sample = 0;
    Point3 at;
    uint32_t blocker = 0;
};

std::vector<Obstacle> Obstacles(const Hazards& hazards, const std::vector<Point3>& samples) {
    std::vector<Obstacle> found;
    for (const PieceHazards& s : hazards.pieces) {
        if (s.mine && !s.mineExploded && GetObjectExists(s.mine)) found.push_back({0, s.minePosition, 0});
        if (s.enemy && !s.enemyDestroyed && GetObjectExists(s.enemy))
            found.push_back({0, s.enemyPosition, 0});
        if (s.blocker && !s.blockerHit && GetObjectExists(s.blocker))
            found.push_back({0, PositionOf(s.blocker), s.blocker});
    }
    for (Obstacle& o : found)
        o.sample = NearestSample(samples, o.at);
    return found;
}

// Which way off the centre line to pass the obstacle, square to the line there. A mine or an
// enemy is passed on the side away from it (the ship's own side when it sits on the line); a
// spinning blocker where its bar will not be when the ship arrives, `frames` from now.
Point3 DodgeDirection(const Obstacle& o, float baseSpeed, Point3 centre, Point3 along, Point3 shipOffset,
                      float frames) {
    Point3 away = Normalised(Across(centre - o.at, along));
    if (o.blocker) {
        // The bar lies along the blocker's local Z and turns about its local X, which runs along
        // the tunnel, by half the base speed in degrees a frame (Z towards -Y); square to it
        // then lies Y·cos + Z·sin.
        const float turn = baseSpeed * 0.5f * frames / kRadToDeg;
        const Point3 square = Rotated(o.blocker, {0, 1, 0}, false) * std::cos(turn) +
                              Rotated(o.blocker, {0, 0, 1}, false) * std::sin(turn);
        away = Normalised(Across(square, along));
    }
    if (Dot(away, away) < 0.5f) away = Normalised(shipOffset);
    if (Dot(away, away) < 0.5f) away = Normalised(Across({0, 1, 0}, along));
    if (Dot(away, away) < 0.5f) away = Normalised(Across({1, 0, 0}, along));
    // Of the two sides square to a bar, the one nearer the ship.
    if (o.blocker && Dot(away, shipOffset) < 0) away = away * -1.0f;
    return away;
}

} // namespace

ShipControls AutopilotControls(const Tunnel& tunnel, const Hazards& hazards, const Ship& pilot,
                               bool firesAlways) {
    ShipControls c;
    const std::vector<Point3> samples = CentreLineSamples(tunnel.segments);
    if (samples.empty()) return c;
    const uint32_t ship = pilot.sphere;
    const Point3 at = PositionOf(ship);
    const size_t nearest = NearestSample(samples, at);
    const size_t last = samples.size() - 1;
    const size_t ahead = std::min(last, nearest + static_cast<size_t>(kLookAhead / kSampleSpacing));
    Point3 target = samples[ahead];

    // The first obstacle from just behind the ship to the dodge distance ahead moves the aim
    // into a lane beside the centre line.
    const Obstacle* first = nullptr;
    const std::vector<Obstacle> obstacles = Obstacles(hazards, samples);
    for (const Obstacle& o : obstacles)
        // Firing all the time, it keeps to the line of fire and goes through what it has not
        // shot to pieces; it still passes blockers, which shots do not destroy.
        if ((o.blocker || !firesAlways) && o.sample + kPassedSamples >= nearest &&
            o.sample <= nearest + (o.blocker ? kDodgeBlockerSamples : kDodgeTargetSamples) &&
            (!first || o.sample < first->sample))
            first = &o;
    if (first) {
        const size_t k = first->sample;
        const Point3 along = DirectionAt(samples, k);
        const float speed = std::max(0.5f, pilot.baseSpeed + pilot.speedOffset);
        const float frames = static_cast<float>(k > nearest ? k - nearest : 0) * kSampleSpacing / speed;
        const Point3 side =
            DodgeDirection(*first, pilot.baseSpeed, samples[k], along, at - samples[nearest], frames);
        target = target + Normalised(Across(side, DirectionAt(samples, ahead))) * kDodgeLane;
    }

    const Point3 local = Rotated(ship, target - at, true);
    const float yaw = std::atan2(local.x, local.z) * kRadToDeg;
    // A positive turn about X lowers the nose.
    const float pitch = -std::atan2(local.y, std::hypot(local.x, local.z)) * kRadToDeg;
    c.dx = ClampTurn(yaw) * 6.0f;
    c.dy = ClampTurn(pitch) * 6.0f;
    c.boost = !first && std::abs(yaw) < kBoostBelowDegrees && std::abs(pitch) < kBoostBelowDegrees;

    // Fire at a target straight ahead within reach.
    const Point3 sight = at + Rotated(ship, {0, 0, kFiringRange}, false);
    const bool inSight = IsTarget(hazards, ObjectRayCast(0, at.x, at.y, at.z, sight.x, sight.y, sight.z));
    c.fire = firesAlways || inSight;
    // Slowing down while a target is in the line of fire gives the shots time to finish it
    // before the ship has to pass it.
    c.brake = inSight;
    return c;
}

} // namespace zindral
