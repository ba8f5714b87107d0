#pragma once
// The 3D side of start-up: lighting, fog and camera, the tunnel textures and the model
// templates every object in play is cloned from.
#include <string>

#include "Templates.h"
#include "Tunnel.h"

namespace zindral {

void SetUpScene(bool onDesktop);
// The textures, the first of them current.
void LoadTunnelTextures(Tunnel& tunnel);
// Every template but the enemy's, which is loaded after the sounds. Returns the file of a tunnel
// piece's model that did not load (no tunnel can be built without it), else nothing.
std::string LoadTemplates(Templates& templates, const Tunnel& tunnel);
void LoadEnemyTemplate(Templates& templates);
void SetUpShadows();

} // namespace zindral
