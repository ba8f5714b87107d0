#pragma once
// ID-keyed registry: a fixed power-of-two bucket array with a shared iteration cursor
// that survives deletion of the current item. Items are not owned; callers delete them.
// The same container keyed by strings serves name look-ups (HashedList<T, std::string>).
//
// Integer IDs below kPagedIdLimit are also indexed directly, in pages of item pointers
// allocated as IDs are used: a look-up is then two loads whatever the item count, where a
// chain walk costs a miss per node. The chains stay the truth for iteration order and the
// cursor; larger IDs (explicit ones such as 4000000000) are only found through the chains.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace orbix {

inline constexpr uint32_t kFirstHighestId = 100000;
inline constexpr uint32_t kMaxAutoId = 0x7FFFFFFF;

inline constexpr uint32_t kPagedIdLimit = 1u << 24;

inline uint32_t HashKey(uint32_t id) {
    return id ^ (id >> 16);
}
inline uint32_t HashKey(std::string_view text) {
    uint32_t h = 2166136261u; // FNV-1a
    for (unsigned char c : text)
        h = (h ^ c) * 16777619u;
    return h;
}

template <class T, class Key = uint32_t> class HashedList {
  public:
    explicit HashedList(unsigned requestedSize = 256) {
        unsigned count = 2;
        while (count < requestedSize)
            count <<= 1;
        while ((1u << shift_) < count)
            ++shift_;
        buckets_.assign(count, nullptr);
    }
    ~HashedList() { ClearAll(); }
    HashedList(const HashedList&) = delete;
    HashedList& operator=(const HashedList&) = delete;

    unsigned GetBucketCount() const { return static_cast<unsigned>(buckets_.size()); }
    int GetCount() const { return itemCount_; }
    uint32_t GetHighestId() const { return highestId_; }

    T* GetItem(const Key& id) const {
        if constexpr (kPaged) {
            if (id < kPagedIdLimit) {
                const uint32_t page = id >> kPageBits;
                if (page >= pages_.size() || !pages_[page]) return nullptr;
                return pages_[page]->slots[id & kPageMask];
            }
        }
        return FindInChain(id);
    }

    // No duplicate check: callers look the ID up first. A duplicate hides the older item
    // until it is removed, as the chain order has it.
    void AddItem(T* item, const Key& id) {
        unsigned b = Bucket(id);
        buckets_[b] = new Node{id, buckets_[b], item};
        if constexpr (kPaged) {
            if (id > highestId_) highestId_ = id;
            if (id < kPagedIdLimit) SetSlot(id, item);
        }
        ++itemCount_;
    }

    T* RemoveItem(const Key& id) {
        unsigned b = Bucket(id);
        Node** link = &buckets_[b];
        while (*link && (*link)->key != id)
            link = &(*link)->next;
        Node* node = *link;
        if (!node) return nullptr;
        if (node == cursorNode_) Advance(node, b);
        *link = node->next;
        if constexpr (kPaged) {
            // An older node of the same ID, if any, becomes visible again.
            if (id < kPagedIdLimit) SetSlot(id, FindInChain(id));
        }
        if (itemCount_ > 0) --itemCount_;
        T* item = node->item;
        delete node;
        return item;
    }

    // Next unused ID at or after highestId + 1, wrapping to 1 past maxId; 0 when all are taken.
    uint32_t GetFreeID(uint32_t maxId = kMaxAutoId) const requires std::is_same_v<Key, uint32_t> {
        uint32_t candidate = highestId_ + 1;
        if (highestId_ >= maxId) candidate = 1;
        if (itemCount_ == 0) return candidate;
        const uint32_t stop = highestId_ > maxId ? maxId : highestId_;
        while (true) {
            if (!GetItem(candidate)) return candidate;
            if (candidate == stop) return 0;
            candidate = candidate >= maxId ? 1 : candidate + 1;
        }
    }

    T* GetFirst() {
        cursorNode_ = nullptr;
        cursorBucket_ = 0;
        for (unsigned b = 0; b < buckets_.size(); ++b) {
            if (Node* n = buckets_[b]) {
                Advance(n, b);
                return n->item;
            }
        }
        return nullptr;
    }

    T* GetNext() {
        Node* n = cursorNode_;
        if (!n) return nullptr;
        Advance(n, cursorBucket_);
        return n->item;
    }

    void ClearAll() {
        for (Node*& head : buckets_) {
            while (head) {
                Node* next = head->next;
                delete head;
                head = next;
            }
        }
        pages_.clear();
        highestId_ = kFirstHighestId;
        itemCount_ = 0;
        cursorNode_ = nullptr;
        cursorBucket_ = 0;
    }

    // Pages of the direct index in use (tests check that emptied pages are released).
    size_t GetIndexPageCount() const {
        size_t n = 0;
        for (const auto& page : pages_)
            n += page ? 1 : 0;
        return n;
    }

  private:
    struct Node {
        Key key;
        Node* next;
        T* item;
    };

    static constexpr bool kPaged = std::is_same_v<Key, uint32_t>;
    static constexpr uint32_t kPageBits = 10;
    static constexpr uint32_t kPageMask = (1u << kPageBits) - 1;
    struct Page {
        std::array<T*, 1u << kPageBits> slots{};
        uint32_t used = 0;
    };

    T* FindInChain(const Key& id) const {
        if (itemCount_ == 0) return nullptr;
        for (Node* n = buckets_[Bucket(id)]; n; n = n->next) {
            if (n->key == id) return n->item;
        }
        return nullptr;
    }

    // Points the direct index at `item` (null clears it); a page lives while it holds items.
    void SetSlot(uint32_t id, T* item) {
        const uint32_t page = id >> kPageBits;
        if (page >= pages_.size()) {
            if (!item) return;
            pages_.resize(page + 1);
        }
        std::unique_ptr<Page>& p = pages_[page];
        if (!p) {
            if (!item) return;
            p = std::make_unique<Page>();
        }
        T*& slot = p->slots[id & kPageMask];
        if (item && !slot) ++p->used;
        if (!item && slot) --p->used;
        slot = item;
        if (p->used == 0) p.reset();
    }

    unsigned Bucket(const Key& id) const {
        uint32_t h = HashKey(id);
        return (h ^ (h >> shift_)) & (static_cast<uint32_t>(buckets_.size()) - 1);
    }

    // Moves the cursor to the node after `from` (which lives in bucket `bucket`).
    void Advance(Node* from, unsigned bucket) {
        if (from->next) {
            cursorNode_ = from->next;
            cursorBucket_ = bucket;
            return;
        }
        for (unsigned b = bucket + 1; b < buckets_.size(); ++b) {
            if (buckets_[b]) {
                cursorNode_ = buckets_[b];
                cursorBucket_ = b;
                return;
            }
        }
        cursorNode_ = nullptr;
        cursorBucket_ = 0;
    }

    std::vector<Node*> buckets_;
    unsigned shift_ = 0;
    int itemCount_ = 0;
    uint32_t highestId_ = kFirstHighestId;
    Node* cursorNode_ = nullptr;
    unsigned cursorBucket_ = 0;
    std::vector<std::unique_ptr<Page>> pages_;
};

} // namespace orbix
