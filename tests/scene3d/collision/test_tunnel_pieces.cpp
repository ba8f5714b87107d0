// The generated tunnel pieces as the game places them (scaled by 1.5): the ship's sphere
// slides along every piece's centre line without touching anything, and the inner wall
// stands where the tunnel builder expects it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "CastQueries.h"
#include "TunnelPieces.h"

namespace orbix::test {
namespace {

constexpr float kShipRadius = 10;
constexpr float kStep = 375;
constexpr float kInnerRadius = 70 * kTunnelScale;
// 32 flat sides around the pipe: between the corners the wall is a little nearer.
const float kNearestWall = kInnerRadius * std::cos(kPi / 32);
// The corner's bend is 24 straight sections: its centre line strays this far from the arc.
constexpr float kLineTolerance = 0.25f;

struct Piece {
    std::string file;
    float length;                        // along the centre line
    std::function<Vec3(float)> centre;   // point of the centre line at a distance from the entry
    std::function<Vec3(float)> sideways; // a unit vector across the line there
    std::function<float(Vec3)> offAxis;  // distance of a point from the centre line
    float wallFrom, wallTo;              // part of the line where the wall has the pipe's radius
    bool straight;
};

void PrintTo(const Piece& p, std::ostream* os) {
    *os << p.file;
}

Vec3 AlongMinusX(float s) {
    return {-s, 0, 0};
}
Vec3 Up(float) {
    return {0, 1, 0};
}
float OffXAxis(Vec3 p) {
    return std::sqrt(p.y * p.y + p.z * p.z);
}

// The corner bends about (375, 0, 0): in along +Z at the origin, out along +X at (375, 0, 375).
Vec3 CornerCentre(float s) {
    const float a = s / kStep;
    return {kStep - kStep * std::cos(a), 0, kStep * std::sin(a)};
}
Vec3 CornerSideways(float s) {
    const float a = s / kStep;
    return {-std::cos(a), 0, std::sin(a)}; // towards the inside of the bend
}
float OffCornerLine(Vec3 p) {
    const float inBend = std::sqrt((p.x - kStep) * (p.x - kStep) + p.z * p.z) - kStep;
    return std::sqrt(inBend * inBend + p.y * p.y);
}

const Piece kPieces[] = {
    {"straight-pipe.fbx", kStep, AlongMinusX, Up, OffXAxis, 0, kStep, true},
    {"roundabout-model.fbx", 3 * kStep, AlongMinusX, Up, OffXAxis, 0, 3 * kStep, true},
    // The boss room flares into its chamber; only its mouths have the pipe's radius.
    {"boss-room-large-2-model.fbx", 6 * kStep, AlongMinusX, Up, OffXAxis, 0, 80, true},
    {"pipe-model.fbx", kStep* kPi / 2, CornerCentre, CornerSideways, OffCornerLine, 0, kStep* kPi / 2, false},
};

class TunnelPiece : public ::testing::TestWithParam<Piece> {
  protected:
    void SetUp() override {
        auto tree = BuildCollisionTree(TunnelPieceCorners(GetParam().file));
        ASSERT_NE(tree, nullptr);
        scene_ = {{tree, {}, 1}};
    }
    std::vector<Placed> scene_;
    CollisionResults results_;
};

TEST_P(TunnelPiece, TheShipSlidesFromEntryToExitTouchingNothing) {
    const Piece& piece = GetParam();
    // Frame-sized steps, as the ship flies, and for straight pieces one long move as well.
    for (float s = 0; s < piece.length; s += 10) {
        const Vec3 from = piece.centre(s), to = piece.centre(std::min(s + 10, piece.length));
        ASSERT_FALSE(Slide(results_, scene_, from, to, kShipRadius))
            << "touched at " << s << " of " << piece.length;
    }
    if (piece.straight) {
        EXPECT_FALSE(Slide(results_, scene_, piece.centre(0), piece.centre(piece.length), kShipRadius));
    }
    // Both ends are open: the sphere leaves through them untouched.
    const Vec3 backwards = Normalized(piece.centre(0) - piece.centre(1));
    const Vec3 onwards = Normalized(piece.centre(piece.length) - piece.centre(piece.length - 1));
    EXPECT_FALSE(Slide(results_, scene_, piece.centre(5), piece.centre(0) + backwards * 100, kShipRadius));
    EXPECT_FALSE(Slide(results_, scene_, piece.centre(piece.length - 5),
                       piece.centre(piece.length) + onwards * 100, kShipRadius));
}

TEST_P(TunnelPiece, TheInnerWallStandsAtThePipeRadiusAndStopsTheShip) {
    const Piece& piece = GetParam();
    for (float s = piece.wallFrom + 5; s < piece.wallTo - 5; s += (piece.wallTo - piece.wallFrom) / 7) {
        const Vec3 centre = piece.centre(s);
        for (float side : {1.0f, -1.0f}) {
            const Vec3 across = piece.sideways(s) * side;
            ASSERT_EQ(Cast(results_, scene_, centre, centre + across * 300), 1u) << "no wall at " << s;
            EXPECT_GE(results_.Slot(0)->distance, kNearestWall - kLineTolerance) << "at " << s;
            EXPECT_LE(results_.Slot(0)->distance, kInnerRadius + kLineTolerance) << "at " << s;
            EXPECT_LT(Dot(results_.Slot(0)->normal, across), -0.95f) << "the wall faces the centre line";
            // The ship pushed into the wall glides along its flat sides and rests a radius from it.
            ASSERT_TRUE(Slide(results_, scene_, centre, centre + across * 300, kShipRadius));
            const float off = piece.offAxis(results_.Slot(0)->slide);
            EXPECT_GE(off, kNearestWall - kShipRadius - kLineTolerance) << "at " << s;
            EXPECT_LE(off, kInnerRadius - kShipRadius + kLineTolerance) << "at " << s;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Generated, TunnelPiece, ::testing::ValuesIn(kPieces), [](const auto& info) {
    std::string name = info.param.file.substr(0, info.param.file.find('.'));
    for (char& c : name)
        c = c == '-' ? '_' : c;
    return name;
});

} // namespace
} // namespace orbix::test
