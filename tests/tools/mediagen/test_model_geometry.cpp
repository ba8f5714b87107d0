// Loads every generated model the way the engine does (left-handed, transforms baked)
// and checks the geometry the game relies on.
#include <assimp/Importer.hpp>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "MediaReader.h"

namespace {

// Default members make V3{} the zero vector, which Load stores as the normal of a vertex whose
// mesh has none.
struct V3 {
    float x = 0, y = 0, z = 0;
};
V3 Sub(V3 a, V3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
float Dot(V3 a, V3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(V3 a) {
    return std::sqrt(Dot(a, a));
}

// Everything the tests need, copied out of the imported scene. ok stays false when the import
// fails or yields no mesh, and the other fields then keep their defaults, so the tests assert ok
// first. positions and normals run in parallel: index i is the same vertex in both, counted
// through all meshes.
struct LoadedModel {
    bool ok = false;
    std::vector<V3> positions, normals;
    bool allMeshesHaveNormalsAndUvs = true;
    unsigned materialCount = 0;
    std::string diffuseTexture;
    // The box starts inside out, so the first vertex replaces both corners. A model without
    // vertices would keep min above max.
    V3 min{1e30f, 1e30f, 1e30f}, max{-1e30f, -1e30f, -1e30f};
};

LoadedModel Load(const std::string& file) {
    Assimp::Importer importer;
    // The same post-processing as the engine's model loader.
    const unsigned flags =
        aiProcess_JoinIdenticalVertices | aiProcess_MakeLeftHanded | aiProcess_Triangulate |
        aiProcess_GenSmoothNormals | aiProcess_SplitLargeMeshes | aiProcess_PreTransformVertices |
        aiProcess_LimitBoneWeights | aiProcess_ValidateDataStructure | aiProcess_ImproveCacheLocality |
        aiProcess_RemoveRedundantMaterials | aiProcess_SortByPType | aiProcess_FindDegenerates |
        aiProcess_FindInvalidData | aiProcess_GenUVCoords | aiProcess_TransformUVCoords |
        aiProcess_OptimizeMeshes | aiProcess_FlipUVs | aiProcess_SplitByBoneCount;
    // The importer owns the scene and frees it on return from this function, so everything kept
    // has to be copied into out.
    const aiScene* scene = importer.ReadFile(mediatest::MediaPath("models/" + file), flags);
    LoadedModel out;
    if (!scene || scene->mNumMeshes == 0) return out;
    out.ok = true;
    for (unsigned m = 0; m < scene->mNumMeshes; ++m) {
        const aiMesh* mesh = scene->mMeshes[m];
        // One mesh lacking normals or a first UV set turns the flag off for the whole model, and
        // no later mesh can turn it on again.
        out.allMeshesHaveNormalsAndUvs &= mesh->HasNormals() && mesh->HasTextureCoords(0);
        for (unsigned i = 0; i < mesh->mNumVertices; ++i) {
            V3 p{mesh->mVertices[i].x, mesh->mVertices[i].y, mesh->mVertices[i].z};
            out.positions.push_back(p);
            // A zero vector is pushed when normals are missing; skipping the push would shift the
            // normals against the positions.
            out.normals.push_back(mesh->HasNormals()
                                      ? V3{mesh->mNormals[i].x, mesh->mNormals[i].y, mesh->mNormals[i].z}
                                      : V3{});
            out.min = {std::min(out.min.x, p.x), std::min(out.min.y, p.y), std::min(out.min.z, p.z)};
            out.max = {std::max(out.max.x, p.x), std::max(out.max.y, p.y), std::max(out.max.z, p.z)};
        }
    }
    out.materialCount = scene->mNumMaterials;
    aiString texture;
    // Only the first material is asked for its texture. The directory part of the stored path is
    // dropped, so "textures/coin-texture.jpg" becomes "coin-texture.jpg" and can be compared with
    // a bare name.
    if (scene->mNumMaterials > 0 &&
        scene->mMaterials[0]->GetTexture(aiTextureType_DIFFUSE, 0, &texture) == AI_SUCCESS)
        out.diffuseTexture = std::filesystem::path(texture.C_Str()).filename().string();
    return out;
}

// Loaded once per file: several tests look at the same model.
const LoadedModel& Model(const std::string& file) {
    // Adding an entry to a std::map leaves the others where they are, so a test can hold one model
    // by reference while StraightOpening loads another. A failed load is cached too and is not
    // tried again.
    static std::map<std::string, LoadedModel> cache;
    auto it = cache.find(file);
    if (it == cache.end()) it = cache.emplace(file, Load(file)).first;
    return it->second;
}

// Turns the pipe models' units into world units: an inner radius of 60 in the model is 90 in the
// world.
constexpr float kPipeScale = 1.5f;

// A tunnel piece: where its openings are and how its centre line runs.
struct PipeCase {
    // Becomes the last part of the test's name, where googletest accepts only letters, digits and
    // underscores.
    const char* name;
    const char* file;
    // Both headings point the way of travel, into the piece at the start and out of it at the end.
    // They must have length 1, because the tests use dot products with them as distances.
    V3 start, startHeading, end, endHeading;
    // Nearest point of the centre line to a point.
    std::function<V3(V3)> axisPoint;
    // Position along the piece (0 at the start) of the point, to sort the walls into slices.
    std::function<float(V3)> along;
    float chamberRadius; // 0 for plain pipes
};

// Dropping y and z gives the foot of the perpendicular on the x axis, so the distance from p to it
// is the radius at p.
V3 OnXAxis(V3 p) {
    return {p.x, 0, 0};
}
// The straight pieces run towards negative x, so x = -100 lies 100 units along the piece.
float AlongMinusX(V3 p) {
    return -p.x;
}
// The corner bends around (250, 0, 0) with radius 250.
V3 OnCornerArc(V3 p) {
    // The direction from the bend's centre is taken in the xz plane and stretched to 250. For (0,
    // 40, 0) it is (-250, 0), which gives (0, 0, 0) and leaves a radius of 40.
    float dx = p.x - 250, dz = p.z;
    // Keeps a point straight above or below the bend's centre from dividing by zero; the result
    // there is the centre itself.
    float len = std::max(std::hypot(dx, dz), 1e-6f);
    return {250 + dx / len * 250, 0, dz / len * 250};
}
// Angle around the bend times its radius, so the value is arc length on the centre line whatever
// the point's own distance from it. The start gives 0 and the end (250, 0, 250) gives a quarter
// turn, about 392.7.
float AlongCorner(V3 p) {
    return std::atan2(p.z, 250 - p.x) * 250;
}

// Ends lie at multiples of 250 model units, or 375 world units after kPipeScale. The corner is
// entered towards +z and left towards +x; the others are entered and left towards -x.
const PipeCase kPipes[] = {
    {"Corner", "pipe-model.fbx", {0, 0, 0}, {0, 0, 1}, {250, 0, 250}, {1, 0, 0}, OnCornerArc, AlongCorner, 0},
    {"Straight",
     "straight-pipe.fbx",
     {0, 0, 0},
     {-1, 0, 0},
     {-250, 0, 0},
     {-1, 0, 0},
     OnXAxis,
     AlongMinusX,
     0},
    {"LongStraight",
     "roundabout-model.fbx",
     {0, 0, 0},
     {-1, 0, 0},
     {-750, 0, 0},
     {-1, 0, 0},
     OnXAxis,
     AlongMinusX,
     0},
    {"BossRoom",
     "boss-room-large-2-model.fbx",
     {0, 0, 0},
     {-1, 0, 0},
     {-1500, 0, 0},
     {-1, 0, 0},
     OnXAxis,
     AlongMinusX,
     300},
};

// With no vertex found, minRadius stays 1e30 and maxRadius 0, so the radii mean something only
// once vertices is above zero.
struct Opening {
    size_t vertices = 0;
    float minRadius = 1e30f, maxRadius = 0;
};

// Measures the ring of vertices in the plane through centre across heading. The radius is not
// limited, so a vertex anywhere in that plane can widen maxRadius.
Opening OpeningAt(const LoadedModel& model, V3 centre, V3 heading) {
    Opening o;
    for (const V3& p : model.positions) {
        // The distance from the plane is taken without its sign, so a heading and its opposite
        // find the same ring.
        if (std::abs(Dot(Sub(p, centre), heading)) > 0.05f) continue;
        ++o.vertices;
        float r = Length(Sub(p, centre));
        o.minRadius = std::min(o.minRadius, r);
        o.maxRadius = std::max(o.maxRadius, r);
    }
    return o;
}

// The straight pipe's entrance: the reference every piece and blocker is measured by.
Opening StraightOpening() {
    return OpeningAt(Model("straight-pipe.fbx"), {0, 0, 0}, {-1, 0, 0});
}

// Runs each test below once for every entry of kPipes.
class PipePieces : public ::testing::TestWithParam<PipeCase> {};

TEST_P(PipePieces, OpeningsAreEqualRingsOnTheLatticePoints) {
    const PipeCase& c = GetParam();
    const LoadedModel& model = Model(c.file);
    ASSERT_TRUE(model.ok) << c.file;
    Opening in = OpeningAt(model, c.start, c.startHeading);
    Opening out = OpeningAt(model, c.end, c.endHeading);
    // Also guards the radius checks: two empty openings would both hold the default radii and
    // compare as equal.
    ASSERT_GT(in.vertices, 8u);
    ASSERT_GT(out.vertices, 8u);
    // Same inner and outer radius at both ends and on every piece: chained pieces meet.
    EXPECT_NEAR(in.minRadius, out.minRadius, 0.5f);
    EXPECT_NEAR(in.maxRadius, out.maxRadius, 0.5f);
    Opening straight = StraightOpening();
    EXPECT_NEAR(in.minRadius, straight.minRadius, 0.5f);
    EXPECT_NEAR(in.maxRadius, straight.maxRadius, 0.5f);
    // Roomy for the ship: 90-110 world units, with a wall of some thickness.
    EXPECT_GE(in.minRadius * kPipeScale, 90.0f);
    // In model units the allowed inner radius runs from 60 to about 73.3.
    EXPECT_LE(in.minRadius * kPipeScale, 110.0f);
    EXPECT_GT(in.maxRadius - in.minRadius, 2.0f);
}

TEST_P(PipePieces, NothingStandsOutsideTheSpanBetweenTheOpenings) {
    const PipeCase& c = GetParam();
    const LoadedModel& model = Model(c.file);
    ASSERT_TRUE(model.ok);
    for (const V3& p : model.positions) {
        // The heading points into the piece, so a negative distance lies behind the entrance. The
        // tolerance matches OpeningAt, which lets the ring's own vertices pass. ASSERT stops at
        // the first stray vertex instead of reporting each one.
        ASSERT_GE(Dot(Sub(p, c.start), c.startHeading), -0.05f)
            << c.file << " has a vertex behind its entrance";
        ASSERT_LE(Dot(Sub(p, c.end), c.endHeading), 0.05f) << c.file << " has a vertex past its exit";
    }
}

TEST_P(PipePieces, InnerWallFacesTheAxis) {
    const PipeCase& c = GetParam();
    const LoadedModel& model = Model(c.file);
    ASSERT_TRUE(model.ok);
    // In every slice across the piece, the wall nearest the axis must face it.
    std::map<int, size_t> nearest;
    // Length of the centre line: 250 for the short straight pipe, about 392.7 for the corner.
    float length = c.along(c.end);
    for (size_t i = 0; i < model.positions.size(); ++i) {
        float s = c.along(model.positions[i]);
        if (s < 1 || s > length - 1) continue; // the end rims face along the pipe
        // Slices are one model unit thick, so s = 12.7 falls in slice 12. A slice without vertices
        // gets no entry.
        int slice = static_cast<int>(std::floor(s));
        auto it = nearest.find(slice);
        float r = Length(Sub(model.positions[i], c.axisPoint(model.positions[i])));
        if (it == nearest.end() ||
            r < Length(Sub(model.positions[it->second], c.axisPoint(model.positions[it->second]))))
            nearest[slice] = i;
    }
    // Without this, a piece with no vertices between its ends would pass, as the loop below would
    // have nothing to check.
    ASSERT_GE(nearest.size(), 3u);
    for (const auto& [slice, i] : nearest) {
        V3 p = model.positions[i];
        V3 outward = Sub(p, c.axisPoint(p));
        // The quotient is the cosine between the normal and the outward direction. Below -0.5
        // means the normal tilts less than 60 degrees from pointing straight at the axis. A vertex
        // on the axis itself gives 0/0, and the comparison then fails.
        EXPECT_LT(Dot(model.normals[i], outward) / Length(outward), -0.5f) << c.file << " slice " << slice;
    }
}

TEST_P(PipePieces, ChamberWidthMatchesThePieceKind) {
    const PipeCase& c = GetParam();
    const LoadedModel& model = Model(c.file);
    ASSERT_TRUE(model.ok);
    float maxRadius = 0;
    for (const V3& p : model.positions)
        maxRadius = std::max(maxRadius, Length(Sub(p, c.axisPoint(p))));
    float opening = OpeningAt(model, c.start, c.startHeading).maxRadius;
    // For a chamber radius of 300 the widest vertex must lie between 270 and 345 model units from
    // the centre line.
    if (c.chamberRadius > 0) {
        EXPECT_GT(maxRadius, c.chamberRadius * 0.9f);
        EXPECT_LT(maxRadius, c.chamberRadius * 1.15f);
    } else {
        EXPECT_NEAR(maxRadius, opening, 0.5f) << "a plain pipe keeps one radius";
    }
}

INSTANTIATE_TEST_SUITE_P(Tunnel, PipePieces, ::testing::ValuesIn(kPipes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ExitBlockerModel, OneSidedPlateAtZeroFacingPlusZCoversThePipe) {
    const LoadedModel& model = Model("exit-blocker.fbx");
    ASSERT_TRUE(model.ok);
    // A single face: a back face would stop the ship flying on through the piece's entrance.
    ASSERT_GE(model.positions.size(), 3u);
    for (size_t i = 0; i < model.positions.size(); ++i) {
        // Flat and facing one way: each vertex lies in the plane z = 0, and its normal is within
        // about 8 degrees of +z.
        EXPECT_NEAR(model.positions[i].z, 0.0f, 0.01f);
        EXPECT_GT(model.normals[i].z, 0.99f);
    }
    // Unscaled in the game, so model units are world units.
    float worldInner = StraightOpening().minRadius * kPipeScale;
    // The four distances from the origin to the sides of the bounding box; the minima are negated
    // to make them positive. For a world inner radius of 90 each must be at least 95, so the plate
    // has to overlap the wall on all four sides.
    for (float extent : {-model.min.x, model.max.x, -model.min.y, model.max.y})
        EXPECT_GE(extent, worldInner + 5);
}

TEST(BlockerModel, BarAlongZSpansThePipeAndStaysThin) {
    const LoadedModel& model = Model("blocker-model.fbx");
    ASSERT_TRUE(model.ok);
    // The bar is scaled by 0.8 and the pipe by kPipeScale, which puts both in world units. An
    // inner model radius of 60 makes a diameter of 180, so the bar must be at least 225 model
    // units long.
    const float scale = 0.8f;
    float worldInnerDiameter = 2 * StraightOpening().minRadius * kPipeScale;
    float outerDiameter = 2 * StraightOpening().maxRadius * kPipeScale;
    // The ends must reach the inner wall on both sides, yet not stick out through the outer one.
    EXPECT_GE((model.max.z - model.min.z) * scale, worldInnerDiameter);
    EXPECT_LE((model.max.z - model.min.z) * scale, outerDiameter);
    // The sum is twice the offset of the bar's middle, so the middle may be up to 0.5 away from
    // the origin.
    EXPECT_NEAR(model.max.z + model.min.z, 0.0f, 1.0f) << "centred on the origin";
    EXPECT_LE((model.max.x - model.min.x) * scale, 30.0f);
    EXPECT_LE((model.max.y - model.min.y) * scale, 30.0f);
}

// Small objects: world size = model size x the template's permanent scale.
struct ItemCase {
    const char* file;
    float scale;
    float minWorld, maxWorld; // largest extent
};

class Items : public ::testing::TestWithParam<ItemCase> {};

TEST_P(Items, SizeInWorldUnits) {
    const ItemCase& c = GetParam();
    const LoadedModel& model = Model(c.file);
    ASSERT_TRUE(model.ok) << c.file;
    // The longest side of the bounding box, scaled. For the gem, 10 to 25 world units at 0.7 means
    // about 14.3 to 35.7 in the model.
    float extent =
        std::max({model.max.x - model.min.x, model.max.y - model.min.y, model.max.z - model.min.z}) * c.scale;
    EXPECT_GE(extent, c.minWorld) << c.file;
    EXPECT_LE(extent, c.maxWorld) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    Pickups, Items,
    ::testing::Values(ItemCase{"coin-model.fbx", 1, 10, 25}, ItemCase{"gem-model.fbx", 0.7f, 10, 25},
                      ItemCase{"heart-model.fbx", 1, 10, 25}, ItemCase{"shield-model.fbx", 1, 10, 25},
                      ItemCase{"weapon-model.fbx", 1, 10, 25}, ItemCase{"boss-drop-model.fbx", 1, 10, 30},
                      ItemCase{"mine-model.fbx", 1, 17, 24}, ItemCase{"enemy-ship1.fbx", 2.5f, 15, 40}));

TEST(WaspHunterModel, FitsInsideItsShieldSphere) {
    const LoadedModel& model = Model("wasp-hunter.fbx");
    ASSERT_TRUE(model.ok);
    // Measured from the model's origin and not from the middle of its box, so a ship modelled off
    // centre uses up the room sooner.
    float reach = 0;
    for (const V3& p : model.positions)
        reach = std::max(reach, Length(p));
    EXPECT_LT(reach, 150.0f) << "the shield sphere has diameter 300";
    EXPECT_GT(model.max.z - model.min.z, 80.0f) << "a big ship, not a pick-up";
}

TEST(MineModel, IsASpikedSphere) {
    const LoadedModel& model = Model("mine-model.fbx");
    ASSERT_TRUE(model.ok);
    // Spike tips reach well beyond the body along the axes and the diagonals.
    float diagonal = 0;
    for (const V3& p : model.positions)
        if (p.x > 0 && p.y > 0 && p.z > 0 && std::abs(p.x - p.y) < 0.5f && std::abs(p.y - p.z) < 0.5f)
            diagonal = std::max(diagonal, Length(p));
    float axis = model.max.x;
    // diagonal stays 0 when no vertex lies near the (1, 1, 1) direction, which fails here as long
    // as axis is positive; the next check makes sure that it is.
    EXPECT_GT(diagonal, axis * 0.9f);
    EXPECT_GT(axis, 0.0f);
}

struct MaterialCase {
    const char* file;
    const char* texture;
};

class ModelMaterials : public ::testing::TestWithParam<MaterialCase> {};

TEST_P(ModelMaterials, OneTexturedMaterialNamingAGeneratedTexture) {
    const MaterialCase& c = GetParam();
    const LoadedModel& model = Model(c.file);
    ASSERT_TRUE(model.ok) << c.file;
    EXPECT_TRUE(model.allMeshesHaveNormalsAndUvs);
    // Load reads the texture of the first material only, so a count of one is what makes that
    // texture stand for the whole model.
    EXPECT_EQ(model.materialCount, 1u);
    EXPECT_EQ(model.diffuseTexture, c.texture);
    // The name inside the model is not enough: a file of that name must also exist in the textures
    // folder.
    EXPECT_TRUE(std::filesystem::exists(mediatest::MediaPath(std::string("textures/") + c.texture)));
}

INSTANTIATE_TEST_SUITE_P(All, ModelMaterials,
                         ::testing::Values(MaterialCase{"pipe-model.fbx", "stone-cladding-texture.jpg"},
                                           MaterialCase{"straight-pipe.fbx",
                                                        "stone-cladding-windows-texture.png"},
                                           MaterialCase{"roundabout-model.fbx", "stone-cladding-texture.jpg"},
                                           MaterialCase{"boss-room-large-2-model.fbx", "boss-texture.png"},
                                           MaterialCase{"blocker-model.fbx", "stone-cladding-texture.jpg"},
                                           MaterialCase{"mine-model.fbx", "weapon-texture.jpg"},
                                           MaterialCase{"exit-blocker.fbx", "damagedwall-texture.jpg"},
                                           MaterialCase{"coin-model.fbx", "coin-texture.jpg"},
                                           MaterialCase{"gem-model.fbx", "gem-texture.png"},
                                           MaterialCase{"heart-model.fbx", "heart-texture.png"},
                                           MaterialCase{"shield-model.fbx", "shield-texture.png"},
                                           MaterialCase{"weapon-model.fbx", "weapon-texture.jpg"},
                                           MaterialCase{"boss-drop-model.fbx", "boss-drop-texture.png"},
                                           MaterialCase{"enemy-ship1.fbx", "enemy-ship1-texture.jpg"},
                                           MaterialCase{"wasp-hunter.fbx", "wasp-hunter-texture.jpg"}));

} // namespace
