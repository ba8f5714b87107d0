// Mouse steering on a screen of its own size (ZINDRAL_SCREEN_WIDTH x ZINDRAL_SCREEN_HEIGHT):
// the ship turns by the canvas units the mouse moved, whatever the screen, and between frames
// the pointer waits at the canvas centre, never at a screen edge where it could not move on.
#include <gtest/gtest.h>

#include <cmath>

#include "GameOnOwnDisplay.h"
#include <orbix/Orbix.h>

namespace zindral::test {
namespace {

using namespace orbix;

class Screen : public GameOnOwnDisplay<ZINDRAL_SCREEN_WIDTH, ZINDRAL_SCREEN_HEIGHT> {
  protected:
    void SetUp() override {
        GameOnOwnDisplay::SetUp();
        ASSERT_EQ(GetDeviceWidth(), ZINDRAL_SCREEN_WIDTH) << "the game fills the screen";
        Click(300, 500);
        ASSERT_EQ(game.session.state, kPlaying);
    }
};

TEST_F(Screen, MouseMovementTurnsTheShipBySixthsOfADegreeOfCanvas) {
    const uint32_t ship = game.ship.sphere;
    MoveMouse(90, 0);
    Frame();
    EXPECT_NEAR(GetObjectAngleY(ship), 15.0f, 0.3f);
    MoveMouse(-180, 0);
    Frame();
    EXPECT_NEAR(GetObjectAngleY(ship), 360.0f - 15.0f, 0.3f) << "and back the other way";
}

TEST_F(Screen, WithoutRelativeMotionThePointerIsParkedAtTheCanvasCentre) {
    // The window system may refuse relative mode; then the pointer is re-centred each frame.
    SetRawMouseRelative(0);
    // One still frame parks the pointer; the turns are counted from there.
    Frame();
    const uint32_t ship = game.ship.sphere;
    const float before = GetObjectAngleY(ship);
    for (int i = 0; i < 3; ++i) {
        MoveMouse(120, 0);
        Frame();
        EXPECT_NEAR(GetPointerX(), 960.0f, 2.0f) << "frame " << i;
    }
    EXPECT_NEAR(std::remainder(GetObjectAngleY(ship) - before, 360.0f), 60.0f, 1.0f)
        << "three turns of 20 degrees to the right";
    MoveMouse(0, 90);
    Frame();
    EXPECT_NEAR(GetPointerY(), 540.0f, 2.0f);
    EXPECT_NEAR(std::abs(std::remainder(GetObjectAngleX(ship), 360.0f)), 15.0f, 0.5f)
        << "a pitch of 15 degrees";
}

} // namespace
} // namespace zindral::test
