/*
 * Gives, for a piece kind and the heading it is entered by, the model's turns, the open end's move
 * and the heading out. Corners read all three from one of four tables; straight kinds share one
 * table of turns and work out their move from heading and length. The heading out is the next
 * piece's heading in, which is how pieces chain. The centre-line functions take the same start,
 * end and headings and give points and lengths along the piece.
 */
#include "PieceLayout.h"

#include <cmath>

namespace zindral {

Point3 operator+(Point3 a, Point3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
Point3 operator-(Point3 a, Point3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
Point3 operator*(Point3 a, float k) {
    return {a.x * k, a.y * k, a.z * k};
}
float Dot(Point3 a, Point3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Distance(Point3 a, Point3 b) {
    return std::sqrt(Dot(a - b, a - b));
}

namespace {

constexpr float L = kSegmentLength;

// In each row `step` is one L along the heading in plus one L along `out`, so the two must be
// changed together: CornerA entered along +Z leaves along -X and steps (-375, 0, 375).
struct CornerRow {
    Turn first, second;
    Point3 step;
    int out;
};

// Rows by heading in (0 +Y, 1 -Y, 2 -X, 3 +X, 4 +Z, 5 -Z). A turn with axis 0 is no turn.
constexpr CornerRow kCornerA[6] = {
    {{'X', 90}, {'Y', 180}, {-L, L, 0}, kMinusX},  {{'Z', 180}, {'X', -90}, {-L, -L, 0}, kMinusX},
    {{'Z', 180}, {'Y', 90}, {-L, 0, -L}, kMinusZ}, {{'Y', -90}, {'X', 180}, {L, 0, L}, kPlusZ},
    {{'Z', 180}, {}, {-L, 0, L}, kMinusX},         {{'Z', 180}, {'Y', 180}, {L, 0, -L}, kPlusX},
};
constexpr CornerRow kCornerB[6] = {
    {{'X', -90}, {}, {L, L, 0}, kPlusX},  {{'X', 90}, {}, {L, -L, 0}, kPlusX},
    {{'Y', -90}, {}, {-L, 0, L}, kPlusZ}, {{'Y', 90}, {}, {L, 0, -L}, kMinusZ},
    {{}, {}, {L, 0, L}, kPlusX},          {{'Y', 180}, {}, {-L, 0, -L}, kMinusX},
};
constexpr CornerRow kCornerC[6] = {
    {{'X', -90}, {'Z', 90}, {0, L, -L}, kMinusZ}, {{'X', 90}, {'Z', 90}, {0, -L, L}, kPlusZ},
    {{'Z', 90}, {'X', -90}, {-L, L, 0}, kPlusY},  {{'Z', 90}, {'X', 90}, {L, L, 0}, kPlusY},
    {{'Z', 90}, {}, {0, L, L}, kPlusY},           {{'X', -180}, {'Z', 90}, {0, -L, -L}, kMinusY},
};
constexpr CornerRow kCornerD[6] = {
    {{'Z', -90}, {'Y', -90}, {0, L, L}, kPlusZ},   {{'Z', -90}, {'Y', 90}, {0, -L, -L}, kMinusZ},
    {{'X', 90}, {'Y', -90}, {-L, -L, 0}, kMinusY}, {{'X', -90}, {'Y', 90}, {L, -L, 0}, kMinusY},
    {{'Z', -90}, {}, {0, -L, L}, kMinusY},         {{'Z', -90}, {'Y', 180}, {0, L, -L}, kPlusY},
};
// Straight kinds run along their local -X.
constexpr Turn kStraightTurns[6][2] = {
    {{'Z', 90}, {'Y', 180}}, {{'Z', 90}, {}}, {{}, {}},
    {{'Z', 180}, {}},        {{'Y', 90}, {}}, {{'Y', 90}, {'Z', 180}},
};
constexpr Turn kExitBlockerTurns[6] = {{'X', -90}, {'X', 90}, {'Y', -90}, {'Y', 90}, {}, {'X', 180}};

// Packs the real turns from index 0 and keeps their order, which matters because turns about
// different axes do not commute. With two empty turns, as for CornerB along +Z, turnCount stays 0.
PiecePlacement FromTurns(Turn first, Turn second) {
    PiecePlacement p;
    for (Turn t : {first, second})
        if (t.axis) p.turns[p.turnCount++] = t;
    return p;
}

// Call only after IsCorner: a straight kind would fall through to CornerD's rows.
const CornerRow* CornerTable(PieceKind kind) {
    switch (kind) {
    case PieceKind::CornerA:
        return kCornerA;
    case PieceKind::CornerB:
        return kCornerB;
    case PieceKind::CornerC:
        return kCornerC;
    default:
        return kCornerD;
    }
}

} // namespace

// Relies on the four corners coming first in PieceKind.
bool IsCorner(PieceKind kind) {
    return kind <= PieceKind::CornerD;
}

int StraightSteps(PieceKind kind) {
    if (kind == PieceKind::LongStraight) return 3;
    if (kind == PieceKind::BossRoom) return 6;
    return 1;
}

Point3 DirectionVector(int direction) {
    constexpr Point3 kVectors[6] = {{0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    return kVectors[direction];
}

// `directionIn` indexes the tables unchecked, so it must be 0 to 5.
PiecePlacement PlacementFor(PieceKind kind, int directionIn) {
    if (IsCorner(kind)) {
        const CornerRow& row = CornerTable(kind)[directionIn];
        PiecePlacement p = FromTurns(row.first, row.second);
        p.cursorStep = row.step;
        p.directionOut = row.out;
        return p;
    }
    PiecePlacement p = FromTurns(kStraightTurns[directionIn][0], kStraightTurns[directionIn][1]);
    // A LongStraight along +Y moves the open end by 3 * 375, to (0, 1125, 0) from the origin.
    p.cursorStep = DirectionVector(directionIn) * (L * static_cast<float>(StraightSteps(kind)));
    p.directionOut = directionIn;
    return p;
}

PiecePlacement ExitBlockerPlacement(int direction) {
    PiecePlacement p = FromTurns(kExitBlockerTurns[direction], {});
    p.directionOut = direction;
    return p;
}

Point3 CentreLinePoint(Point3 start, Point3 end, int directionIn, int directionOut, float t) {
    if (directionIn == directionOut) return start + (end - start) * t;
    // A quarter circle about the bend centre, from the start to the end.
    Point3 centre = start + DirectionVector(directionOut) * L;
    // A quarter turn in radians at t = 1. From the origin, in along +Z and out along -X, the
    // centre is (-375, 0, 0) and t = 0.5 gives about (-110, 0, 265).
    float a = t * 1.5707964f;
    return centre + (start - centre) * std::cos(a) + (end - centre) * std::sin(a);
}

float CentreLineLength(Point3 start, Point3 end, int directionIn, int directionOut) {
    if (directionIn == directionOut) return Distance(start, end);
    // A quarter of a circle of radius L, about 589 units; the end points play no part.
    return L * 1.5707964f;
}

} // namespace zindral
