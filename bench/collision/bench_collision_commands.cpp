// The ray cast against all of 400 scene objects through the command, so the cost of visiting
// the scene's objects is counted with the casts.
#include <benchmark/benchmark.h>

#include <cstdint>

#include <orbix/Casts.h>
#include <orbix/Objects.h>
#include <orbix/Transforms.h>

namespace orbix {
namespace {

void RayCastCommandAgainst400(benchmark::State& state) {
    uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 214013u + 2531011u;
        return static_cast<float>(seed >> 16) / 65535.0f * 2000 - 1000;
    };
    for (int i = 0; i < 400; ++i) {
        const uint32_t id = i % 2 ? CreateObjectBox(20, 20, 20) : CreateObjectSphere(16, 8, 16);
        SetObjectPosition(id, next(), next(), next());
        SetObjectRotation(id, 0, next(), 0);
    }
    int hits = 0, rays = 0;
    for (auto _ : state) {
        hits += ObjectRayCast(0, next(), next(), next(), next(), next(), next()) != 0 ? 1 : 0;
        ++rays;
    }
    state.counters["hit_share"] = static_cast<double>(hits) / rays;
    DeleteAllObjects();
}
BENCHMARK(RayCastCommandAgainst400)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orbix
