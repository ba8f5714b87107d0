#include "Autopilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GameState.h"
#include "Orbix.h"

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

Point3 Cross(Point3 a, Point3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

// The ship's rotation (or its inverse) applied to a vector: v + 2·q×(q×v + w·v).
Point3 Rotated(uint32_t ship, Point3 v, bool inverse) {
    const float sign = inverse ? -1.0f : 1.0f;
    const Point3 q{sign * GetObjectQuatX(ship), sign * GetObjectQuatY(ship), sign * GetObjectQuatZ(ship)};
    const Point3 t = Cross(q, v) + v * GetObjectQuatW(ship);
    return v + Cross(q, t) * 2.0f;
}

bool IsHazard(uint32_t object) {
    if (object == 0) return false;
    for (const TunnelSegment& s : Game().segments)
        if (object == s.blocker || object == s.mine || object == s.enemy) return true;
    return false;
}

float ClampTurn(float degrees) { return std::clamp(degrees * kSteerGain, -kMaxTurnDegrees, kMaxTurnDegrees); }

}  // namespace

ShipControls AutopilotControls() {
    const GameState& g = Game();
    ShipControls c;
    const std::vector<Point3> samples = CentreLineSamples(g.segments);
    if (samples.empty()) return c;
    const uint32_t ship = g.playerSphere;
    const Point3 at{GetObjectX(ship), GetObjectY(ship), GetObjectZ(ship)};
    size_t nearest = 0;
    for (size_t i = 1; i < samples.size(); ++i)
        if (Distance(samples[i], at) < Distance(samples[nearest], at)) nearest = i;
    const size_t ahead = std::min(samples.size() - 1, nearest + static_cast<size_t>(kLookAhead / kSampleSpacing));

    const Point3 local = Rotated(ship, samples[ahead] - at, true);
    const float yaw = std::atan2(local.x, local.z) * kRadToDeg;
    // A positive turn about X lowers the nose.
    const float pitch = -std::atan2(local.y, std::hypot(local.x, local.z)) * kRadToDeg;
    c.dx = ClampTurn(yaw) * 6.0f;
    c.dy = ClampTurn(pitch) * 6.0f * (g.invertMouse ? -1.0f : 1.0f);
    c.boost = std::abs(yaw) < kBoostBelowDegrees && std::abs(pitch) < kBoostBelowDegrees;

    // Fire at a hazard straight ahead within reach.
    const Point3 sight = at + Rotated(ship, {0, 0, kFiringRange}, false);
    c.fire = g.autopilotFiresAlways || IsHazard(ObjectRayCast(0, at.x, at.y, at.z, sight.x, sight.y, sight.z));
    return c;
}

}  // namespace zindral
