#include "TunnelContents.h"

#include <cmath>
#include <cstdlib>

#include "Effects.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

bool AlongY(int d) { return d == kPlusY || d == kMinusY; }
bool AlongX(int d) { return d == kMinusX || d == kPlusX; }

int RandomDegrees() { return std::rand() % 360; }

void AddCoin(TunnelSegment& segment, Point3 at) {
    GameState& g = Game();
    uint32_t coin = CloneObject(g.templates.coin);
    // Drawn in X, Y, Z order, one call each.
    int ax = RandomDegrees();
    int ay = RandomDegrees();
    int az = RandomDegrees();
    SetObjectRotation(coin, static_cast<float>(ax), static_cast<float>(ay), static_cast<float>(az));
    SetObjectPosition(coin, at.x, at.y, at.z);
    segment.coins.push_back(coin);
}

void AddGem(TunnelSegment& segment, Point3 cursor) {
    GameState& g = Game();
    // Offsets drawn for z, then y, then x.
    float dz = static_cast<float>(std::rand() % 60 - 30);
    float dy = static_cast<float>(std::rand() % 60 - 30);
    float dx = static_cast<float>(std::rand() % 60 - 30);
    Point3 at{cursor.x + dx, cursor.y + dy, cursor.z + dz};
    segment.gem = CloneObject(g.templates.gem);
    SetObjectPosition(segment.gem, at.x, at.y, at.z);
    segment.gemEmitter = CreateEmitter(GemSparklePreset(), at);
    segment.lightId = g.lightCounter;
    CreatePointLight(static_cast<uint32_t>(segment.lightId), at.x, at.y, at.z, 500, 200, 200, 255);
    SetPointLightMode(static_cast<uint32_t>(segment.lightId), 1);
    g.lightCounter += 1;
}

}  // namespace

Point3 CoinPosition(const TunnelSegment& segment, Point3 c, float theta) {
    const Point3 s = segment.start;
    const Point3 d = segment.end - segment.start;
    const float cs = std::cos(theta), sn = std::sin(theta);
    const int in = segment.directionIn, out = segment.directionOut;
    if (!AlongX(in) && !AlongY(in)) {  // entered along Z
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

void PlaceCoinsOrGem(int n, int b, bool coinsOnly) {
    GameState& g = Game();
    TunnelSegment& segment = g.segments.back();
    bool coins = coinsOnly || std::rand() % 2 == 0;
    if (!coins) {
        AddGem(segment, g.buildCursor);
        return;
    }
    for (int i = 0; i <= n; ++i) {
        float theta = g.arcAngle / 2 + static_cast<float>(i) * g.arcAngle / static_cast<float>(n * b);
        AddCoin(segment, CoinPosition(segment, g.buildCursor, theta));
    }
}

void RemoveGem(TunnelSegment& segment) {
    if (segment.gem && GetObjectExists(segment.gem)) DeleteObject(segment.gem);
    if (segment.gemEmitter && Get3DParticlesExists(segment.gemEmitter)) Delete3DParticles(segment.gemEmitter);
    const uint32_t light = static_cast<uint32_t>(segment.lightId);
    if (light && GetPointLightExists(light)) DeletePointLight(light);
    segment.gem = 0;
    segment.gemEmitter = 0;
}

}  // namespace zindral
