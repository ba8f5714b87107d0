#pragma once
// What the 2D draw manager keeps for each item it draws by depth.
#include <algorithm>
#include <cstdint>

namespace orbix {

class Sprite;

// A non-sprite item drawn by depth (texts; later particle emitters and the like).
class DepthDrawable {
  public:
    virtual ~DepthDrawable() = default;
    virtual int DrawDepth() const = 0;
    virtual void DrawNow() = 0;
};

inline void RaiseDepthBound(int& bound, int depth) {
    bound = std::max(bound, depth);
}

// One item of the draw manager's list. A sprite's entry also points at the manager's bound on
// its sprites' depths, which the sprite raises when it takes a new depth.
struct SpriteDrawEntry {
    enum Kind : uint8_t { kSprite = 1, kText = 3 };
    Kind kind;
    Sprite* sprite;
    DepthDrawable* item;
    SpriteDrawEntry* prev;
    SpriteDrawEntry* next;
    int* depthBound = nullptr;
};

} // namespace orbix
