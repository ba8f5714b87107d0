#pragma once
// Where an object stands in the world, as the game's own point type.
#include <cstdint>

#include "PieceLayout.h"

namespace zindral {

Point3 PositionOf(uint32_t object);

} // namespace zindral
