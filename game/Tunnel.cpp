/*
 * Builds the tunnel by cloning template models and joining them end to end, and deletes, textures
 * and queries the pieces. The build cursor and direction carry the state from one piece to the
 * next: AddPiece places a clone by them, then moves them to its far end. A texture is set on the
 * templates, for later clones to show. RefreshOldestPipes has to follow changes at the front of
 * the segment list, because ShipLeftTheOldestPieces compares against the handles it copied.
 */
#include "Tunnel.h"

#include <cstdlib>
#include <utility>

#include "Handles.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

namespace {

constexpr int kCornerOnlyFrom = 40, kCornerOnlyTo = 50;

uint32_t TemplateFor(const Templates& t, PieceKind kind) {
    if (IsCorner(kind)) return t.corner;
    if (kind == PieceKind::Straight) return t.straight;
    if (kind == PieceKind::LongStraight) return t.longStraight;
    return t.bossRoom;
}

} // namespace

// Leaves kinds out by narrowing the range of the draw, so it depends on PieceKind's numeric
// values: 6 can't come up right after a Straight, nor 5 or 6 at counts 41 to 49. Each narrower
// range draws again, so one pick uses up to three numbers from rand.
PieceKind ChooseKind(Tunnel& tunnel) {
    int k = std::rand() % 6 + 1;
    if (tunnel.lastWasStraight) k = std::rand() % 5 + 1;
    if (tunnel.segmentCount > kCornerOnlyFrom && tunnel.segmentCount < kCornerOnlyTo) k = std::rand() % 4 + 1;
    tunnel.lastWasStraight = k == static_cast<int>(PieceKind::Straight);
    return static_cast<PieceKind>(k);
}

// Keeps the list's order: each turn moves the object's own axes, so swapping two turns can give
// another orientation.
void ApplyTurns(uint32_t object, const PiecePlacement& placement) {
    for (int i = 0; i < placement.turnCount; ++i) {
        const zindral::Turn& t = placement.turns[static_cast<size_t>(i)];
        if (t.axis == 'X') RotateObjectLocalX(object, t.degrees);
        if (t.axis == 'Y') RotateObjectLocalY(object, t.degrees);
        if (t.axis == 'Z') RotateObjectLocalZ(object, t.degrees);
    }
}

void AddPiece(Tunnel& tunnel, const Templates& templates, PieceKind kind) {
    const Point3 cursor = tunnel.buildCursor;
    TunnelSegment segment;
    segment.kind = kind;
    segment.start = cursor;
    segment.directionIn = tunnel.buildDirection;
    segment.pipe = CloneObject(TemplateFor(templates, kind));
    if (kind != PieceKind::Straight) SetObjectLightMode(segment.pipe, 1);
    SetObjectPosition(segment.pipe, cursor.x, cursor.y, cursor.z);
    segment.exitBlocker = CloneObject(templates.exitBlocker);
    SetObjectPosition(segment.exitBlocker, cursor.x, cursor.y, cursor.z);
    // Uses the direction the piece is entered by, so it must come before buildDirection is
    // overwritten below.
    ApplyTurns(segment.exitBlocker, ExitBlockerPlacement(tunnel.buildDirection));

    const PiecePlacement placement = PlacementFor(kind, tunnel.buildDirection);
    ApplyTurns(segment.pipe, placement);
    tunnel.buildCursor = cursor + placement.cursorStep;
    tunnel.buildDirection = placement.directionOut;
    segment.end = tunnel.buildCursor;
    segment.directionOut = tunnel.buildDirection;
    // May reallocate the list and so invalidate references held to earlier segments.
    tunnel.segments.push_back(std::move(segment));
}

void DeleteSegmentObjects(TunnelSegment& segment) {
    DeleteObjectIfExists(segment.pipe);
    DeleteObjectIfExists(segment.exitBlocker);
    for (uint32_t& coin : segment.coins)
        DeleteObjectIfExists(coin);
    segment.coins.clear();
    RemoveGem(segment);
}

void RemoveGem(TunnelSegment& segment) {
    if (segment.gem && GetObjectExists(segment.gem)) DeleteObject(segment.gem);
    if (segment.gemEmitter && Get3DParticlesExists(segment.gemEmitter)) Delete3DParticles(segment.gemEmitter);
    const uint32_t light = static_cast<uint32_t>(segment.lightId);
    // The light ID isn't cleared below, so this existence check is what keeps a second call from
    // deleting the light again.
    if (light && GetPointLightExists(light)) DeletePointLight(light);
    segment.gem = 0;
    segment.gemEmitter = 0;
}

void RefreshOldestPipes(Tunnel& tunnel) {
    const std::vector<TunnelSegment>& segments = tunnel.segments;
    tunnel.firstSegmentPipe = segments.size() > 0 ? segments[0].pipe : 0;
    tunnel.secondSegmentPipe = segments.size() > 1 ? segments[1].pipe : 0;
}

bool ShipLeftTheOldestPieces(const Tunnel& tunnel, uint32_t ship) {
    const float x = GetObjectX(ship), y = GetObjectY(ship), z = GetObjectZ(ship);
    uint32_t hit = ObjectRayCast(0, x, y, z, x + 800, y + 800, z + 800);
    if (hit == 0 || hit == tunnel.firstSegmentPipe || hit == tunnel.secondSegmentPipe) return false;
    return IsTunnelPipe(tunnel, hit);
}

bool IsTunnelPipe(const Tunnel& tunnel, uint32_t object) {
    for (const TunnelSegment& segment : tunnel.segments)
        if (object == segment.pipe) return true;
    return false;
}

bool IsTunnelWall(const Tunnel& tunnel, uint32_t object) {
    for (const TunnelSegment& segment : tunnel.segments)
        if (object == segment.pipe || object == segment.exitBlocker) return true;
    return false;
}

void SetTunnelTexture(Tunnel& tunnel, const Templates& templates, uint32_t image) {
    const TunnelTextures& t = tunnel.textures;
    tunnel.currentTexture = image;
    for (uint32_t piece : {templates.corner, templates.straight, templates.longStraight, templates.blocker})
        SetObjectImage(piece, image, 0);
    // The short straight shows windows in the textures that have them.
    const std::pair<uint32_t, uint32_t> windowed[] = {{t.metalPlate, t.metalPlateWindows},
                                                      {t.stoneCladding, t.stoneCladdingWindows},
                                                      {t.concrete1, t.concrete1Windows},
                                                      {t.concrete2, t.concrete2Windows}};
    // Has to run after the loop above, which gives the straight template the plain image. With
    // metalPlate, corners keep metalPlate and the straight ends up with metalPlateWindows;
    // currentTexture stays the plain image.
    for (const auto& [plain, withWindows] : windowed)
        if (image == plain) SetObjectImage(templates.straight, withWindows, 0);
}

// Turns by two degrees a call, so 180 calls make a full turn and the speed follows the call rate.
void SpinCoinsAndGems(const Tunnel& tunnel) {
    for (const TunnelSegment& s : tunnel.segments) {
        for (uint32_t coin : s.coins)
            if (GetObjectExists(coin)) RotateObjectLocalX(coin, 2);
        if (s.gem && GetObjectExists(s.gem)) RotateObjectLocalX(s.gem, 2);
    }
}

} // namespace zindral
