/*
 * Keeps sprites and other depth-sorted items in one doubly linked list and draws them in two
 * passes, on either side of a depth threshold. Draw gathers the entries of its pass, SortByDepth
 * orders them by ascending depth, and a backward walk then draws the deepest first. Neighbouring
 * sprites with the same shader, root image and relevant state bits are collected in vertices_
 * until Flush sends them off. List order settles equal depths: items stand before sprites and
 * newer before older, so after the backward walk items land on top, then newer sprites.
 */
#include "graphics2d/cSpriteMgrEx.h"

#include <algorithm>
#include <cstring>

#include "graphics2d/SpriteDrawing.h"
#include "graphics2d/cImage.h"
#include "graphics2d/cSprite.h"

namespace orbix {
namespace {

int g_sceneDepth = 5000;

int EntryDepth(const SpriteMgrEntry* e) {
    return e->kind == SpriteMgrEntry::kSprite ? e->sprite->Depth() : e->item->DrawDepth();
}

// The render-state bits that decide whether two sprites can share a draw: blend factors
// only count while blending is on, depth settings only while the depth test is on.
uint32_t BatchStateBits(const RenderState& s) {
    // Clears bits 0-8 while blending is off and bits 9-16 while the depth test is off, so leftover
    // settings without effect do not split a batch.
    uint32_t bits = s.bits;
    if (!(bits & RenderState::kBlendOn)) bits &= ~0x1FFu;
    if (!(bits & RenderState::kDepthTestOn)) bits &= ~0x1FE00u;
    return bits;
}

}  // namespace

cSpriteMgrEx& SpriteManager() {
    static cSpriteMgrEx manager;
    return manager;
}

// Draw takes its threshold as an argument, so storing a value here affects drawing just when a
// caller passes it on.
void SetGlobal3DSceneDepth(int depth) { g_sceneDepth = depth; }
int GetGlobal3DSceneDepth() { return g_sceneDepth; }

// Clear writes to each listed sprite, so a sprite has to be removed from the manager before it is
// destroyed.
cSpriteMgrEx::~cSpriteMgrEx() { Clear(); }

// A null before appends at the tail. The missing neighbours at either end are replaced by updates
// of head_ and tail_.
void cSpriteMgrEx::Link(SpriteMgrEntry* entry, SpriteMgrEntry* before) {
    entry->next = before;
    entry->prev = before ? before->prev : tail_;
    if (entry->prev) entry->prev->next = entry;
    else head_ = entry;
    if (before) before->prev = entry;
    else tail_ = entry;
}

void cSpriteMgrEx::Unlink(SpriteMgrEntry* entry) {
    // A freed entry's address may be reused by a new one, so the cached orders are dropped.
    for (SortCache& cache : sortCache_) cache = SortCache{};
    if (entry->prev) entry->prev->next = entry->next;
    else head_ = entry->next;
    if (entry->next) entry->next->prev = entry->prev;
    else tail_ = entry->prev;
    // The entry is gone after this, so callers reset the managerEntry or handle that pointed to
    // it.
    delete entry;
}

void cSpriteMgrEx::AddSprite(cSprite* sprite) {
    if (sprite->managerEntry) return;
    auto* entry = new SpriteMgrEntry{SpriteMgrEntry::kSprite, sprite, nullptr, nullptr, nullptr};
    // Sprites follow the other items, newest first: in front of the first older sprite.
    SpriteMgrEntry* before = head_;
    // Skips items and newer sprites. With sprites 7, 5, 2 in the list, number 6 stops at 5 and the
    // list becomes 7, 6, 5, 2.
    while (before && (before->kind != SpriteMgrEntry::kSprite || before->sprite->creationNumber > sprite->creationNumber))
        before = before->next;
    Link(entry, before);
    sprite->managerEntry = entry;
}

void cSpriteMgrEx::RemoveSprite(cSprite* sprite) {
    if (!sprite->managerEntry) return;
    Unlink(sprite->managerEntry);
    sprite->managerEntry = nullptr;
}

void cSpriteMgrEx::AddItem(DepthDrawable* item, SpriteMgrEntry*& handle) {
    if (handle) return;
    handle = new SpriteMgrEntry{SpriteMgrEntry::kText, nullptr, item, nullptr, nullptr};
    Link(handle, head_);
}

void cSpriteMgrEx::RemoveItem(SpriteMgrEntry*& handle) {
    if (!handle) return;
    Unlink(handle);
    handle = nullptr;
}

void cSpriteMgrEx::RemoveAllSprites() {
    for (SpriteMgrEntry* e = head_; e;) {
        // Read before Unlink, which frees e.
        SpriteMgrEntry* next = e->next;
        if (e->kind == SpriteMgrEntry::kSprite) {
            e->sprite->managerEntry = nullptr;
            Unlink(e);
        }
        e = next;
    }
    vertices_ = {};
    keys_ = {}, keysScratch_ = {};
    // order_ can still hold pointers to the entries just freed, so it is emptied too.
    order_ = {}, orderScratch_ = {};
}

void cSpriteMgrEx::Clear() {
    while (head_) {
        if (head_->kind == SpriteMgrEntry::kSprite) head_->sprite->managerEntry = nullptr;
        Unlink(head_);
    }
    vertices_ = {};
    keys_ = {}, keysScratch_ = {};
    order_ = {}, orderScratch_ = {};
}

void cSpriteMgrEx::Update(float dt) {
    // e->next is read after the sprite's Update returns, so an Update must not remove its own
    // entry.
    for (SpriteMgrEntry* e = head_; e; e = e->next)
        if (e->kind == SpriteMgrEntry::kSprite) e->sprite->Update(dt);
}

// Stable LSD radix sort by key, 8 bits a pass. A pass whose entries and depths are the same
// as last frame reuses last frame's order; keys already in order need no sort either.
void cSpriteMgrEx::SortByDepth(DrawPass pass) {
    const size_t n = keys_.size();
    stats_.sortedEntries += static_cast<uint32_t>(n);
    SortCache& cache = sortCache_[pass == DrawPass::kFront ? 0 : 1];
    // Both keys and entries have to match, since equal depths may belong to different entries.
    if (cache.inputKeys == keys_ && cache.inputOrder == order_) {
        keys_ = cache.sortedKeys;
        order_ = cache.sortedOrder;
        ++stats_.sortsSkipped;
        return;
    }
    cache.inputKeys = keys_;
    cache.inputOrder = order_;
    if (std::is_sorted(keys_.begin(), keys_.end())) {
        cache.sortedKeys = keys_;
        cache.sortedOrder = order_;
        ++stats_.sortsSkipped;
        return;
    }
    keysScratch_.resize(n);
    orderScratch_.resize(n);
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t counts[257] = {};
        // Counts are stored one place up so the running sum turns them into start slots. For bytes
        // 2, 0, 2 the sum gives slot 0 to byte 0 and slot 1 to the first 2.
        for (uint32_t k : keys_) ++counts[((k >> shift) & 0xFF) + 1];
        // All keys share this byte, so the pass would change nothing. Depths 10 and 300 differ in
        // the two low bytes, leaving two passes of four. keys_[0] needs a non-empty list, which
        // Draw ensures.
        if (counts[((keys_[0] >> shift) & 0xFF) + 1] == n) continue;
        for (int i = 0; i < 256; ++i) counts[i + 1] += counts[i];
        for (size_t i = 0; i < n; ++i) {
            uint32_t slot = counts[(keys_[i] >> shift) & 0xFF]++;
            keysScratch_[slot] = keys_[i];
            orderScratch_[slot] = order_[i];
        }
        keys_.swap(keysScratch_);
        order_.swap(orderScratch_);
    }
    cache.sortedKeys = keys_;
    cache.sortedOrder = order_;
}

void cSpriteMgrEx::Flush() {
    if (batchQuads_ == 0) return;
    stats_.batchedQuads += batchQuads_;
    ++stats_.batchDraws;
    // The first sprite's state can stand for the whole batch because the others matched it in
    // BatchStateBits.
    DrawQuadsNow(batchShader_, batchFirst_->State(), batchStages_, vertices_.data(), batchQuads_);
    batchQuads_ = 0;
}

void cSpriteMgrEx::Draw(int threshold, DrawPass pass) {
    // Statistics restart with this pass, so it has to run before the front pass for the totals to
    // cover both.
    if (pass == DrawPass::kBehind3D) stats_ = SpriteMgrStats{};
    keys_.clear();
    order_.clear();
    uint32_t visibleSprites = 0;
    for (SpriteMgrEntry* e = head_; e; e = e->next) {
        int depth = EntryDepth(e);
        // A depth equal to the threshold belongs to the front pass: with 5000, depth 5001 is
        // behind and 5000 in front.
        bool inPass = pass == DrawPass::kBehind3D ? depth > threshold : depth <= threshold;
        if (!inPass) continue;
        if (e->kind == SpriteMgrEntry::kSprite) {
            if (!e->sprite->HasFlag(kSprVisible) || !e->sprite->InScreen()) continue;
            ++visibleSprites;
        }
        // Flipping the sign bit makes unsigned order match signed order: -1 becomes 0x7FFFFFFF,
        // just below 0 at 0x80000000.
        keys_.push_back(static_cast<uint32_t>(depth) ^ 0x80000000u);
        order_.push_back(e);
    }
    if (order_.empty()) return;
    SortByDepth(pass);
    size_t needed = static_cast<size_t>(std::min<uint32_t>(visibleSprites, kMaxQuadsPerDraw)) * kQuadFloats;
    // Room for one full batch is enough, as Flush restarts at the beginning. Half as much again is
    // added: 100 sprites need 3600 floats and get 5400.
    if (vertices_.size() < needed) vertices_.resize(needed + needed / 2);

    batchQuads_ = 0;
    for (size_t i = order_.size(); i-- > 0;) {
        SpriteMgrEntry* e = order_[i];
        if (e->kind != SpriteMgrEntry::kSprite) {
            // Quads collected so far lie deeper or come earlier in the order, so they must be
            // drawn before this item. The same holds for sprites drawn alone below.
            Flush();
            e->item->DrawNow();
            continue;
        }
        cSprite* s = e->sprite;
        if (s->UsesExtraStages() || s->HasFlag(kSprScissor)) {
            Flush();
            s->Draw();
            continue;
        }
        OrbixShader* shader = s->Shader();
        cImage* root = s->Image() ? s->Image()->Root() : nullptr;
        uint32_t bits = BatchStateBits(s->State());
        // The empty test comes first because the batch fields may be left over from an earlier
        // batch.
        if (batchQuads_ == 0 || shader != batchShader_ || root != batchRoot_ || bits != batchStateBits_ ||
            batchQuads_ >= kMaxQuadsPerDraw) {
            Flush();
            batchShader_ = shader;
            batchRoot_ = root;
            batchStateBits_ = bits;
            batchFirst_ = s;
            batchStages_[0] = root;
        }
        s->WriteQuad(vertices_.data() + static_cast<size_t>(batchQuads_) * kQuadFloats);
        ++batchQuads_;
    }
    Flush();
}

}  // namespace orbix
