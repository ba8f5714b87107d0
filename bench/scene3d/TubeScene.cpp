/*
 * Supplies the data for the tube scene: a mesh meant to be seen from inside, generated textures,
 * four lights and the camera's path. All of it is computed from constants, so each call with the
 * same argument gives the same result. The mesh and pixel buffers can also be written out as OBJ
 * and PNG files.
 */
#include "TubeScene.h"

#include <png.h>

#include <cmath>
#include <cstdio>
#include <fstream>

namespace orbix::bench {

TubeMesh MakeTube() {
    TubeMesh t;
    for (int j = 0; j <= kAlong; ++j) {
        // Runs to kAround inclusive: the last column repeats the first one's place but has u = 4
        // instead of 0, so the texture does not run backwards across the seam.
        for (int i = 0; i <= kAround; ++i) {
            const float a = static_cast<float>(i) / kAround * 6.2831853f;
            const float c = std::cos(a), s = std::sin(a);
            t.positions.insert(t.positions.end(),
                               {kTubeRadius * c, kTubeRadius * s, kTubeLength * j / kAlong});
            // Points towards the axis, because the tube is lit and viewed from within.
            t.normals.insert(t.normals.end(), {-c, -s, 0});
            t.uvs.insert(t.uvs.end(), {4.0f * i / kAround, static_cast<float>(j) / kAlong});
        }
    }
    const auto at = [](int i, int j) { return static_cast<uint32_t>(j * (kAround + 1) + i); };
    for (int j = 0; j < kAlong; ++j) {
        for (int i = 0; i < kAround; ++i) {
            // Two triangles per cell, wound counter-clockwise as seen from inside looking along
            // +Z. RawTubeLoop culls back faces, so reversing the order would hide the walls.
            t.indices.insert(t.indices.end(), {at(i, j), at(i + 1, j), at(i, j + 1), at(i, j + 1),
                                               at(i + 1, j), at(i + 1, j + 1)});
        }
    }
    return t;
}

// Z is negated for positions and normals and v is flipped. Seen along -Z, the file shows what the
// mesh shows along +Z, so the index order can stay.
void WriteTubeObj(const TubeMesh& t, const std::string& path) {
    std::ofstream f(path);
    for (size_t v = 0; v < t.positions.size(); v += 3)
        f << "v " << t.positions[v] << ' ' << t.positions[v + 1] << ' ' << -t.positions[v + 2] << '\n';
    for (size_t v = 0; v < t.normals.size(); v += 3)
        f << "vn " << t.normals[v] << ' ' << t.normals[v + 1] << ' ' << -t.normals[v + 2] << '\n';
    for (size_t v = 0; v < t.uvs.size(); v += 2)
        f << "vt " << t.uvs[v] << ' ' << 1 - t.uvs[v + 1] << '\n';
    for (size_t i = 0; i < t.indices.size(); i += 3) {
        f << 'f';
        for (int k = 0; k < 3; ++k) {
            // OBJ counts from 1, and one number serves position, uv and normal because the three
            // arrays run in parallel.
            const uint32_t n = t.indices[i + k] + 1;
            f << ' ' << n << '/' << n << '/' << n;
        }
        f << '\n';
    }
}

// k must be 0 to 3, as it picks the tint.
std::vector<uint8_t> TexturePixels(int k) {
    static const uint8_t kTints[4][3] = {{200, 120, 90}, {90, 160, 210}, {150, 200, 110}, {210, 190, 120}};
    std::vector<uint8_t> px(512 * 512 * 4);
    for (int y = 0; y < 512; ++y) {
        for (int x = 0; x < 512; ++x) {
            const bool tile = ((x / 32) + (y / 32)) % 2 == 0;
            // Shade stays between 0.4 and 1, so the product never exceeds the tint or overflows a
            // byte.
            const float shade = tile ? 1.0f : 0.6f + 0.2f * std::sin(x * 0.1f) * std::sin(y * 0.07f);
            uint8_t* p = &px[(static_cast<size_t>(y) * 512 + x) * 4];
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<uint8_t>(kTints[k][c] * shade);
            p[3] = 255;
        }
    }
    return px;
}

// Expects width * height * 4 bytes, top row first. If the file cannot be opened, it returns
// without reporting it.
void WritePng(const std::string& path, const std::vector<uint8_t>& rgba, int width, int height) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int row = 0; row < height; ++row)
        png_write_row(png, rgba.data() + static_cast<size_t>(row) * width * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// The table is static, so the pointer stays valid; valid indices are 0 to 3.
const PointLightSpec* SceneLights() {
    static const PointLightSpec kLights[4] = {{0, 10, 100, 60, 1, 0.6f, 0.2f},
                                              {-10, -10, 260, 60, 0.2f, 0.6f, 1},
                                              {10, 0, 420, 60, 1, 0.2f, 0.6f},
                                              {0, -12, 580, 60, 0.6f, 1, 0.3f}};
    return kLights;
}

float CameraZ(int frame) {
    // Wraps to the start after ten tube lengths, so the flight loops for higher frame numbers.
    return std::fmod(kFlightSpeed * static_cast<float>(frame), 10 * kTubeLength);
}

} // namespace orbix::bench
