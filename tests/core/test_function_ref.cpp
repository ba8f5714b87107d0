// FunctionRef refers to the caller's callable: it must call that very object (a copy would lose
// its state) and pass arguments through as the signature says.
#include <gtest/gtest.h>

#include <vector>

#include "core/FunctionRef.h"

using namespace orbix;

TEST(FunctionRef, CallsTheCallersCallableItselfNotACopy) {
    auto sum = [total = 0](int step) mutable { return total += step; };
    const FunctionRef<int(int)> ref(sum);
    EXPECT_EQ(ref(2), 2);
    EXPECT_EQ(ref(3), 5) << "the state carries over between calls";
    const FunctionRef<int(int)> copy = ref;
    EXPECT_EQ(copy(1), 6) << "a copied reference still calls the same callable";
    EXPECT_EQ(sum(4), 10) << "the caller's own lambda saw every call";
}

TEST(FunctionRef, PassesReferenceArgumentsThrough) {
    auto grow = [](std::vector<int>& values, int value) { values.push_back(value); };
    const FunctionRef<void(std::vector<int>&, int)> ref(grow);
    std::vector<int> values;
    ref(values, 7);
    ref(values, 8);
    EXPECT_EQ(values, (std::vector<int>{7, 8}));
}
