#pragma once
// The game harness on a virtual display of its own, started before the harness connects: no
// other test program's window can take the focus away (the game pauses when it loses it), so
// such a program can run beside the others.
#include "GameHarness.h"
#include "PrivateDisplay.h"

namespace zindral::test {

template <int Width, int Height> class GameOnOwnDisplay : public GameHarness {
  protected:
    static void SetUpTestSuite() {
        // Once per program: SDL stays connected to the first display for the whole run.
        if (!displayStarted) displayStarted = StartPrivateDisplay(Width, Height);
        if (displayStarted) GameHarness::SetUpTestSuite();
    }
    void SetUp() override {
        ASSERT_TRUE(displayStarted) << "Xvfb did not start";
        GameHarness::SetUp();
    }

    static inline bool displayStarted = false;
};

// The same game, its tunnel built from a fixed seed from the first start, for tests that need
// one particular tunnel.
template <unsigned TunnelSeed> class SeededGame : public GameOnOwnDisplay<1920, 1080> {
  protected:
    unsigned Seed() const override { return TunnelSeed; }
};

} // namespace zindral::test
