#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/HashedList.h"

using orbix::cHashedList;

TEST(HashedList, BucketCountIsNextPowerOfTwo) {
    struct Case { unsigned requested, buckets; };
    for (Case c : {Case{0, 2}, Case{1, 2}, Case{2, 2}, Case{3, 4}, Case{256, 256}, Case{300, 512}}) {
        cHashedList<int> list(c.requested);
        EXPECT_EQ(list.GetBucketCount(), c.buckets) << "requested " << c.requested;
    }
}

TEST(HashedList, AutomaticIdsStartAt100001AndFollowHighestId) {
    cHashedList<int> list(16);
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
    cHashedList<int> list(4);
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
    cHashedList<int> list(4);
    int items[3] = {};
    list.AddItem(&items[0], 1);
    list.AddItem(&items[1], 2);
    list.AddItem(&items[2], 5);  // highest 5, max 5: candidates 1, 2 taken, then 3
    EXPECT_EQ(list.GetFreeID(5), 3u);
}

TEST(HashedList, IterationVisitsEveryItemOnceAndSurvivesDeletingTheCurrentOne) {
    cHashedList<int> list(2);  // few buckets so chains are long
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
    for (int i = 0; i < 20; ++i) EXPECT_EQ(list.GetItem(100 + i * 7) != nullptr, i % 3 != 0) << i;
}

TEST(HashedList, DeletingCurrentOrCursorItemThenNextReturnsTheFollowingItem) {
    cHashedList<int> list(16);
    int values[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) list.AddItem(&values[i], 10 + i);
    std::vector<int*> order;
    for (int* v = list.GetFirst(); v; v = list.GetNext()) order.push_back(v);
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
    cHashedList<int> list(8);
    EXPECT_EQ(list.GetItem(0), nullptr);
    EXPECT_EQ(list.GetFirst(), nullptr);
    EXPECT_EQ(list.GetNext(), nullptr);
    EXPECT_EQ(list.RemoveItem(5), nullptr);
    EXPECT_EQ(list.GetCount(), 0);
}

TEST(HashedList, StringKeys) {
    cHashedList<int, std::string> list(8);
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
