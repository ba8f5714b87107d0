#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "core/HashedList.h"

using orbix::HashedList;

TEST(HashedList, BucketCountIsNextPowerOfTwo) {
    struct Case {
        unsigned requested, buckets;
    };
    for (Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{256, 256}, Case{300, 512}}) {
        HashedList<int> list(c.requested);
        EXPECT_EQ(list.GetBucketCount(), c.buckets) << "requested " << c.requested;
    }
}

TEST(HashedList, AutomaticIdsStartAt100001AndFollowHighestId) {
    HashedList<int> list(16);
    int a = 0, b = 0;
    EXPECT_EQ(list.GetFreeID(), 100001u);
    list.AddItem(&a, list.GetFreeID());
    EXPECT_EQ(list.GetFreeID(), 100002u);
    list.AddItem(&b, 200000);
    EXPECT_EQ(list.GetFreeID(), 200001u);
    // Small explicit IDs never move the automatic counter.
    list.AddItem(&b, 3);
    EXPECT_EQ(list.GetFreeID(), 200001u);
    list.ClearAll();
    EXPECT_EQ(list.GetFreeID(), 100001u);
    EXPECT_EQ(list.GetItem(100001), nullptr);
}

TEST(HashedList, FreeIdWrapsAndReportsExhaustion) {
    HashedList<int> list(4);
    int items[5] = {};
    // With a maximum below the highest ID, the search starts again at 1.
    list.AddItem(&items[0], 1);
    list.AddItem(&items[1], 2);
    EXPECT_EQ(list.GetFreeID(4), 3u);
    list.AddItem(&items[2], 3);
    list.AddItem(&items[3], 4);
    EXPECT_EQ(list.GetFreeID(4), 0u);
    list.RemoveItem(2);
    EXPECT_EQ(list.GetFreeID(4), 2u);
}

TEST(HashedList, FreeIdWrapsPastMaximumFromHighestId) {
    HashedList<int> list(4);
    int items[3] = {};
    list.AddItem(&items[0], 1);
    list.AddItem(&items[1], 2);
    list.AddItem(&items[2], 5); // highest 5, max 5: candidates 1, 2 taken, then 3
    EXPECT_EQ(list.GetFreeID(5), 3u);
}

TEST(HashedList, IterationVisitsEveryItemOnceAndSurvivesDeletingTheCurrentOne) {
    HashedList<int> list(2); // few buckets so chains are long
    int values[20];
    for (int i = 0; i < 20; ++i) {
        values[i] = i;
        list.AddItem(&values[i], 100 + i * 7);
    }
    std::set<int> seen;
    for (int* v = list.GetFirst(); v; v = list.GetNext()) {
        EXPECT_TRUE(seen.insert(*v).second);
        if (*v % 3 == 0) {
            EXPECT_EQ(list.RemoveItem(100 + *v * 7), v);
        }
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(list.GetCount(), 20 - 7);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(list.GetItem(100 + i * 7) != nullptr, i % 3 != 0) << i;
}

TEST(HashedList, DeletingCurrentOrCursorItemThenNextReturnsTheFollowingItem) {
    HashedList<int> list(16);
    int values[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i)
        list.AddItem(&values[i], 10 + i);
    std::vector<int*> order;
    for (int* v = list.GetFirst(); v; v = list.GetNext())
        order.push_back(v);
    ASSERT_EQ(order.size(), 4u);

    // The item just returned is deleted: the next call still gives the one after it.
    EXPECT_EQ(list.GetFirst(), order[0]);
    list.RemoveItem(10 + *order[0]);
    EXPECT_EQ(list.GetNext(), order[1]);
    // The node the cursor rests on is deleted: the cursor moves on to the following item.
    list.RemoveItem(10 + *order[2]);
    EXPECT_EQ(list.GetNext(), order[3]);
    EXPECT_EQ(list.GetNext(), nullptr);
}

TEST(HashedList, EmptyListAnswersNothingAndRemoveOfAbsentIsHarmless) {
    HashedList<int> list(8);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.RemoveItem(5), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(HashedList, StringKeys) {
    HashedList<int, std::string> list(8);
    int a = 1, b = 2;
    list.AddItem(&a, "ascii.png");
    list.AddItem(&b, "asciiExt.png");
    EXPECT_EQ(list.GetItem("ascii.png"), &a);
    EXPECT_EQ(list.GetItem("asciiExt.png"), &b);
    EXPECT_EQ(list.GetItem("other"), nullptr);
    EXPECT_EQ(list.RemoveItem("ascii.png"), &a);
    EXPECT_EQ(list.GetItem("ascii.png"), nullptr);
    EXPECT_EQ(list.GetCount(), 1);
}

// The direct index and the chains must agree whatever the mix of IDs: small explicit ones,
// automatic ones, IDs on page edges and IDs too large to be indexed directly.
TEST(HashedList, LookUpsMatchAReferenceMapThroughRandomAddsAndRemoves) {
    HashedList<int> list(64);
    std::map<uint32_t, int*> reference;
    std::vector<int> storage(4000);
    const uint32_t pools[] = {
        1, 1023, 1024, 100001, orbix::kPagedIdLimit - 1, orbix::kPagedIdLimit, 4000000000u, 0xFFFFFFFFu};
    std::mt19937 random(7);
    for (int step = 0; step < 4000; ++step) {
        uint32_t id = pools[random() % std::size(pools)] + random() % 3000;
        if (id < 1) continue;
        auto it = reference.find(id);
        if (it == reference.end()) {
            list.AddItem(&storage[step], id);
            reference[id] = &storage[step];
        } else if (random() % 2) {
            EXPECT_EQ(list.RemoveItem(id), it->second);
            reference.erase(it);
        }
    }
    ASSERT_EQ(list.GetCount(), static_cast<int>(reference.size()));
    for (const auto& [id, item] : reference)
        EXPECT_EQ(list.GetItem(id), item) << id;
    for (uint32_t absent : {0u, 2999u + 4000000000u + 1u, orbix::kPagedIdLimit + 5000u, 50000u}) {
        if (!reference.count(absent)) {
            EXPECT_EQ(list.GetItem(absent), nullptr) << absent;
        }
    }
    // Every item is still visited exactly once by the cursor.
    std::set<int*> seen;
    for (int* v = list.GetFirst(); v; v = list.GetNext())
        EXPECT_TRUE(seen.insert(v).second);
    EXPECT_EQ(seen.size(), reference.size());
}

TEST(HashedList, HugeIdsAreFoundRemovedAndMoveTheAutomaticCounter) {
    HashedList<int> list(16);
    int a = 1, b = 2;
    list.AddItem(&a, 4000000000u);
    list.AddItem(&b, 7);
    EXPECT_EQ(list.GetItem(4000000000u), &a);
    EXPECT_EQ(list.GetItem(4000000001u), nullptr);
    // Past the automatic maximum the search wraps to 1 and skips the taken 7.
    EXPECT_EQ(list.GetFreeID(), 1u);
    EXPECT_EQ(list.RemoveItem(4000000000u), &a);
    EXPECT_EQ(list.GetItem(4000000000u), nullptr);
    EXPECT_EQ(list.GetItem(7), &b);
}

TEST(HashedList, FreeIdSearchSkipsARunOfTakenIdsAfterWrapping) {
    HashedList<int> list(16);
    std::vector<int> items(3000);
    for (uint32_t id = 1; id <= 3000; ++id)
        list.AddItem(&items[id - 1], id);
    // The highest ID (100000 at start) is past a maximum of 3000: the search starts at 1 and
    // walks the taken run.
    EXPECT_EQ(list.GetFreeID(3000), 0u);
    list.RemoveItem(2048);
    EXPECT_EQ(list.GetFreeID(3000), 2048u);
    EXPECT_EQ(list.GetFreeID(), 100001u);
}

TEST(HashedList, DuplicateIdShowsTheNewestUntilItIsRemoved) {
    for (uint32_t id : {42u, 4000000000u}) {
        HashedList<int> list(16);
        int older = 1, newer = 2;
        list.AddItem(&older, id);
        list.AddItem(&newer, id);
        EXPECT_EQ(list.GetItem(id), &newer) << id;
        EXPECT_EQ(list.RemoveItem(id), &newer) << id;
        EXPECT_EQ(list.GetItem(id), &older) << id;
        EXPECT_EQ(list.RemoveItem(id), &older) << id;
        EXPECT_EQ(list.GetItem(id), nullptr) << id;
    }
}

// Adding many items while iterating (as a visitor that creates objects may) keeps the cursor
// valid; deleting every visited item empties the index and releases its pages.
TEST(HashedList, AddingAndDeletingDuringIterationKeepsCursorAndIndexConsistent) {
    HashedList<int> list(8);
    std::vector<int> first(50), added(5000);
    for (int i = 0; i < 50; ++i)
        list.AddItem(&first[i], 100001 + i);
    std::set<int*> seen;
    int next = 0;
    for (int* v = list.GetFirst(); v; v = list.GetNext()) {
        EXPECT_TRUE(seen.insert(v).second);
        if (next < 5000) {
            for (int k = 0; k < 100; ++k, ++next)
                list.AddItem(&added[next], 200001 + next);
        }
    }
    EXPECT_GE(seen.size(), 50u);
    for (int i = 0; i < 5000; ++i)
        ASSERT_EQ(list.GetItem(200001 + i), &added[i]) << i;
    EXPECT_GT(list.GetIndexPageCount(), 0u);

    for (int* v = list.GetFirst(); v; v = list.GetNext()) {
        uint32_t id = v >= first.data() && v < first.data() + 50
                          ? 100001 + static_cast<uint32_t>(v - first.data())
                          : 200001 + static_cast<uint32_t>(v - added.data());
        EXPECT_EQ(list.RemoveItem(id), v);
        EXPECT_EQ(list.GetItem(id), nullptr);
    }
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetIndexPageCount(), 0u);
    EXPECT_EQ(list.GetFirst(), nullptr);
}

TEST(HashedList, ClearAllForgetsIndexedItems) {
    HashedList<int> list(16);
    int a = 0;
    list.AddItem(&a, 100001);
    list.ClearAll();
    EXPECT_EQ(list.GetIndexPageCount(), 0u);
    EXPECT_EQ(list.GetItem(100001), nullptr);
    list.AddItem(&a, 100001);
    EXPECT_EQ(list.GetItem(100001), &a);
}
