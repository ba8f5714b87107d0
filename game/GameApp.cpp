/*
 * Forwards to the game's free functions; without `zindral::`, Begin, Loop and End would call
 * themselves.
 */
#include "GameApp.h"

#include "GameLoop.h"
#include "GameState.h"
#include "StartUp.h"

namespace zindral {

void GameApp::Begin() { zindral::Begin(); }
int GameApp::Loop() { return zindral::Loop(); }
void GameApp::End() { zindral::End(); }
void GameApp::SetAutopilot(bool on) { Game().autopilot = on; }

}  // namespace zindral
