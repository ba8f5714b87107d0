#pragma once
// Deleting what an engine handle names when it still exists, and forgetting the handle.
#include <cstdint>

namespace zindral {

void DeleteObjectIfExists(uint32_t& object);
void DeleteSpriteIfExists(uint32_t& sprite);

} // namespace zindral
