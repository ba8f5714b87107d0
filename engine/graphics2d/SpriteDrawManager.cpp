#include "graphics2d/SpriteDrawManager.h"

#include <algorithm>

#include "graphics2d/Image.h"
#include "graphics2d/Sprite.h"
#include "graphics2d/SpriteDrawing.h"
#include "renderer/ShaderLibrary.h"
#include <orbix/Sprites.h>

namespace orbix {
namespace {

int g_sceneDepth = 5000;

// The render-state bits that decide whether two sprites can share a draw: blend factors
// only count while blending is on, depth settings only while the depth test is on.
uint32_t BatchStateBits(const RenderState& s) {
    uint32_t bits = s.bits;
    if (!(bits & RenderState::kBlendOn)) bits &= ~0x1FFu;
    if (!(bits & RenderState::kDepthTestOn)) bits &= ~0x1FE00u;
    return bits;
}

// Sprites are reached through pointers the hardware cannot foresee; asking for the one a
// few places ahead hides most of the memory latency of a pass over many sprites.
constexpr size_t kPrefetchAhead = 8;

void PrefetchSprite(const Sprite* s, int lines) {
    if (!s) return;
    const char* bytes = reinterpret_cast<const char*>(s);
    for (int l = 0; l < lines; ++l)
        __builtin_prefetch(bytes + l * 64);
}

} // namespace

bool ShrinkingCapacity::Fit(size_t needed, size_t limit, int patience) {
    bool changed = false;
    if ((capacity_ < needed && capacity_ < limit) || idleDraws_ > patience) {
        const size_t fitted = std::max<size_t>(1, std::min(needed + needed / 2, limit));
        changed = fitted != capacity_;
        capacity_ = fitted;
        idleDraws_ = 0;
    }
    if (needed * 2 < capacity_) ++idleDraws_;
    return changed;
}

SpriteDrawManager& SpriteManager() {
    static SpriteDrawManager manager;
    return manager;
}

void SetGlobal3DSceneDepth(int depth) {
    g_sceneDepth = depth;
}
int GetGlobal3DSceneDepth() {
    return g_sceneDepth;
}

SpriteDrawManager::~SpriteDrawManager() {
    Clear();
}

void SpriteDrawManager::Link(SpriteDrawEntry* entry, SpriteDrawEntry* before) {
    entry->next = before;
    entry->prev = before ? before->prev : tail_;
    if (entry->prev)
        entry->prev->next = entry;
    else
        head_ = entry;
    if (before)
        before->prev = entry;
    else
        tail_ = entry;
    flatStale_ = true;
}

void SpriteDrawManager::Unlink(SpriteDrawEntry* entry) {
    // A freed entry's address may be reused by a new one, so the cached inputs are forgotten
    // (keeping their memory: a pass may still be reading a cached order).
    for (SortCache& cache : sortCache_)
        cache.inputKeys.clear(), cache.inputOrder.clear();
    if (entry->prev)
        entry->prev->next = entry->next;
    else
        head_ = entry->next;
    if (entry->next)
        entry->next->prev = entry->prev;
    else
        tail_ = entry->prev;
    delete entry;
    flatStale_ = true;
}

void SpriteDrawManager::RefreshFlatList() {
    if (!flatStale_) return;
    flat_.clear();
    for (SpriteDrawEntry* e = head_; e; e = e->next)
        flat_.push_back({e, e->kind == SpriteDrawEntry::kSprite ? e->sprite : nullptr});
    flatStale_ = false;
}

void SpriteDrawManager::ReleaseArrays() {
    sortCapacity_.Reset();
    vertexCapacity_.Reset();
    passVisible_[0] = passVisible_[1] = 0;
    flat_ = {};
    flatStale_ = true;
    vertices_ = {};
    keys_ = {}, keysScratch_ = {};
    order_ = {}, orderScratch_ = {};
    for (SortCache& cache : sortCache_)
        cache = SortCache{};
}

void SpriteDrawManager::AddSprite(Sprite* sprite) {
    if (sprite->managerEntry) return;
    auto* entry =
        new SpriteDrawEntry{SpriteDrawEntry::kSprite, sprite, nullptr, nullptr, nullptr, &spriteDepthBound_};
    // Sprites follow the other items, newest first: in front of the first older sprite.
    SpriteDrawEntry* before = head_;
    while (before && (before->kind != SpriteDrawEntry::kSprite ||
                      before->sprite->creationNumber > sprite->creationNumber))
        before = before->next;
    Link(entry, before);
    sprite->managerEntry = entry;
    NoteSpriteDepth(sprite->Depth());
}

void SpriteDrawManager::RemoveSprite(Sprite* sprite) {
    if (!sprite->managerEntry) return;
    Unlink(sprite->managerEntry);
    sprite->managerEntry = nullptr;
}

void SpriteDrawManager::AddItem(DepthDrawable* item, SpriteDrawEntry*& handle) {
    if (handle) return;
    handle = new SpriteDrawEntry{SpriteDrawEntry::kText, nullptr, item, nullptr, nullptr};
    Link(handle, head_);
}

void SpriteDrawManager::RemoveItem(SpriteDrawEntry*& handle) {
    if (!handle) return;
    Unlink(handle);
    handle = nullptr;
}

void SpriteDrawManager::RemoveAllSprites() {
    for (SpriteDrawEntry* e = head_; e;) {
        SpriteDrawEntry* next = e->next;
        if (e->kind == SpriteDrawEntry::kSprite) {
            e->sprite->managerEntry = nullptr;
            Unlink(e);
        }
        e = next;
    }
    ReleaseArrays();
}

void SpriteDrawManager::Clear() {
    while (head_) {
        if (head_->kind == SpriteDrawEntry::kSprite) head_->sprite->managerEntry = nullptr;
        Unlink(head_);
    }
    ReleaseArrays();
}

void SpriteDrawManager::Update(float dt) {
    if (PlayingSpriteCount() == 0) return;
    RefreshFlatList();
    const size_t count = flat_.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kPrefetchAhead < count) PrefetchSprite(flat_[i + kPrefetchAhead].sprite, 1);
        Sprite* s = flat_[i].sprite;
        if (s && s->NeedsUpdate()) s->Update(dt);
    }
}

// The sort arrays hold every entry of the list, so a pass can fill them without counting
// first. When they change size, the flat list and the sort caches are trimmed with them.
void SpriteDrawManager::FitSortArrays() {
    constexpr int kSortPatience = 100;
    if (!sortCapacity_.Fit(flat_.size(), SIZE_MAX, kSortPatience)) return;
    const size_t capacity = sortCapacity_.Get();
    keys_ = std::vector<uint32_t>(capacity);
    order_ = std::vector<FlatEntry>(capacity);
    keysScratch_ = {}, orderScratch_ = {};
    flat_.shrink_to_fit();
    for (SortCache& cache : sortCache_)
        cache = SortCache{};
}

size_t SpriteDrawManager::VertexCapacity() const {
    return vertices_.capacity() / kQuadFloats;
}

// Sized for the busier of the two passes, so passes of different sizes do not take turns
// growing and shrinking it.
void SpriteDrawManager::FitVertexArray(DrawPass pass, uint32_t visibleSprites) {
    constexpr size_t kMaxVertexQuads = 15000;
    constexpr int kVertexPatience = 101;
    passVisible_[pass == DrawPass::kFront ? 0 : 1] = visibleSprites;
    if (vertexCapacity_.Fit(std::max(passVisible_[0], passVisible_[1]), kMaxVertexQuads, kVertexPatience))
        vertices_ = std::vector<float>(vertexCapacity_.Get() * kQuadFloats);
}

// Fills keys_ and order_ with the entries of the pass in list order; returns their number.
size_t SpriteDrawManager::CollectPass(int threshold, DrawPass pass, uint32_t& visibleSprites) {
    RefreshFlatList();
    FitSortArrays();
    const bool behind = pass == DrawPass::kBehind3D;
    const bool noSprites = behind && spriteDepthBound_ <= threshold;
    const Sprite::CullBounds bounds = Sprite::ScreenCullBounds();
    uint32_t* keys = keys_.data();
    FlatEntry* order = order_.data();
    size_t n = 0;
    uint32_t visible = 0;
    int deepest = INT32_MIN;
    const size_t count = flat_.size();
    for (size_t i = 0; i < count; ++i) {
        const FlatEntry& f = flat_[i];
        int depth;
        if (const Sprite* s = f.sprite) {
            if (noSprites) continue;
            if (i + kPrefetchAhead < count) PrefetchSprite(flat_[i + kPrefetchAhead].sprite, 1);
            depth = s->Depth();
            deepest = std::max(deepest, depth);
            if ((depth > threshold) != behind || !s->HasFlag(kSprVisible) || !s->InBounds(bounds)) continue;
            ++visible;
        } else {
            depth = f.entry->item->DrawDepth();
            if ((depth > threshold) != behind) continue;
        }
        keys[n] = static_cast<uint32_t>(depth) ^ 0x80000000u;
        order[n] = f;
        ++n;
    }
    // The front pass reads every sprite's depth; the bound becomes exact.
    if (!behind) spriteDepthBound_ = deepest;
    visibleSprites = visible;
    return n;
}

// Stable LSD radix sort of the first n keys, 8 bits a pass. A pass whose entries and depths
// are the same as last frame reuses last frame's order; keys already in order need no sort
// either. Returns the sorted entries.
const SpriteDrawManager::FlatEntry* SpriteDrawManager::SortByDepth(DrawPass pass, size_t n) {
    stats_.sortedEntries += static_cast<uint32_t>(n);
    SortCache& cache = sortCache_[pass == DrawPass::kFront ? 0 : 1];
    if (cache.inputKeys.size() == n && std::equal(keys_.data(), keys_.data() + n, cache.inputKeys.data()) &&
        std::equal(order_.data(), order_.data() + n, cache.inputOrder.data(),
                   [](const FlatEntry& a, const FlatEntry& b) { return a.entry == b.entry; })) {
        ++stats_.sortsSkipped;
        return cache.sortedOrder.data();
    }
    cache.inputKeys.assign(keys_.data(), keys_.data() + n);
    cache.inputOrder.assign(order_.data(), order_.data() + n);
    if (std::is_sorted(keys_.data(), keys_.data() + n)) {
        ++stats_.sortsSkipped;
        cache.sortedOrder.assign(order_.data(), order_.data() + n);
        return cache.sortedOrder.data();
    }
    keysScratch_.resize(keys_.size());
    orderScratch_.resize(order_.size());
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t* keys = keys_.data();
        uint32_t counts[257] = {};
        for (size_t i = 0; i < n; ++i)
            ++counts[((keys[i] >> shift) & 0xFF) + 1];
        if (counts[((keys[0] >> shift) & 0xFF) + 1] == n) continue;
        for (int i = 0; i < 256; ++i)
            counts[i + 1] += counts[i];
        for (size_t i = 0; i < n; ++i) {
            uint32_t slot = counts[(keys[i] >> shift) & 0xFF]++;
            keysScratch_[slot] = keys[i];
            orderScratch_[slot] = order_[i];
        }
        keys_.swap(keysScratch_);
        order_.swap(orderScratch_);
    }
    cache.sortedOrder.assign(order_.data(), order_.data() + n);
    return cache.sortedOrder.data();
}

void SpriteDrawManager::Flush() {
    if (batchQuads_ == 0) return;
    stats_.batchedQuads += batchQuads_;
    ++stats_.batchDraws;
    // A batch of white quads needs no colour interpolated: same pixels, less work per pixel.
    Shader* shader = batchShader_;
    Shader* textureOnly = GetBuiltInShader(BuiltInShader::kTexture);
    if (batchWhite_ && textureOnly && shader == GetBuiltInShader(BuiltInShader::kTexColor))
        shader = textureOnly;
    DrawQuadsNow(shader, batchFirst_->State(), batchStages_, vertices_.data(), batchQuads_);
    batchQuads_ = 0;
}

size_t SpriteDrawManager::Draw(int threshold, DrawPass pass) {
    if (pass == DrawPass::kBehind3D) stats_ = SpriteDrawStats{};
    uint32_t visibleSprites = 0;
    const size_t n = CollectPass(threshold, pass, visibleSprites);
    FitVertexArray(pass, visibleSprites);
    if (n == 0) return 0;
    const FlatEntry* sorted = SortByDepth(pass, n);

    batchQuads_ = 0;
    // With the default shader the batch key follows from the image and the state bits alone, so
    // a sprite with the same image and bits as the last one batched joins the batch without
    // working the key out. Sprites with a shader of their own always work it out.
    const Image* lastImage = nullptr;
    uint32_t lastBits = 0;
    bool lastOwnShader = false;
    for (size_t i = n; i-- > 0;) {
        if (i >= kPrefetchAhead) PrefetchSprite(sorted[i - kPrefetchAhead].sprite, 3);
        Sprite* s = sorted[i].sprite;
        if (!s) {
            Flush();
            sorted[i].entry->item->DrawNow();
            continue;
        }
        if (s->DrawsAlone()) {
            Flush();
            s->Draw();
            continue;
        }
        const bool ownShader = s->HasFlag(kSprCustomShader);
        if (batchQuads_ == 0 || ownShader || lastOwnShader || s->GetImage() != lastImage ||
            s->State().bits != lastBits || batchQuads_ >= kMaxQuadsPerDraw) {
            Shader* shader = s->GetShader();
            Image* root = s->GetImage() ? s->GetImage()->Root() : nullptr;
            uint32_t bits = BatchStateBits(s->State());
            if (batchQuads_ == 0 || shader != batchShader_ || root != batchRoot_ || bits != batchStateBits_ ||
                batchQuads_ >= kMaxQuadsPerDraw) {
                Flush();
                batchShader_ = shader;
                batchRoot_ = root;
                batchStateBits_ = bits;
                batchFirst_ = s;
                batchStages_[0] = root;
                batchWhite_ = true;
            }
            lastImage = s->GetImage();
            lastBits = s->State().bits;
            lastOwnShader = ownShader;
        }
        const float* c = s->Colour();
        batchWhite_ = batchWhite_ && c[0] == 1.0f && c[1] == 1.0f && c[2] == 1.0f && c[3] == 1.0f;
        s->WriteQuad(vertices_.data() + static_cast<size_t>(batchQuads_) * kQuadFloats);
        ++batchQuads_;
    }
    Flush();
    return n;
}

} // namespace orbix
