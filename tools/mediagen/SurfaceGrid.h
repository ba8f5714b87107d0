#pragma once
#include <functional>
#include <vector>

#include "Image.h"

namespace orbix::mediagen {

float Smooth(float e0, float e1, float x);
float Fract(float x);
// Colour along a ramp of evenly spaced stops, t in [0, 1].
Color Ramp(const std::vector<Color>& stops, float t);

// A square, wrapping material: height, albedo and glow per pixel. Shapes drawn on it
// wrap across the edges, so baked textures repeat seamlessly in U and V.
class SurfaceGrid {
  public:
    struct Cell {
        float height = 0;
        Color albedo{0.5f, 0.5f, 0.5f, 1};
        float glow = 0; // emissive share, not darkened by shading
    };

    explicit SurfaceGrid(int size);
    int Size() const { return size_; }
    Cell& At(int x, int y) { return cells_[Index(x, y)]; }
    const Cell& At(int x, int y) const { return cells_[Index(x, y)]; }

    // Fills every pixel from a function of (u, v) at the pixel centre.
    void Fill(const std::function<void(float u, float v, Cell&)>& paint);
    // Visits every pixel of a rectangle given in pixels (wrapping), with its local
    // coordinates 0..1 inside the rectangle.
    void ForRect(int x0, int y0, int w, int h, const std::function<void(float lx, float ly, Cell&)>& paint);

    // Lights the height field from the upper left and returns the picture.
    Image Bake(float bumpStrength) const;

  private:
    size_t Index(int x, int y) const;
    int size_;
    std::vector<Cell> cells_;
};

} // namespace orbix::mediagen
