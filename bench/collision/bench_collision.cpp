// Collision work per frame as the game does it (the ship's slide, shots' sphere casts and
// line-of-sight rays against every object), a ray against 400 objects, building the tree of
// the largest generated model, and 2,000 live 3D particles updated and batched.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "scene3d/collision/CollisionCast.h"
#include "scene3d/collision/CollisionShapes.h"
#include "scene3d/collision/SphereSlide.h"
#include "scene3d/models/ModelReader.h"
#include "scene3d/particles/Particles3DFrame.h"
#include <orbix/Particles.h>

namespace orbix {
namespace {

constexpr float kStep = 375;

std::vector<Vec3> ModelCorners(const std::string& path, float scale) {
    ModelData model;
    std::vector<Vec3> corners;
    if (!ReadModel("raw:" + path, 0, false, model)) return corners;
    for (const MeshData& mesh : model.meshes) {
        for (const VertexAttribData& a : mesh.attributes) {
            if (a.name != "position" || a.type != VertexAttribType::Float || a.components < 3) continue;
            for (uint32_t index : mesh.indices) {
                const float* p = &a.floats[static_cast<size_t>(index) * a.components];
                corners.push_back(Vec3{p[0], p[1], p[2]} * scale);
            }
        }
    }
    return corners;
}

std::shared_ptr<const CollisionTree> Piece(const char* file) {
    return BuildCollisionTree(ModelCorners(std::string(ORBIX_MEDIA_DIR) + "/models/" + file, 1.5f));
}

struct Placed {
    std::shared_ptr<const CollisionTree> tree;
    CollisionTransform transform;
    uint32_t id;
};

// Four tunnel pieces in a row along −X (straight, straight, long straight, then a corner
// turned to continue the heading), a pickup or hazard in each, and the ship's path.
struct TunnelScene {
    std::vector<Placed> objects;
    std::vector<Vec3> path;

    TunnelScene() {
        auto straight = Piece("straight-pipe.fbx"), longPiece = Piece("roundabout-model.fbx"),
             corner = Piece("pipe-model.fbx");
        uint32_t id = 100001;
        objects.push_back({straight, {{0, 0, 0}}, id++});
        objects.push_back({straight, {{-kStep, 0, 0}}, id++});
        objects.push_back({longPiece, {{-2 * kStep, 0, 0}}, id++});
        // The corner comes in along its +Z: turned −90° about Y that is −X.
        objects.push_back({corner, {{-5 * kStep, 0, 0}, QuatAboutY(-90)}, id++});
        // Coins and gems: small closed shapes off the centre line.
        auto coin =
            BuildCollisionTree(ModelCorners(std::string(ORBIX_MEDIA_DIR) + "/models/coin-model.fbx", 1));
        for (int i = 0; i < 24; ++i) {
            const float angle = static_cast<float>(i);
            objects.push_back({coin, {{-60.0f * i, 50 * std::sin(angle), 50 * std::cos(angle)}}, id++});
        }
        for (float s = 0; s < 5 * kStep; s += 8)
            path.push_back({-s, 0, 0});
        for (float s = 0; s < kStep * kPi / 2; s += 8) {
            const float a = s / kStep;
            path.push_back({-5 * kStep - kStep * std::sin(a), 0, kStep - kStep * std::cos(a)});
        }
    }

    bool Ray(CollisionResults& r, Vec3 a, Vec3 b) const {
        r.BeginQuery();
        for (const Placed& p : objects)
            RayCastTree(*p.tree, p.transform, a, b, p.id, r);
        if (r.Found()) r.FinishCast(a, b);
        return r.Found();
    }
    bool Sphere(CollisionResults& r, Vec3 a, Vec3 b, float radius) const {
        r.BeginQuery();
        for (const Placed& p : objects)
            SphereCastTree(*p.tree, p.transform, a, b, radius, p.id, r);
        return r.Found();
    }
    bool Slide(CollisionResults& r, Vec3 a, Vec3 b, float radius) const {
        return SphereSlide(r, a, b, radius,
                           [&](Vec3 from, Vec3 to, float rr) { return Sphere(r, from, to, rr); });
    }
};

const TunnelScene& Tunnel() {
    static const TunnelScene scene;
    return scene;
}

// The ship's sphere slides one frame's movement; slightly off the centre line and aimed at
// the wall every few frames, as a steering player does.
void SlideThroughFourPieces(benchmark::State& state) {
    const TunnelScene& t = Tunnel();
    CollisionResults results;
    size_t frame = 0;
    int contacts = 0;
    for (auto _ : state) {
        const Vec3 at = t.path[frame % t.path.size()];
        const Vec3 aim = frame % 4 == 0 ? Vec3{-8, 100, 0} : Vec3{-8, 1, 0.5f};
        contacts += t.Slide(results, at + Vec3{0, 90, 0}, at + Vec3{0, 90, 0} + aim, 10) ? 1 : 0;
        ++frame;
    }
    state.counters["contact_share"] = static_cast<double>(contacts) / static_cast<double>(state.iterations());
}
BENCHMARK(SlideThroughFourPieces);

// One frame's collision work: one slide, 20 shots swept as spheres of radius 3, 10 enemy
// line-of-sight rays of 300 units.
void FrameCollisionWork(benchmark::State& state) {
    const TunnelScene& t = Tunnel();
    CollisionResults results;
    size_t frame = 0;
    for (auto _ : state) {
        const Vec3 ship = t.path[frame % t.path.size()];
        t.Slide(results, ship, ship + Vec3{-8, 0.5f, 0.2f}, 10);
        for (int s = 0; s < 20; ++s) {
            const Vec3 shot = ship + Vec3{-20.0f * s, 3.0f * (s % 5), -2.0f * (s % 3)};
            benchmark::DoNotOptimize(t.Sphere(results, shot, shot + Vec3{-20, 0.4f, 0.1f}, 3));
        }
        for (int e = 0; e < 10; ++e) {
            const Vec3 enemy = ship + Vec3{-300, 20.0f * (e % 3), -20.0f * (e % 2)};
            benchmark::DoNotOptimize(t.Ray(results, enemy, ship));
        }
        ++frame;
    }
}
BENCHMARK(FrameCollisionWork)->Unit(benchmark::kMicrosecond);

// 400 boxes and spheres in a 2,000-unit cube; one ray through them against all.
void RayCastAgainst400(benchmark::State& state) {
    auto boxTree = BuildCollisionTree(test::BoxCorners({-10, -10, -10}, {10, 10, 10}));
    auto ballTree = BuildCollisionTree(test::SphereCorners(8, 8, 16));
    std::vector<Placed> objects;
    uint32_t seed = 7;
    auto next = [&] {
        seed = seed * 214013u + 2531011u;
        return static_cast<float>(seed >> 16) / 65535.0f * 2000 - 1000;
    };
    for (uint32_t i = 0; i < 400; ++i) {
        const Vec3 at{next(), next(), next()};
        objects.push_back({i % 2 ? boxTree : ballTree, {at, QuatAboutY(next()), {1, 1, 1}}, 100001 + i});
    }
    CollisionResults results;
    int hits = 0, ray = 0;
    for (auto _ : state) {
        const Vec3 a{next(), next(), next()}, b{next(), next(), next()};
        results.BeginQuery();
        for (const Placed& p : objects)
            RayCastTree(*p.tree, p.transform, a, b, p.id, results);
        if (results.Found()) results.FinishCast(a, b), ++hits;
        ++ray;
    }
    state.counters["hit_share"] = static_cast<double>(hits) / ray;
}
BENCHMARK(RayCastAgainst400)->Unit(benchmark::kMicrosecond);

// The tree of the generated model with the most triangles.
void BuildLargestTree(benchmark::State& state) {
    std::vector<Vec3> largest;
    std::string name;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(ORBIX_MEDIA_DIR) + "/models")) {
        std::vector<Vec3> corners = ModelCorners(entry.path().string(), 1.5f);
        if (corners.size() > largest.size())
            largest = std::move(corners), name = entry.path().filename().string();
    }
    state.SetLabel(name + ", " + std::to_string(largest.size() / 3) + " triangles");
    for (auto _ : state)
        benchmark::DoNotOptimize(BuildCollisionTree(largest));
}
BENCHMARK(BuildLargestTree)->Unit(benchmark::kMillisecond);

// Ten explosion-like emitters of 200 live particles each: one frame's update of all of them
// and the building of their quad batches (no renderer: the driver's share is not counted).
void Particles2000(benchmark::State& state) {
    for (int i = 0; i < 10; ++i) {
        const uint32_t id = Create3DParticles(40.0f * i, 0, 300);
        Set3DParticlesLife(id, 1);
        Set3DParticlesFrequency(id, 200);
        Set3DParticlesSize(id, 4);
        Set3DParticlesAngle(id, 360, 360);
        Set3DParticlesVelocityRange(id, 2, 5);
        Add3DParticlesColorKeyFrame(id, 0, 200, 0, 0, 255);
        Add3DParticlesColorKeyFrame(id, 0.3f, 250, 170, 0, 255);
        Add3DParticlesColorKeyFrame(id, 0.6f, 50, 50, 50, 150);
        Add3DParticlesColorKeyFrame(id, 1, 200, 200, 200, 0);
        Add3DParticlesScaleKeyFrame(id, 0, 1);
        Add3DParticlesScaleKeyFrame(id, 1, 3);
        Add3DParticlesForce(id, 0, 1, 0, -2, 0);
    }
    for (int frame = 0; frame < 120; ++frame)
        Update3DParticlesAll(1 / 60.0f); // fill up to 200 each
    ParticleCamera3D camera;
    camera.projection = PerspectiveMatrix(70, 16.0f / 9, 1, 1000);
    for (auto _ : state) {
        Update3DParticlesAll(1 / 60.0f);
        Draw3DParticlesAll(camera);
    }
    Reset3DParticles();
}
BENCHMARK(Particles2000)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace orbix

BENCHMARK_MAIN();
