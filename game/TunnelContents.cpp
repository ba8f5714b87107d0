/*
 * Fills the newest tunnel piece with either an arc of coins or one gem with its sparkle and light.
 * PlaceCoinsOrGem works on the last segment and the build cursor, so AddPiece must have run first,
 * leaving the cursor at that piece's end. The IDs are stored in the segment, through which
 * DeleteSegmentObjects can later delete them.
 */
#include "TunnelContents.h"

#include <cmath>
#include <cstdlib>

#include "Effects.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

bool AlongY(int d) {
    return d == kPlusY || d == kMinusY;
}
bool AlongX(int d) {
    return d == kMinusX || d == kPlusX;
}

// The bend the coins follow, in radians.
constexpr float kArcAngle = 3.14159f;

int RandomDegrees() {
    return std::rand() % 360;
}

void AddCoin(TunnelSegment& segment, uint32_t coinTemplate, Point3 at) {
    uint32_t coin = CloneObject(coinTemplate);
    // Drawn in X, Y, Z order, one call each.
    int ax = RandomDegrees();
    int ay = RandomDegrees();
    int az = RandomDegrees();
    // The angles are drawn beforehand because C++ doesn't fix the order in which arguments are
    // evaluated; rand calls written here could swap them.
    SetObjectRotation(coin, static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(az));
    SetObjectPosition(coin, at.x, at.y, at.z);
    segment.coins.push_back(coin);
}

void AddGem(Tunnel& tunnel, const Templates& templates, const Effects& effects, Point3 cursor) {
    TunnelSegment& segment = tunnel.segments.back();
    // Offsets drawn for z, then y, then x.
    float dz = static_cast<float>(std::rand() % 60 - 30);
    // Each offset is a whole number from -30 to 29.
    float dy = static_cast<float>(std::rand() % 60 - 30);
    float dx = static_cast<float>(std::rand() % 60 - 30);
    Point3 at{cursor.x + dx, cursor.y + dy, cursor.z + dz};
    segment.gem = CloneObject(templates.gem);
    SetObjectPosition(segment.gem, at.x, at.y, at.z);
    segment.gemEmitter = CreateEmitter(GemSparklePreset(effects), at);
    segment.lightId = tunnel.lightCounter;
    CreatePointLight(static_cast<uint32_t>(segment.lightId), at.x, at.y, at.z, 500, 200, 200, 255);
    SetPointLightMode(static_cast<uint32_t>(segment.lightId), 1);
    tunnel.lightCounter += 1;
}

} // namespace

// The axis of entry follows the sine and the axis of exit 1 + cosine, so the arc leaves the start
// along the way in. Theta at half pi gives the segment's end, at pi its start. Entering along z
// and leaving along y with steps of 100, three quarters of pi gives z 70.7 and y 29.3 from the
// start.
Point3 CoinPosition(const TunnelSegment& segment, Point3 c, float theta) {
    const Point3 s = segment.start;
    const Point3 d = segment.end - segment.start;
    const float cs = std::cos(theta), sn = std::sin(theta);
    const int in = segment.directionIn, out = segment.directionOut;
    if (!AlongX(in) && !AlongY(in)) { // entered along Z
        if (AlongY(out)) return {c.x, s.y + d.y + d.y * cs, s.z + d.z * sn};
        return {s.x + d.x + d.x * cs, c.y, s.z + d.z * sn};
    }
    if (AlongX(in)) {
        if (AlongY(out)) return {s.x + d.x * sn, s.y + d.y + d.y * cs, c.z};
        return {s.x + d.x * sn, c.y, s.z + d.z + d.z * cs};
    }
    if (AlongX(out)) return {s.x + d.x + d.x * cs, s.y + d.y * sn, c.z};
    return {c.x, s.y + d.y * sn, s.z + d.z + d.z * cs};
}

void PlaceCoinsOrGem(Tunnel& tunnel, const Templates& templates, const Effects& effects, int n, int b,
                     bool coinsOnly) {
    TunnelSegment& segment = tunnel.segments.back();
    bool coins = coinsOnly || std::rand() % 2 == 0;
    if (!coins) {
        AddGem(tunnel, templates, effects, tunnel.buildCursor);
        return;
    }
    for (int i = 0; i <= n; ++i) {
        // Neither n nor b may be 0, as both divide. With n = 4 and b = 2 the step is an eighth of
        // pi, so five coins run from the piece's end back to its start.
        float theta = kArcAngle / 2 + static_cast<float>(i) * kArcAngle / static_cast<float>(n * b);
        AddCoin(segment, templates.coin, CoinPosition(segment, tunnel.buildCursor, theta));
    }
}

} // namespace zindral
