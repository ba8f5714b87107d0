/*
 * Gathers an object's three world coordinates from the engine into one Point3.
 */
#include "ObjectPosition.h"

#include <orbix/Orbix.h>

using namespace orbix;

namespace zindral {

Point3 PositionOf(uint32_t object) {
    return {GetObjectX(object), GetObjectY(object), GetObjectZ(object)};
}

} // namespace zindral
