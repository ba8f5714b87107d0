#pragma once
// The player's settings at work: loaded at the first start, put into effect in the game and
// the engine, and saved when they change (never by a replay, which only shows a session).
#include "Game.h"

namespace zindral {

// At the first Begin only: the settings file into `g.settings`, and the window mode it holds
// when the session takes the window from the settings.
void LoadPlayerSettings(Game& g);
// Puts every setting into effect; Begin does so after each start and restart.
void ApplySettings(Game& g);
void ApplyVolumes(const Settings& settings);
void ApplyRenderScale(Game& g);
// The setting, with the title's INVERT MOUSE checkbox when the title shows.
void SetInvertMouse(Game& g, bool invert);
// The window as the session has it: full screen, or framed at the command line's size.
void ApplyWindowMode(const Session& session);
// The setting, the session's window with it.
void SetFullScreen(Game& g, bool fullScreen);
void SavePlayerSettings(const Game& g);

} // namespace zindral
