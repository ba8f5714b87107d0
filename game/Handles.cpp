/*
 * Deletes an engine object or sprite and zeroes the caller's handle, so a repeated call does
 * nothing.
 */
#include "Handles.h"

#include <orbix/Orbix.h>

namespace zindral {

void DeleteObjectIfExists(uint32_t& object) {
    if (object && orbix::GetObjectExists(object)) orbix::DeleteObject(object);
    object = 0;
}

void DeleteSpriteIfExists(uint32_t& sprite) {
    if (sprite && orbix::GetSpriteExists(sprite)) orbix::DeleteSprite(sprite);
    sprite = 0;
}

} // namespace zindral
