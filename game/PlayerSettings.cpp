/*
 * Carries the settings from the file into the running game: volumes, render scale, frame rate
 * counter and window. Loading only fills the data, so ApplySettings has to follow it, and the
 * window mode is applied separately from the session's copy.
 */
#include "PlayerSettings.h"

#include "FrameRateWatch.h"
#include "GameConstants.h"
#include "Interface.h"
#include "SettingsFile.h"
#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

void LoadPlayerSettings(Game& g) {
    Session& session = g.session;
    // A later start keeps the settings as changed during the session instead of reading the file
    // again.
    if (session.settingsLoaded) return;
    session.settingsLoaded = true;
    g.settings = LoadSettings();
    if (session.windowFromSettings) session.fullScreen = g.settings.fullScreen;
}

void ApplySettings(Game& g) {
    ApplyVolumes(g.settings);
    ApplyRenderScale(g);
    BuildFrameRateCounter(g.frameRate, g.settings.showFrameRate);
}

void ApplyVolumes(const Settings& settings) {
    SetMusicSystemVolumeOGG(settings.musicVolume);
    SetSoundSystemVolume(settings.effectsVolume);
}

void ApplyRenderScale(Game& g) {
    // Auto starts again from the full resolution and lowers it only once frames run slow.
    g.frameRate.governor.Reset();
    SetRenderScale(g.settings.renderScale == RenderScaleChoice::Auto
                       ? g.frameRate.governor.Scale()
                       : FixedRenderScale(g.settings.renderScale));
}

void SetInvertMouse(Game& g, bool invert) {
    g.settings.invertMouse = invert;
    // Once a run starts the checkbox is gone until the title shows again.
    if (GetSpriteExists(g.hud.invertCheckedSprite)) ShowInvertCheckbox(g.hud, invert);
}

void ApplyWindowMode(const Session& session) {
    if (session.fullScreen)
        SetWindowSize(kCanvasWidth, kCanvasHeight, 1);
    else
        SetWindowSize(session.windowWidth, session.windowHeight, 0);
}

void SetFullScreen(Game& g, bool fullScreen) {
    // Both copies change together: the settings' one is what gets saved, the session's one is what
    // ApplyWindowMode reads.
    g.settings.fullScreen = g.session.fullScreen = fullScreen;
    ApplyWindowMode(g.session);
}

void SavePlayerSettings(const Game& g) {
    // A replay may change settings as it plays, and those must not overwrite the player's own.
    if (!g.session.replaying) SaveSettings(g.settings);
}

} // namespace zindral
