#pragma once
// How sprite commands find their sprite: an unknown ID reports "Sprite N does not exist",
// setters then do nothing and getters return the zero of their type.
#include <cstdint>

#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Sprite.h"

namespace orbix::sprite_lookup {

inline Sprite* Find(uint32_t id) {
    return Sprites().Get(id, "Sprite %u does not exist");
}

template <class Apply> void With(uint32_t id, Apply&& apply) {
    if (Sprite* s = Find(id)) apply(*s);
}

template <class T, class Reader> T Read(uint32_t id, Reader&& read) {
    Sprite* s = Find(id);
    return s ? read(*s) : T{};
}

// Two sprites at once: each unknown ID is reported.
template <class T, class Reader> T ReadPair(uint32_t first, uint32_t second, Reader&& read) {
    Sprite* a = Find(first);
    Sprite* b = Find(second);
    return a && b ? read(*a, *b) : T{};
}

} // namespace orbix::sprite_lookup
