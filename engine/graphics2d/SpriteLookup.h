#pragma once
// How sprite commands find their sprite: an unknown ID reports "Sprite N does not exist",
// setters then do nothing and getters return the zero of their type.
#include <cstdint>

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/cSprite.h"

namespace orbix::sprite_lookup {

inline cSprite* Find(uint32_t id) {
    return Sprites().Get(id, "Sprite %u does not exist");
}

template <class Apply> void With(uint32_t id, Apply&& apply) {
    if (cSprite* s = Find(id)) apply(*s);
}

template <class T, class Reader> T Read(uint32_t id, Reader&& read) {
    cSprite* s = Find(id);
    return s ? read(*s) : T{};
}

// Two sprites at once: each unknown ID is reported.
template <class T, class Reader> T ReadPair(uint32_t first, uint32_t second, Reader&& read) {
    cSprite* a = Find(first);
    cSprite* b = Find(second);
    return a && b ? read(*a, *b) : T{};
}

} // namespace orbix::sprite_lookup
