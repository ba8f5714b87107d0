#pragma once
// The engine-wide list of everything 2D drawn by depth. Each pass culls, sorts by depth
// (smaller is nearer, so drawn later) and packs runs of compatible sprites into one draw.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "graphics2d/SpriteDrawEntry.h"

namespace orbix {

enum class DrawPass { kFront = 1, kBehind3D = 2 };

struct SpriteDrawStats {
    uint32_t batchedQuads = 0;
    uint32_t batchDraws = 0;
    uint32_t sortedEntries = 0;
    uint32_t sortsSkipped = 0;
};

// A capacity that grows at once to half again what is needed and shrinks back only after
// more than `patience` draws in which it was over twice what was needed (counted since it
// last changed), so a steady count never reallocates and a burst does not hold memory forever.
class ShrinkingCapacity {
  public:
    // Returns true when the capacity changed and the arrays must be reallocated.
    bool Fit(size_t needed, size_t limit, int patience);
    size_t Get() const { return capacity_; }
    void Reset() { capacity_ = 0, idleDraws_ = 0; }

  private:
    size_t capacity_ = 0;
    int idleDraws_ = 0;
};

class SpriteDrawManager {
  public:
    SpriteDrawManager() = default;
    ~SpriteDrawManager();
    SpriteDrawManager(const SpriteDrawManager&) = delete;
    SpriteDrawManager& operator=(const SpriteDrawManager&) = delete;

    void AddSprite(Sprite* sprite);
    void RemoveSprite(Sprite* sprite);
    void AddItem(DepthDrawable* item, SpriteDrawEntry*& handle);
    void RemoveItem(SpriteDrawEntry*& handle);
    void RemoveAllSprites();
    void Clear();

    // Told when a sprite of the list takes a new depth, so the bound below stays true.
    void NoteSpriteDepth(int depth) { RaiseDepthBound(spriteDepthBound_, depth); }

    void Update(float dt);
    // Returns how many entries the pass drew.
    size_t Draw(int threshold, DrawPass pass);

    const SpriteDrawStats& Stats() const { return stats_; }
    // Allocated sizes: sort entries and quads of vertex space.
    size_t SortCapacity() const { return keys_.capacity(); }
    size_t VertexCapacity() const;

  private:
    // An entry of the list with its sprite (null for other items), so passes need not chase
    // the entry to reach the sprite.
    struct FlatEntry {
        SpriteDrawEntry* entry;
        Sprite* sprite;
    };

    void Link(SpriteDrawEntry* entry, SpriteDrawEntry* before);
    void Unlink(SpriteDrawEntry* entry);
    void RefreshFlatList();
    void ReleaseArrays();
    void FitSortArrays();
    void FitVertexArray(DrawPass pass, uint32_t visibleSprites);
    size_t CollectPass(int threshold, DrawPass pass, uint32_t& visibleSprites);
    const FlatEntry* SortByDepth(DrawPass pass, size_t n);
    void Flush();

    // No sprite of the list is deeper than this: raised by every sprite added or given a new
    // depth, made exact again by each front pass. A pass for depths beyond it skips the sprites
    // without reading them (usually the pass behind the 3D scene).
    int spriteDepthBound_ = INT32_MIN;
    SpriteDrawEntry* head_ = nullptr;
    SpriteDrawEntry* tail_ = nullptr;
    // The list in order as one array, rebuilt after entries come or go.
    std::vector<FlatEntry> flat_;
    bool flatStale_ = false;
    std::vector<uint32_t> keys_, keysScratch_;
    std::vector<FlatEntry> order_, orderScratch_;
    // The last input and result of each pass: an unchanged input reuses the result.
    struct SortCache {
        std::vector<uint32_t> inputKeys;
        std::vector<FlatEntry> inputOrder, sortedOrder;
    };
    SortCache sortCache_[2];
    ShrinkingCapacity sortCapacity_, vertexCapacity_;
    // Visible sprites of each pass when it was last drawn: the passes share the vertex array.
    uint32_t passVisible_[2] = {0, 0};
    std::vector<float> vertices_;
    std::vector<class Image*> batchStages_ = std::vector<class Image*>(1, nullptr);
    uint32_t batchQuads_ = 0;
    class Shader* batchShader_ = nullptr;
    class Image* batchRoot_ = nullptr;
    uint32_t batchStateBits_ = 0;
    bool batchWhite_ = true; // every quad of the pending batch has colour (1, 1, 1, 1)
    const Sprite* batchFirst_ = nullptr;
    SpriteDrawStats stats_;
};

// The engine's one manager.
SpriteDrawManager& SpriteManager();
// The depth at which the 3D scene lies among the 2D items (SetGlobal3DSceneDepth sets it).
int GetGlobal3DSceneDepth();

} // namespace orbix
