// Sprite getters for flips, shape overlap and distance, and coordinate conversions, with the
// reports and zero results of unknown IDs.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "core/FrameState.h"
#include "graphics2d/Graphics2DTestImages.h"
#include "graphics2d/RenderFixture.h"
#include "renderer/ReportCapture.h"
#include <orbix/Sprites.h>

namespace orbix {
namespace {

using SpriteQueries = test::RenderFixture;

// A square sprite without image whose pivot (its centre) is at (cx, cy).
uint32_t Square(float cx, float cy, float side, float degrees = 0) {
    uint32_t s = CreateSprite(0);
    SetSpriteSize(s, side, side);
    SetSpritePositionByOffset(s, cx, cy);
    // The turn is about the pivot, so (cx, cy) stays the centre at any angle. The expected corners
    // and distances in the tests below rest on that.
    SetSpriteAngle(s, degrees);
    return s;
}

// Each case must give both results at once: a zero return and exactly the one expected message.
// IDs 77 and 78 must not belong to a live sprite here.
TEST_F(SpriteQueries, UnknownIdsReportAndGiveZero) {
    test::ReportCapture reports;
    // A live partner for the two-sprite commands, so that only the other ID is unknown and a
    // single report is expected.
    const uint32_t real = Square(100, 100, 50);
    struct Case {
        const char* command;
        // One float signature serves all commands. The setters return nothing, so the comma
        // operator supplies their 0.0f; for them only the report is a real check.
        std::function<float()> call;
        const char* message;
    };
    // The box and circle queries cover a huge area, so their zero has to come from the unknown ID
    // and not from a shape that missed.
    const Case cases[] = {
        {"SetSpriteUV", [] { return SetSpriteUV(77, 0, 0, 0, 1, 1, 0, 1, 1), 0.0f; },
         "Sprite 77 does not exist"},
        {"ResetSpriteUV", [] { return ResetSpriteUV(77), 0.0f; }, "Sprite 77 does not exist"},
        {"SetSpriteShader", [] { return SetSpriteShader(77, 0), 0.0f; },
         "Failed to set shader for sprite 77 - sprite does not exist"},
        {"GetSpriteFlippedH", [] { return float(GetSpriteFlippedH(77)); }, "Sprite 77 does not exist"},
        {"GetSpriteFlippedV", [] { return float(GetSpriteFlippedV(77)); }, "Sprite 77 does not exist"},
        {"GetSpriteInBox", [] { return float(GetSpriteInBox(77, -1e6f, -1e6f, 1e6f, 1e6f)); },
         "Sprite 77 does not exist"},
        {"GetSpriteInCircle", [] { return float(GetSpriteInCircle(77, 0, 0, 1e6f)); },
         "Sprite 77 does not exist"},
        {"GetSpriteCollision first", [&] { return float(GetSpriteCollision(77, real)); },
         "Sprite 77 does not exist"},
        {"GetSpriteCollision second", [&] { return float(GetSpriteCollision(real, 78)); },
         "Sprite 78 does not exist"},
        {"GetSpriteDistance", [&] { return GetSpriteDistance(real, 78); }, "Sprite 78 does not exist"},
        {"GetWorldXFromSprite", [] { return GetWorldXFromSprite(77, 5, 5); }, "Sprite 77 does not exist"},
        {"GetWorldYFromSprite", [] { return GetWorldYFromSprite(77, 5, 5); }, "Sprite 77 does not exist"},
        {"GetSpriteXFromWorld", [] { return GetSpriteXFromWorld(77, 5, 5); }, "Sprite 77 does not exist"},
        {"GetSpriteYFromWorld", [] { return GetSpriteYFromWorld(77, 5, 5); }, "Sprite 77 does not exist"},
        {"GetSpriteXFromPixel", [] { return GetSpriteXFromPixel(77, 5); }, "Sprite 77 does not exist"},
        {"GetSpriteYFromPixel", [] { return GetSpriteYFromPixel(77, 5); }, "Sprite 77 does not exist"},
    };
    for (const Case& c : cases) {
        // The whole list is compared below, so messages left from the previous case would fail
        // this one. For the same reason a command that reports twice fails.
        reports.errors.clear();
        EXPECT_EQ(c.call(), 0.0f) << c.command;
        EXPECT_EQ(reports.errors, std::vector<std::string>{c.message}) << c.command;
    }
    // Both IDs unknown: both are reported.
    reports.errors.clear();
    EXPECT_EQ(GetSpriteDistance(77, 78), 0.0f);
    // The order counts too: the first argument is reported first, and an unknown first ID does not
    // keep the second from being looked up.
    EXPECT_EQ(reports.errors,
              (std::vector<std::string>{"Sprite 77 does not exist", "Sprite 78 does not exist"}));
}

TEST_F(SpriteQueries, FlipGettersFollowEachAxis) {
    const uint32_t s = Square(0, 0, 10);
    // The order shows that flips are set, not toggled: going from {0, 1} to {1, 1} must leave the
    // vertical flip at 1, and going from {1, 0} to {0, 1} must clear the horizontal one.
    const int flips[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (const auto& f : flips) {
        SetSpriteFlip(s, f[0], f[1]);
        EXPECT_EQ(GetSpriteFlippedH(s), f[0]);
        EXPECT_EQ(GetSpriteFlippedV(s), f[1]);
    }
}

// A 100-unit square turned 45° about (500, 500) is a diamond with corners 70.7 from its
// centre: its bounding box reaches cases that its outline does not.
TEST_F(SpriteQueries, BoxAndCircleOverlapFollowTheTurnedOutline) {
    // Covers 450 to 550 on both axes. The diamond shares its centre, so one query can be put to
    // both outlines.
    const uint32_t upright = Square(500, 500, 100);
    const uint32_t diamond = Square(500, 500, 100, 45);
    struct Case {
        const char* shape;
        std::function<int(uint32_t)> query;
        int upright, diamond;
    };
    // The upright corner box holds the corner (550, 450), but its point nearest the diamond, (540,
    // 455), is 40 + 45 = 85 from the centre along the axes, more than 70.7. The circle at (560,
    // 560) is 34.9 from the diamond's edge, beyond its radius of 30. The circle at (640, 500)
    // reaches left to 570, just past the tip at 570.7 but short of the upright edge at 550. A
    // shared edge counts as overlap.
    const Case cases[] = {
        {"box over the centre", [](uint32_t s) { return GetSpriteInBox(s, 490, 490, 510, 510); }, 1, 1},
        {"box with swapped corners", [](uint32_t s) { return GetSpriteInBox(s, 510, 510, 490, 490); }, 1, 1},
        {"box covering all", [](uint32_t s) { return GetSpriteInBox(s, 0, 0, 1000, 1000); }, 1, 1},
        {"box on the upright corner", [](uint32_t s) { return GetSpriteInBox(s, 540, 445, 560, 455); }, 1, 0},
        {"box touching the right edge", [](uint32_t s) { return GetSpriteInBox(s, 550, 460, 600, 540); }, 1,
         1},
        {"box beyond both", [](uint32_t s) { return GetSpriteInBox(s, 580, 400, 600, 600); }, 0, 0},
        {"circle on the upright corner", [](uint32_t s) { return GetSpriteInCircle(s, 560, 560, 30); }, 1, 0},
        {"circle reaching the diamond's tip", [](uint32_t s) { return GetSpriteInCircle(s, 640, 500, 70); },
         0, 1},
        {"tiny circle inside", [](uint32_t s) { return GetSpriteInCircle(s, 500, 500, 0.5f); }, 1, 1},
        {"circle far away", [](uint32_t s) { return GetSpriteInCircle(s, 900, 900, 100); }, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.query(upright), c.upright) << c.shape << " (upright)";
        EXPECT_EQ(c.query(diamond), c.diamond) << c.shape << " (diamond)";
    }
}

// Distance is the gap between the nearest points of the outlines, not between centres. It is 0 for
// shapes that touch or overlap, never a negative depth.
TEST_F(SpriteQueries, CollisionAndDistanceBetweenOutlines) {
    const uint32_t a = Square(100, 100, 100); // covers 50..150
    struct Case {
        const char* layout;
        float cx, cy, degrees;
        int collides;
        float distance;
    };
    // Worked gaps: corner (150, 150) to corner (250, 250) is 141.4; the tip at 300 - 70.7 = 229.3
    // lies 79.3 from the edge at 150; the last case gives 69.3 / 1.414, about 49.
    const Case cases[] = {
        {"overlapping", 180, 100, 0, 1, 0},
        {"edges touching", 200, 100, 0, 1, 0},
        {"50 apart sideways", 250, 100, 0, 0, 50},
        {"corner to corner", 300, 300, 0, 0, 100 * std::sqrt(2.0f)},
        {"turned, tip nearest", 300, 100, 45, 0, 300 - 70.710678f - 150},
        // Bounding boxes overlap (the diamond's starts at 149.3) but the outlines stay apart:
        // the square's corner (150, 150) faces the diamond's edge x + y = 440 - 70.7.
        {"turned, bounds overlapping", 220, 220, 45, 0, (440 - 70.710678f - 300) / std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        const uint32_t b = Square(c.cx, c.cy, 100, c.degrees);
        EXPECT_EQ(GetSpriteCollision(a, b), c.collides) << c.layout;
        // Asked both ways round, since the result must not depend on which sprite is named first,
        // even when only one is turned.
        EXPECT_EQ(GetSpriteCollision(b, a), c.collides) << c.layout;
        EXPECT_NEAR(GetSpriteDistance(a, b), c.distance, 0.01f) << c.layout;
        EXPECT_NEAR(GetSpriteDistance(b, a), c.distance, 0.01f) << c.layout;
        DeleteSprite(b);
    }
}

TEST_F(SpriteQueries, SpriteAndWorldCoordinatesTurnWithTheSpriteAndIgnorePixelAspect) {
    // A pixel aspect other than 1 stretches the drawn quad but not these conversions.
    Display().pixelAspectFactor = 1.5f;
    // Sprite coordinates are measured from the pivot, so (0, 0) maps to (100, 200) whatever the
    // angle.
    const uint32_t s = Square(100, 200, 40, 90);
    struct Case {
        float x, y;
        float worldX, worldY;
    };
    // A quarter turn takes the sprite's x axis onto world y, so (x, y) lands on (100 - y, 200 +
    // x): (-3, 4) gives (96, 197).
    const Case cases[] = {{0, 0, 100, 200}, {10, 0, 100, 210}, {0, 10, 90, 200}, {-3, 4, 96, 197}};
    for (const Case& c : cases) {
        EXPECT_NEAR(GetWorldXFromSprite(s, c.x, c.y), c.worldX, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(GetWorldYFromSprite(s, c.x, c.y), c.worldY, 1e-3f) << c.x << "," << c.y;
        // The way back must undo the way out, so the same table is read from right to left.
        EXPECT_NEAR(GetSpriteXFromWorld(s, c.worldX, c.worldY), c.x, 1e-3f) << c.x << "," << c.y;
        EXPECT_NEAR(GetSpriteYFromWorld(s, c.worldX, c.worldY), c.y, 1e-3f) << c.x << "," << c.y;
    }
}

TEST_F(SpriteQueries, PixelsScaleByTheShownSizeOverTheImageSize) {
    const uint32_t image = test::AddImage(30, test::ColourStrip({{255, 255, 255, 255}}, 64, 32));
    const uint32_t s = CreateSprite(image);
    // The scale differs per axis, 256 / 64 = 4 across and 64 / 32 = 2 down, so a mix-up of the
    // axes would show.
    SetSpriteSize(s, 256, 64);
    EXPECT_FLOAT_EQ(GetSpriteXFromPixel(s, 16), 64);
    EXPECT_FLOAT_EQ(GetSpriteYFromPixel(s, 8), 16);
    // Pixels outside the image are scaled like the others, not clamped to its edge.
    EXPECT_FLOAT_EQ(GetSpriteXFromPixel(s, -4), -16);
    // Without an image there is no pixel size to divide by, and the result is 0 although the
    // sprite itself has a size.
    const uint32_t plain = Square(0, 0, 50);
    EXPECT_EQ(GetSpriteXFromPixel(plain, 16), 0.0f);
    EXPECT_EQ(GetSpriteYFromPixel(plain, 16), 0.0f);
}

} // namespace
} // namespace orbix
