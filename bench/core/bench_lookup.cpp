// ID look-ups in the registry container at the populations games reach: automatic IDs in
// creation order (how a game moves its sprites), the same IDs in random order (no help from
// the hardware prefetcher), and the free-ID search that every automatic creation runs.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "core/HashedList.h"

namespace orbix {
namespace {

// A sprite-sized item, so items spread over memory as real objects do.
struct Item {
    float x = 0;
    char rest[400];
};

struct Population {
    HashedList<Item> list{32768};
    std::vector<std::unique_ptr<Item>> items;
    std::vector<uint32_t> ids;

    explicit Population(int n) {
        for (int i = 0; i < n; ++i) {
            items.push_back(std::make_unique<Item>());
            uint32_t id = list.GetFreeID();
            list.AddItem(items.back().get(), id);
            ids.push_back(id);
        }
    }
};

void LookUpAll(benchmark::State& state, bool shuffled) {
    Population p(static_cast<int>(state.range(0)));
    if (shuffled) std::shuffle(p.ids.begin(), p.ids.end(), std::mt19937(3));
    for (auto _ : state) {
        for (uint32_t id : p.ids)
            p.list.GetItem(id)->x += 1.0f;
        benchmark::ClobberMemory();
    }
    state.counters["ns_per_lookup"] =
        benchmark::Counter(static_cast<double>(p.ids.size()) * 1e-9,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_LookUpInCreationOrder(benchmark::State& state) {
    LookUpAll(state, false);
}
void BM_LookUpInRandomOrder(benchmark::State& state) {
    LookUpAll(state, true);
}
BENCHMARK(BM_LookUpInCreationOrder)->Arg(1000)->Arg(10000)->Arg(50000);
BENCHMARK(BM_LookUpInRandomOrder)->Arg(1000)->Arg(10000)->Arg(50000);

// Creating after deleting the oldest items: the search starts past the highest ID and finds
// a free one at once; the look-up cost is what remains.
void BM_CreateAndDeleteChurn(benchmark::State& state) {
    Population p(static_cast<int>(state.range(0)));
    size_t oldest = 0;
    for (auto _ : state) {
        uint32_t id = p.list.GetFreeID();
        p.list.AddItem(p.list.RemoveItem(p.ids[oldest]), id);
        p.ids[oldest] = id;
        oldest = (oldest + 1) % p.ids.size();
    }
}
BENCHMARK(BM_CreateAndDeleteChurn)->Arg(50000);

} // namespace
} // namespace orbix

BENCHMARK_MAIN();
