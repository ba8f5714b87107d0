#pragma once
// The game's generated tunnel pieces as collision triangles, read through the model reader
// and scaled by 1.5 into the positions the game gives them permanently.
#include <string>

#include "CollisionShapes.h"

namespace orbix::test {

inline constexpr float kTunnelScale = 1.5f;

// Triangle corners of every mesh of "models/<file>" from the generated media folder, scaled.
// Empty (after a test failure) when the model cannot be read.
Corners TunnelPieceCorners(const std::string& file);

} // namespace orbix::test
