/*
 * Turns a list of triangle corners into a bounding-box tree kept in two flat arrays, one of nodes
 * and one of faces. Triangles that yield no face are dropped first; the constructor then works out
 * centroids and an index list and starts the recursion. Each BuildNode call owns one range of that
 * list, boxes it, and either writes its faces out as a leaf or deals the range between two
 * children. The source faces stay put throughout: only indices move until a leaf copies its faces.
 */
#include "scene3d/collision/CollisionTree.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace orbix {
namespace {

// Widens a node's box on each side, so triangles lying in one axis-aligned plane near the origin
// still get a box with some thickness.
constexpr float kBoxMargin = 1e-4f;

float Axis(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Axes from longest to shortest extent. On equal extents y beats x, z beats y and x beats z.
std::array<int, 3> AxesByExtent(Vec3 extent) {
    // The tie rule runs in a circle, so the result depends on which pairs are compared. A cube
    // comes out as z, y, x.
    auto longer = [&](int a, int b) {
        const float ea = Axis(extent, a), eb = Axis(extent, b);
        return ea > eb || (ea == eb && a == (b + 1) % 3);
    };
    const int longest = longer(1, 0) ? (longer(2, 1) ? 2 : 1) : (longer(2, 0) ? 2 : 0);
    const int a = (longest + 1) % 3, b = (longest + 2) % 3;
    return longer(a, b) ? std::array<int, 3>{longest, a, b} : std::array<int, 3>{longest, b, a};
}

} // namespace

std::shared_ptr<const CollisionTree> BuildCollisionTree(const std::vector<Vec3>& triangleCorners) {
    return BuildCollisionTree(triangleCorners, kObjectLeafSize);
}

std::shared_ptr<const CollisionTree> BuildCollisionTree(const std::vector<Vec3>& triangleCorners,
                                                        int leafSize) {
    std::vector<CollisionFace> faces;
    faces.reserve(triangleCorners.size() / 3);
    // One or two corners left over at the end are ignored: 7 corners give two triangles.
    for (size_t i = 0; i + 2 < triangleCorners.size(); i += 3) {
        if (auto face =
                MakeCollisionFace(triangleCorners[i], triangleCorners[i + 1], triangleCorners[i + 2])) {
            faces.push_back(*face);
        }
    }
    if (faces.empty()) return nullptr;
    return std::make_shared<const CollisionTree>(std::move(faces), leafSize);
}

// With at least two faces allowed per leaf, a node that gets split holds three or more, enough to
// give both children something.
CollisionTree::CollisionTree(std::vector<CollisionFace> faces, int leafSize)
    : leafSize_(std::max(leafSize, 2)) {
    float largest = 0;
    std::vector<Vec3> centroids;
    centroids.reserve(faces.size());
    for (const CollisionFace& f : faces) {
        // Squared lengths are compared, so a single square root after the loop is enough.
        largest = std::max({largest, Dot(f.a, f.a), Dot(f.b, f.b), Dot(f.c, f.c)});
        centroids.push_back((f.a + f.b + f.c) * (1.0f / 3.0f));
    }
    radius_ = std::sqrt(largest);
    BuildOrder build;
    build.faces.resize(faces.size());
    // One buffer serves the whole recursion, because a node has copied its waiting indices back
    // before its children start.
    build.spare.resize(faces.size());
    for (uint32_t i = 0; i < build.faces.size(); ++i)
        build.faces[i] = i;
    faces_.reserve(faces.size());
    nodes_.reserve(faces.size() / 4 + 1);
    BuildNode(build, 0, static_cast<uint32_t>(faces.size()), faces, centroids);
}

// Appends the node for positions begin to end (exclusive) of the index list, then its subtree, and
// returns the node's index. A parent is stored before its children, which makes the first call's
// node the root. The recursion ends because both children get at least one face: an empty side
// would make the imbalance equal to the count, and that case is dealt alternately.
uint32_t CollisionTree::BuildNode(BuildOrder& build, uint32_t begin, uint32_t end,
                                  const std::vector<CollisionFace>& source,
                                  const std::vector<Vec3>& centroids) {
    std::vector<uint32_t>& order = build.faces;
    Vec3 lo{FLT_MAX, FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX, -FLT_MAX};
    for (uint32_t i = begin; i < end; ++i) {
        const CollisionFace& f = source[order[i]];
        for (Vec3 p : {f.a, f.b, f.c}) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
        }
    }
    const Vec3 margin{kBoxMargin, kBoxMargin, kBoxMargin};
    // An index is kept rather than a reference, since the recursive calls append to nodes_ and may
    // move it.
    const uint32_t index = static_cast<uint32_t>(nodes_.size());
    nodes_.push_back({hi + margin, lo - margin});

    const uint32_t count = end - begin;
    if (count <= static_cast<uint32_t>(leafSize_)) {
        nodes_[index].first = static_cast<uint32_t>(faces_.size());
        nodes_[index].faceCount = count;
        for (uint32_t i = begin; i < end; ++i)
            faces_.push_back(source[order[i]]);
        return index;
    }

    // Split at the box centre on the longest, then the middle, then the shortest axis, then
    // at the mean centroid on the longest, until the halves are not too lopsided.
    const std::array<int, 3> axes = AxesByExtent(hi - lo);
    auto centre = [&](int axis) { return (Axis(lo, axis) + Axis(hi, axis)) * 0.5f; };
    float meanOnLongest = 0;
    for (uint32_t i = begin; i < end; ++i)
        meanOnLongest += Axis(centroids[order[i]], axes[0]);
    meanOnLongest /= static_cast<float>(count);
    const std::pair<int, float> splits[4] = {{axes[0], centre(axes[0])},
                                             {axes[1], centre(axes[1])},
                                             {axes[2], centre(axes[2])},
                                             {axes[0], meanOnLongest}};

    auto goesFirst = [&](uint32_t face, std::pair<int, float> split) {
        return Axis(centroids[face], split.first) >= split.second;
    };
    // The difference in size between the two sides. With 12 faces split 11 to 1 it is |22 - 12| =
    // 10.
    auto imbalance = [&](std::pair<int, float> split) {
        long firstCount = 0;
        for (uint32_t i = begin; i < end; ++i)
            firstCount += goesFirst(order[i], split) ? 1 : 0;
        return std::labs(2 * firstCount - static_cast<long>(count));
    };
    int chosen = 0;
    long lopsided = imbalance(splits[0]);
    // Takes the first split within the limit, not the best of the four; if none passes, the last
    // one stays chosen. For 12 faces the limit is 9.6, so 11 to 1 moves on to the next split.
    while (chosen < 3 && static_cast<float>(lopsided) > 0.8f * static_cast<float>(count)) {
        lopsided = imbalance(splits[++chosen]);
    }
    // Both ways of dealing keep each child's faces in their order here; the second child's wait
    // in the spare room.
    uint32_t middle = begin, waiting = 0;
    // The last split may still be used at up to 0.9: 11 to 1 passes (10 against 10.8), but 12 to 0
    // does not. Faces whose centroids coincide end up here.
    if (static_cast<float>(lopsided) > 0.9f * static_cast<float>(count)) {
        // Deal the faces alternately: even positions to the first child, odd to the second.
        for (uint32_t i = 0; i < count; ++i)
            (i % 2 == 0 ? order[middle++] : build.spare[waiting++]) = order[begin + i];
    } else {
        const auto split = splits[chosen];
        for (uint32_t i = begin; i < end; ++i)
            (goesFirst(order[i], split) ? order[middle++] : build.spare[waiting++]) = order[i];
    }
    // The second child's indices go right behind the first's, so each child again owns one
    // unbroken range.
    std::copy_n(build.spare.begin(), waiting, order.begin() + middle);
    const uint32_t first = BuildNode(build, begin, middle, source, centroids);
    const uint32_t second = BuildNode(build, middle, end, source, centroids);
    nodes_[index].first = first;
    nodes_[index].second = second;
    return index;
}

} // namespace orbix
