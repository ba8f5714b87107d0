// The tunnel builder's tables against the generated models: every piece kind laid from every
// heading with the engine's model reader, its local-axis turns and its collision casts. Each
// far opening must land on the new build cursor, and the ship's sphere must fly the centre
// line from the entrance to the exit without touching anything.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "PieceLayout.h"
#include "core/Math3D.h"
#include "scene3d/collision/CollisionCast.h"
#include "scene3d/collision/CollisionTree.h"
#include "scene3d/collision/SphereSlide.h"
#include "scene3d/models/ModelReader.h"

namespace {

using namespace orbix;
using zindral::PieceKind;
using zindral::PiecePlacement;
using zindral::Point3;

constexpr float kPipeScale = 1.5f;
constexpr float kShipRadius = 10.0f;

Vec3 ToVec(Point3 p) {
    return {p.x, p.y, p.z};
}

struct LocalModel {
    std::vector<Vec3> corners; // three per triangle, model units
    std::shared_ptr<const CollisionTree> tree;
};

LocalModel Read(const std::string& file) {
    ModelData data;
    LocalModel model;
    if (!ReadModel(std::string("raw:") + ORBIX_MEDIA_DIR + "/models/" + file, 0, false, data)) return model;
    for (const MeshData& mesh : data.meshes)
        for (const VertexAttribData& attribute : mesh.attributes) {
            if (attribute.name != "position") continue;
            for (uint32_t index : mesh.indices) {
                const float* p = &attribute.floats[index * 3];
                model.corners.push_back({p[0], p[1], p[2]});
            }
        }
    model.tree = BuildCollisionTree(model.corners);
    return model;
}

const LocalModel& Model(const std::string& file) {
    static std::map<std::string, LocalModel> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.emplace(file, Read(file)).first;
    return it->second;
}

// The object's rotation after the builder's turns, each about the object's own axis.
Quat Turned(const PiecePlacement& placement) {
    Quat q;
    for (int i = 0; i < placement.turnCount; ++i) {
        const zindral::Turn& t = placement.turns[i];
        Quat about = t.axis == 'X'   ? QuatAboutX(t.degrees)
                     : t.axis == 'Y' ? QuatAboutY(t.degrees)
                                     : QuatAboutZ(t.degrees);
        q = q * about;
    }
    return q;
}

const char* ModelFile(PieceKind kind) {
    switch (kind) {
    case PieceKind::LongStraight:
        return "roundabout-model.fbx";
    case PieceKind::Straight:
        return "straight-pipe.fbx";
    case PieceKind::BossRoom:
        return "boss-room-large-2-model.fbx";
    default:
        return "pipe-model.fbx";
    }
}

const char* KindName(PieceKind kind) {
    constexpr const char* kNames[] = {"CornerA",      "CornerB",  "CornerC", "CornerD",
                                      "LongStraight", "Straight", "BossRoom"};
    return kNames[static_cast<int>(kind) - 1];
}

struct ChainCase {
    PieceKind kind;
    int directionIn;
};

std::vector<ChainCase> AllCases() {
    std::vector<ChainCase> cases;
    for (int k = 1; k <= 7; ++k)
        for (int d = 0; d < 6; ++d)
            cases.push_back({static_cast<PieceKind>(k), d});
    return cases;
}

// One piece laid at a lattice point away from the origin, with its entrance's exit blocker.
struct LaidPiece {
    Point3 start, end;
    int directionIn = 0, directionOut = 0;
    const LocalModel* pipe = nullptr;
    const LocalModel* plate = nullptr;
    CollisionTransform pipeAt, plateAt;

    std::vector<Vec3> WorldCorners() const {
        Mat4 m = TransformMatrix(pipeAt.position, pipeAt.rotation, pipeAt.scale);
        std::vector<Vec3> out;
        for (Vec3 p : pipe->corners)
            out.push_back(TransformPoint(m, p));
        return out;
    }

    // One whole sphere-cast query over the pipe and the plate, as the engine's casts run it.
    bool Cast(CollisionResults& results, Vec3 a, Vec3 b, float radius) const {
        results.BeginQuery();
        SphereCastTree(*pipe->tree, pipeAt, a, b, radius, 1, results);
        SphereCastTree(*plate->tree, plateAt, a, b, radius, 2, results);
        return results.Found();
    }

    bool Slide(CollisionResults& results, Vec3 a, Vec3 b) const {
        return SphereSlide(results, a, b, kShipRadius,
                           [this, &results](Vec3 s, Vec3 e, float r) { return Cast(results, s, e, r); });
    }
};

LaidPiece Lay(const ChainCase& c) {
    LaidPiece piece;
    piece.start = {375, -750, 1125};
    piece.directionIn = c.directionIn;
    PiecePlacement placement = zindral::PlacementFor(c.kind, c.directionIn);
    piece.end = piece.start + placement.cursorStep;
    piece.directionOut = placement.directionOut;
    piece.pipe = &Model(ModelFile(c.kind));
    piece.plate = &Model("exit-blocker.fbx");
    piece.pipeAt = {ToVec(piece.start), Turned(placement), {kPipeScale, kPipeScale, kPipeScale}};
    piece.plateAt = {ToVec(piece.start), Turned(zindral::ExitBlockerPlacement(c.directionIn)), {1, 1, 1}};
    return piece;
}

struct Opening {
    int vertices = 0;
    Vec3 centroid{};
    bool anythingBeyond = false;
};

// The ring of the piece's corners lying in the plane through `at` across `heading`.
Opening OpeningAt(const std::vector<Vec3>& corners, Point3 at, int heading, float beyondSign) {
    Opening o;
    Vec3 n = ToVec(zindral::DirectionVector(heading)), centre = ToVec(at);
    for (Vec3 p : corners) {
        float along = Dot(p - centre, n);
        if (along * beyondSign > 0.1f) o.anythingBeyond = true;
        if (std::abs(along) > 0.1f || Length(p - centre) > 130) continue;
        ++o.vertices;
        o.centroid = o.centroid + p;
    }
    if (o.vertices) o.centroid = o.centroid * (1.0f / static_cast<float>(o.vertices));
    return o;
}

class TunnelChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(TunnelChain, OpeningsSitOnTheCursorBeforeAndAfterThePiece) {
    LaidPiece piece = Lay(GetParam());
    ASSERT_FALSE(piece.pipe->corners.empty());
    std::vector<Vec3> corners = piece.WorldCorners();
    Opening in = OpeningAt(corners, piece.start, piece.directionIn, -1);
    Opening out = OpeningAt(corners, piece.end, piece.directionOut, 1);
    EXPECT_GT(in.vertices, 8);
    EXPECT_GT(out.vertices, 8);
    EXPECT_LT(Length(in.centroid - ToVec(piece.start)), 0.5f);
    EXPECT_LT(Length(out.centroid - ToVec(piece.end)), 0.5f);
    EXPECT_FALSE(in.anythingBeyond) << "a wall juts back into the piece before";
    EXPECT_FALSE(out.anythingBeyond) << "a wall juts into the next piece";
}

TEST_P(TunnelChain, ShipSphereFliesTheCentreLineWithoutContact) {
    LaidPiece piece = Lay(GetParam());
    CollisionResults results;
    float length = zindral::CentreLineLength(piece.start, piece.end, piece.directionIn, piece.directionOut);
    const int steps = static_cast<int>(length / 3.0f);
    Point3 previous = piece.start;
    for (int i = 1; i <= steps; ++i) {
        Point3 next = zindral::CentreLinePoint(piece.start, piece.end, piece.directionIn, piece.directionOut,
                                               static_cast<float>(i) / steps);
        ASSERT_FALSE(piece.Slide(results, ToVec(previous), ToVec(next)))
            << "contact at step " << i << " of " << steps << ", hit " << results.Slot(0)->hitId;
        previous = next;
    }
    EXPECT_LT(zindral::Distance(previous, piece.end), 0.01f);
}

TEST_P(TunnelChain, WallsAndTheEntrancePlateStopTheShip) {
    LaidPiece piece = Lay(GetParam());
    CollisionResults results;
    // Sideways from the middle of the centre line into the wall (the boss room is 450 wide).
    Point3 middle =
        zindral::CentreLinePoint(piece.start, piece.end, piece.directionIn, piece.directionOut, 0.5f);
    Vec3 heading = ToVec(zindral::DirectionVector(piece.directionIn));
    Vec3 across = std::abs(heading.y) > 0.5f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
    EXPECT_TRUE(piece.Cast(results, ToVec(middle), ToVec(middle) + across * 600, kShipRadius));
    EXPECT_EQ(results.Slot(0)->hitId, 1u);
    // Backing out of the entrance meets the plate's face; it is one-sided, so flying in does not.
    Vec3 start = ToVec(piece.start);
    EXPECT_TRUE(piece.Cast(results, start + heading * 30, start - heading * 30, kShipRadius));
    EXPECT_EQ(results.Slot(0)->hitId, 2u);
}

INSTANTIATE_TEST_SUITE_P(EveryKindFromEveryHeading, TunnelChain, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) {
                             return std::string(KindName(info.param.kind)) + "_from" +
                                    std::to_string(info.param.directionIn);
                         });

} // namespace
