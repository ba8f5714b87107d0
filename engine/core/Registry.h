#pragma once
// The pattern every command family shares: ID look-up with the family's "does not exist"
// report, automatic and explicit ID creation, deletion and delete-all. The registry owns
// its items. Message formats take the ID as their one printf argument (%d or %u).
#include <cstdint>
#include <memory>
#include <string>

#include "ErrorReport.h"
#include "HashedList.h"
#include "StringFormat.h"

namespace orbix {

template <class T> class Registry {
  public:
    explicit Registry(unsigned bucketCount) : list_(bucketCount) {}
    ~Registry() { DeleteAll(); }
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Look-up without a report, for commands whose absent case is not an error.
    T* Find(uint32_t id) const { return list_.GetItem(id); }

    // Look-up that reports `missingFormat` with the ID when it is absent.
    T* Get(uint32_t id, const char* missingFormat) const {
        T* item = list_.GetItem(id);
        if (!item) ReportError(Format(missingFormat, id));
        return item;
    }

    bool Exists(uint32_t id) const { return list_.GetItem(id) != nullptr; }
    int Count() const { return list_.GetCount(); }

    // Creates with the next free automatic ID; `make(id)` builds the object.
    // Returns 0 after reporting `noFreeMessage` when every ID is taken.
    template <class Make> uint32_t CreateAuto(Make&& make, const std::string& noFreeMessage) {
        uint32_t id = list_.GetFreeID(maxId_);
        if (id == 0) {
            ReportError(noFreeMessage);
            return 0;
        }
        return Insert(id, make(id)) ? id : 0;
    }

    // Creates with an explicit ID after checking it is non-zero and unused.
    template <class Make>
    bool CreateWithId(uint32_t id, Make&& make, const char* zeroFormat, const char* existsFormat) {
        if (!CheckNewId(id, zeroFormat, existsFormat)) return false;
        return Insert(id, make(id));
    }

    // Reports `zeroFormat` for ID 0 and `existsFormat` for an ID in use.
    bool CheckNewId(uint32_t id, const char* zeroFormat, const char* existsFormat) const {
        if (id == 0) {
            ReportError(Format(zeroFormat, id));
            return false;
        }
        if (Exists(id)) {
            ReportError(Format(existsFormat, id));
            return false;
        }
        return true;
    }

    // Adds an object built elsewhere (it fails and returns false when `item` is null).
    bool Insert(uint32_t id, std::unique_ptr<T> item) {
        if (!item) return false;
        list_.AddItem(item.release(), id);
        return true;
    }

    // Removes and hands back the object; absent IDs give null.
    std::unique_ptr<T> Remove(uint32_t id) { return std::unique_ptr<T>(list_.RemoveItem(id)); }

    void Delete(uint32_t id) { Remove(id); }

    // Visits every item; `visit` may delete the visited item from this registry.
    template <class Visit> void ForEach(Visit&& visit) {
        for (T* item = list_.GetFirst(); item; item = list_.GetNext())
            visit(*item);
    }

    // Destroys every item; automatic IDs then start again at 100001.
    void DeleteAll() {
        static_assert(sizeof(T) > 0, "deleting needs the item's complete type");
        for (T* item = list_.GetFirst(); item; item = list_.GetNext())
            delete item;
        list_.ClearAll();
    }

    // Lowers the highest automatic ID (tests use it to exhaust a family quickly).
    void SetMaxId(uint32_t maxId) { maxId_ = maxId; }

  private:
    HashedList<T> list_;
    uint32_t maxId_ = kMaxAutoId;
};

} // namespace orbix
