// The pixel places below are where each example puts things on its 640 x 360 canvas.
#include "ExampleCases.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "ExampleRunner.h"
#include "support/TestVideo.h"

namespace orbix::test {
namespace {

int Brightness(const Colour& c) {
    return c.r + c.g + c.b;
}
int Distance(const Colour& a, const Colour& b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

const ColourTest kWhite = [](const Colour& c) { return c.r > 200 && c.g > 200 && c.b > 200; };
const ColourTest kWarm = [](const Colour& c) { return c.r > 150 && c.r > c.b + 80; };
const ColourTest kBlue = [](const Colour& c) { return c.b > 150 && c.b > c.r + 40; };
const ColourTest kYellow = [](const Colour& c) { return c.r > 180 && c.g > 140 && c.b < 90; };
const ColourTest kRed = [](const Colour& c) { return c.r > 150 && c.g < 90 && c.b < 90; };

void CheckHello2d(const Screenshot& shot) {
    EXPECT_TRUE(Near({20, 30, 60}, 3)(shot.At(630, 350)));
    EXPECT_GT(shot.Count({0, 0, 640, 60}, kWhite), 400) << "the greeting along the top";
    EXPECT_GT(shot.Count({280, 140, 360, 220}, kWhite), 100) << "the crosshair in the middle";
    EXPECT_EQ(shot.Count({0, 240, 640, 360}, kWhite), 0);
}

void CheckSprites(const Screenshot& shot) {
    // The strip along the bottom holds frames 1, 9, 17 ... 57 of the explosion: a small hot
    // core first, grey smoke by the fifth.
    EXPECT_GT(
        shot.Count({44, 298, 60, 314}, [](const Colour& c) { return c.r > 200 && c.g > 120 && c.b < 120; }),
        100);
    EXPECT_GT(shot.Count({356, 298, 372, 314},
                         [](const Colour& c) { return std::abs(c.r - c.b) < 30 && c.r > 50 && c.r < 200; }),
              100);
    EXPECT_TRUE(Near({16, 24, 48}, 3)(shot.At(600, 352)));
    // The green crosshair bounces right of the explosion and above the strip.
    const ColourTest green = [](const Colour& c) { return c.g > 200 && c.r < 170 && c.b < 170; };
    EXPECT_GT(shot.Count({250, 0, 640, 250}, green), 30);
    EXPECT_EQ(shot.Count({0, 0, 250, 360}, green) + shot.Count({250, 250, 640, 360}, green), 0);
}

// Lane `mode` of the tweens example: its square's colour, and the band it moves along, from
// x 110 to 400 or, when overshooting, up to a quarter of the way past the end.
ColourTest LaneColour(int mode) {
    return Near({255, 80 + mode * 20, 40}, 6);
}
Region Lane(int mode) {
    return {108, 12 + mode * 38, 500, 40 + mode * 38};
}

void CheckTweens(const Screenshot& shot) {
    for (int mode = 0; mode < 9; ++mode) {
        EXPECT_GT(shot.Count(Lane(mode), LaneColour(mode)), 500) << "lane " << mode;
        EXPECT_LT(shot.Count(shot.Whole(), LaneColour(mode)), 24 * 24 + 40) << "lane " << mode;
    }
    // The program advances the tweens: the ease-out squares, fastest off the mark, have left the
    // start and are ahead of the ease-in ones.
    constexpr int kEaseIn2 = 4, kEaseOut2 = 6;
    const int easeIn = shot.BoundsOf(Lane(kEaseIn2), LaneColour(kEaseIn2)).left;
    const int easeOut = shot.BoundsOf(Lane(kEaseOut2), LaneColour(kEaseOut2)).left;
    EXPECT_GT(easeOut, 140);
    EXPECT_GE(easeOut, easeIn);
    // The chain's square is on its path, between sky blue and green.
    const ColourTest square = [](const Colour& c) {
        return std::abs(c.r - 80) < 8 && std::abs(c.g - 200) < 8;
    };
    EXPECT_GT(shot.Count({450, 50, 625, 265}, square), 900);
}

void CheckText(const Screenshot& shot) {
    // The vector font heading, gold and centred.
    const ColourTest gold = [](const Colour& c) { return c.r > 200 && c.g > 150 && c.g < 230 && c.b < 120; };
    const Bounds heading = shot.BoundsOf({0, 0, 640, 70}, gold);
    EXPECT_GT(shot.Count({0, 0, 640, 70}, gold), 800);
    EXPECT_NEAR(heading.CentreX(), 320, 8);
    // The paragraph wraps into lines no wider than 290 from x = 20.
    const ColourTest grey = Near({220, 220, 230}, 30);
    const Bounds paragraph = shot.BoundsOf({0, 75, 336, 230}, grey);
    EXPECT_GT(shot.Count({0, 75, 336, 230}, grey), 500);
    EXPECT_LE(paragraph.right, 312);
    EXPECT_GT(paragraph.bottom - paragraph.top, 4 * 18);
    EXPECT_GT(shot.Count({330, 80, 640, 105}, Near({90, 220, 255}, 40)), 100) << "the default bitmap font";
    EXPECT_GT(shot.Count({330, 125, 640, 170}, kWhite), 200) << "the font image from media";
    // The letters of the wave each have their own colour: reds and blues among them.
    EXPECT_GT(shot.Count({0, 230, 640, 330}, kRed), 30);
    EXPECT_GT(shot.Count({0, 230, 640, 330}, [](const Colour& c) { return c.b > 180 && c.r < 110; }), 30);
}

// Where the input case moves the pointer to, in the window.
constexpr int kPointerX = 500, kPointerY = 120;

// A user's hand on the mouse: the pointer goes back and forth by a pixel at that place, so the
// window keeps getting motion (a pointer resting there before the window opened reports none).
void MovePointer() {
    static bool right = false;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        ASSERT_EQ(StartTestVideo(SDL_INIT_VIDEO), 0) << SDL_GetError();
    }
    right = !right;
    SDL_WarpMouseGlobal((kDisplayWidth - kWindowWidth) / 2 + kPointerX + (right ? 1 : 0),
                        (kDisplayHeight - kWindowHeight) / 2 + kPointerY);
}

void CheckInput(const Screenshot& shot) {
    // With no key, button, touch or joystick, the panel still lists them all.
    EXPECT_GT(shot.Count({0, 0, 420, 140}, kWhite), 500);
    const Bounds ring =
        shot.BoundsOf(shot.Whole(), [](const Colour& c) { return c.r > 200 && c.g > 180 && c.b < 140; });
    ASSERT_FALSE(ring.empty);
    EXPECT_NEAR(ring.CentreX(), kPointerX + 0.5f, 3);
    EXPECT_NEAR(ring.CentreY(), kPointerY, 3);
}

void CheckAudio(const Screenshot& shot) {
    EXPECT_TRUE(Near({60, 230, 80}, 10)(shot.At(30, 30))) << "the music is playing";
    // The first effect plays on the first frame and its line shows the rate and balance it got;
    // the next plays a second later (longer than five frames can step).
    EXPECT_GT(shot.BoundsOf({40, 110, 640, 130}, kWhite).right, 350);
    EXPECT_LT(shot.BoundsOf({40, 150, 640, 170}, kWhite).right, 250);
    for (int effect = 2; effect <= 4; ++effect)
        EXPECT_TRUE(Near({90, 20, 20}, 10)(shot.At(30, 80 + effect * 40)))
            << "effect " << effect << " is silent";
}

void CheckSpinning3d(const Screenshot& shot) {
    const Colour fog{40, 50, 70};
    EXPECT_GT(Distance(shot.Mean({240, 130, 280, 170}), fog), 30) << "the box";
    // The sun shines from the upper right: the ball is bright there and dark at its lower left,
    // and its shadow on the floor is much darker than the floor either side of it.
    EXPECT_GT(Brightness(shot.At(600, 170)), Brightness(shot.At(520, 250)) + 200);
    const int shadow = Brightness(shot.Mean({385, 288, 405, 302}));
    EXPECT_LT(shadow * 2, Brightness(shot.Mean({270, 295, 300, 305})));
    EXPECT_LT(shadow * 2, Brightness(shot.Mean({490, 300, 510, 310})));
    // Fog: the near floor keeps its colour, the far floor has gone to the fog colour.
    EXPECT_GT(Distance(shot.Mean({560, 330, 640, 360}), fog), 100);
    EXPECT_LT(Distance(shot.Mean({560, 60, 640, 80}), fog), 12);
}

void CheckModels(const Screenshot& shot) {
    EXPECT_GT(shot.Count({320, 0, 640, 290}, kYellow), 300) << "the mine's striped texture";
    const ColourTest notBackground = [](const Colour& c) { return Distance(c, {50, 60, 80}) > 36; };
    EXPECT_GT(shot.Count({0, 60, 320, 260}, notBackground), 3000) << "the ship";
    EXPECT_GT(shot.Count({0, 295, 640, 330}, kWhite), 300) << "what the files told";
}

void CheckCollision(const Screenshot& shot) {
    // The ball starts against the pillar's side and pushes into it: it must stay outside.
    EXPECT_GT(shot.Count(shot.Whole(), kRed), 150);
    EXPECT_EQ(shot.Count({288, 132, 352, 188}, kRed), 0) << "the ball went into the pillar";
    const Bounds ball = shot.BoundsOf(shot.Whole(), kRed);
    EXPECT_GE(ball.left, 150);
    EXPECT_LE(ball.right, 490);
    EXPECT_GE(ball.top, 40);
    EXPECT_LE(ball.bottom, 300);
    EXPECT_GT(shot.Count(shot.Whole(), kYellow), 20) << "where the rays met the walls";
}

void CheckParticles(const Screenshot& shot) {
    // Both run two seconds before the window opens, so both are in full flow from the start.
    // The fire burns on the left from its base up...
    const Bounds fire = shot.BoundsOf({0, 0, 320, 360}, kWarm);
    EXPECT_GT(shot.Count({0, 0, 320, 360}, kWarm), 1000);
    EXPECT_GE(fire.bottom, 290);
    EXPECT_LE(fire.top, 225);
    EXPECT_LT(shot.Count({420, 0, 640, 360}, kWarm), 5);
    // ...and the fountain's sparks on the right rise, spread and fall back: none leave the top.
    const Bounds sparks = shot.BoundsOf({320, 0, 640, 360}, kBlue);
    EXPECT_GT(shot.Count({320, 0, 640, 360}, kBlue), 500);
    EXPECT_GE(sparks.bottom, 280);
    EXPECT_GE(sparks.top, 100);
    EXPECT_LE(sparks.top, 200);
    EXPECT_GE(sparks.right - sparks.left, 120);
    EXPECT_EQ(shot.Count({0, 0, 200, 360}, kBlue), 0);
}

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A first run leaves a count of one for the run under test to read and raise.
void RunFilesOnce() {
    std::filesystem::remove_all(ExampleWriteFolder("files"));
    const Finished first = RunExample("files", {"--frames", "2"});
    ASSERT_TRUE(first.exited && first.status == 0) << first.errors;
}

void CheckFiles(const Screenshot& shot) {
    const std::string notes = ExampleWriteFolder("files") + "media/notes/";
    EXPECT_EQ(FileText(notes + "greeting.txt"), "Hello from the files example.\r\nThis is run number 2.\r\n");
    EXPECT_EQ(FileText(notes + "runs.dat"), std::string("\x02\0\0\0", 4));
    EXPECT_GT(shot.Count({0, 0, 640, 150}, kWhite), 1000) << "what it read and listed";
}

} // namespace

void PrintTo(const ExampleCase& example, std::ostream* out) {
    *out << example.name;
}

const std::vector<ExampleCase>& ExampleCases() {
    static const std::vector<ExampleCase> cases = {
        {"hello2d", 5, nullptr, nullptr, CheckHello2d},
        {"sprites", 10, nullptr, nullptr, CheckSprites},
        {"tweens", 30, nullptr, nullptr, CheckTweens},
        {"text", 5, nullptr, nullptr, CheckText},
        // Enough frames that the pointer surely moves while the window is open.
        {"input", 300, nullptr, MovePointer, CheckInput},
        {"audio", 5, nullptr, nullptr, CheckAudio},
        {"spinning3d", 10, nullptr, nullptr, CheckSpinning3d},
        {"models", 5, nullptr, nullptr, CheckModels},
        {"collision", 30, nullptr, nullptr, CheckCollision},
        {"particles", 5, nullptr, nullptr, CheckParticles},
        {"files", 5, RunFilesOnce, nullptr, CheckFiles},
    };
    return cases;
}

} // namespace orbix::test
