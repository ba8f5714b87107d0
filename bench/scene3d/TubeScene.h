#pragma once
// The flight-through scene both loops draw: K tube segments end to end along +Z, each about
// 2,000 triangles with one of four 512×512 textures, the sun, four point lights and fog.
#include <cstdint>
#include <string>
#include <vector>

namespace orbix::bench {

inline constexpr int kWidth = 1920, kHeight = 1080;
inline constexpr float kTubeRadius = 20, kTubeLength = 40;
inline constexpr int kAround = 64, kAlong = 16; // 64 × 16 quads = 2,048 triangles
inline constexpr float kFogNear = 100, kFogFar = 600, kFar = 1000;
inline constexpr float kFlightSpeed = 2; // units per frame

struct TubeMesh {
    std::vector<float> positions, normals, uvs; // left-handed world space
    std::vector<uint32_t> indices;              // counter-clockwise seen from inside
};

TubeMesh MakeTube();
// The tube as an OBJ file (its reader mirrors Z, so the file holds the mirror image).
void WriteTubeObj(const TubeMesh& tube, const std::string& path);
// RGBA pixels of texture k (0..3), 512×512.
std::vector<uint8_t> TexturePixels(int k);
void WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height);

struct PointLightSpec {
    float x, y, z, radius;
    float r, g, b; // 0..1
};
// Four lights spread along the first stretch of tunnel.
const PointLightSpec* SceneLights();
// The camera's z on frame `frame` (it loops over the first 10 segments, so every K has tubes
// ahead of it to the far plane or the tunnel's end).
float CameraZ(int frame);

} // namespace orbix::bench
