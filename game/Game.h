#pragma once
// The game object: one record for each part of the game, owned together by whoever runs the
// game (the program's main, the test harness, the benchmark). The frame, start-up and the units
// where parts meet take the whole; each part's own functions get only the records they use.
#include "BestRunWatch.h"
#include "BossState.h"
#include "Effects.h"
#include "FrameInput.h"
#include "FrameRateWatch.h"
#include "Hazards.h"
#include "Hud.h"
#include "OptionsScreen.h"
#include "RunRecording.h"
#include "Session.h"
#include "Settings.h"
#include "Ship.h"
#include "Templates.h"
#include "Tunnel.h"
#include "Weapons.h"

namespace zindral {

struct Game {
    Session session;
    Ship ship;
    Tunnel tunnel;
    Hazards hazards;
    Weapons weapons;
    BossState boss;
    Hud hud;
    Effects effects;
    Templates templates;
    // This frame's input, as read or replayed.
    FrameInput input;
    // The player's settings in play, as the settings file keeps them.
    Settings settings;
    OptionsScreen options;
    FrameRateWatch frameRate;
    // The live run as it is played, and the stored best run the title offers or plays back.
    RunRecording runRecording;
    BestRunWatch bestRun;
};

} // namespace zindral
