#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orbix::mediagen {

// Linear colour with straight alpha, components nominally 0..1.
struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

Color Mix(const Color& x, const Color& y, float t);
Color Scale(const Color& c, float k); // scales RGB, keeps alpha

// 8-bit RGBA picture, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h, Color fill = {0, 0, 0, 0});
    uint8_t* At(int x, int y) { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
    Color Get(int x, int y) const;
    void Set(int x, int y, const Color& c);
    // Straight-alpha "over" compositing; points outside the picture are ignored.
    void Blend(int x, int y, const Color& c);
    // Copies src with its top-left at (x, y), compositing over what is there.
    void Draw(const Image& src, int x, int y);
};

} // namespace orbix::mediagen
