#pragma once
// The 3D side of start-up: lighting, fog and camera, the tunnel textures and the model
// templates every object in play is cloned from.
namespace zindral {

void SetUpScene();
void LoadTunnelTextures();
// Every template but the enemy's, which is loaded after the sounds.
void LoadTemplates();
void LoadEnemyTemplate();
void SetUpShadows();

}  // namespace zindral
