#pragma once
// How each tunnel piece is laid on the 375-unit lattice: the turns that give its model the
// heading of the open end, where the open end moves and which way it then points. Plain data
// with no engine calls, so the geometry tests check the builder's own tables against the models.
#include <array>

namespace zindral {

// The open end's heading.
enum Direction : int { kPlusY = 0, kMinusY = 1, kMinusX = 2, kPlusX = 3, kPlusZ = 4, kMinusZ = 5 };

enum class PieceKind : int { CornerA = 1, CornerB, CornerC, CornerD, LongStraight, Straight, BossRoom };

constexpr float kSegmentLength = 375.0f;

struct Point3 {
    float x = 0, y = 0, z = 0;
};
Point3 operator+(Point3 a, Point3 b);
Point3 operator-(Point3 a, Point3 b);
Point3 operator*(Point3 a, float k);
float Dot(Point3 a, Point3 b);
float Distance(Point3 a, Point3 b);

// A turn about one of the piece's own axes ('X', 'Y' or 'Z'), in degrees.
struct Turn {
    char axis = 0;
    float degrees = 0;
};

struct PiecePlacement {
    std::array<Turn, 2> turns{};
    int turnCount = 0;
    Point3 cursorStep; // in world units
    int directionOut = kPlusZ;
};

bool IsCorner(PieceKind kind);
// Lattice steps a straight kind spans (1, 3 or 6); corners span one in and one out.
int StraightSteps(PieceKind kind);
PiecePlacement PlacementFor(PieceKind kind, int directionIn);
// The unit vector of a heading.
Point3 DirectionVector(int direction);
// The turn that makes the exit blocker plate (facing +Z) face along a heading; none for +Z.
PiecePlacement ExitBlockerPlacement(int direction);

// A point of a piece's centre line: t runs from 0 at its start to 1 at its end. Corners bend
// about start + L·(heading out) with radius L.
Point3 CentreLinePoint(Point3 start, Point3 end, int directionIn, int directionOut, float t);
// Length of that centre line.
float CentreLineLength(Point3 start, Point3 end, int directionIn, int directionOut);

} // namespace zindral
