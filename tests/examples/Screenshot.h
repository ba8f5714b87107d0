#pragma once
// An example's saved picture, read back for pixel checks: counting and bounding the pixels of
// a region that pass a colour test.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orbix::test {

struct Colour {
    int r = 0, g = 0, b = 0, a = 0;
};

// Pixel columns left..right-1 and rows top..bottom-1.
struct Region {
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct Bounds {
    bool empty = true;
    int left = 0, top = 0, right = 0, bottom = 0; // inclusive
    float CentreX() const { return (left + right) / 2.0f; }
    float CentreY() const { return (top + bottom) / 2.0f; }
};

using ColourTest = std::function<bool(const Colour&)>;

// Within `tolerance` of the colour in every channel (alpha not compared).
ColourTest Near(Colour colour, int tolerance);

class Screenshot {
  public:
    // Reads a PNG file; an unreadable or missing one leaves the picture empty (0 x 0).
    explicit Screenshot(const std::string& path);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Region Whole() const { return {0, 0, width_, height_}; }
    Colour At(int x, int y) const;
    // How many pixels of the region pass the test (the region is clipped to the picture).
    int Count(Region region, const ColourTest& test) const;
    // The smallest box around the pixels of the region that pass the test.
    Bounds BoundsOf(Region region, const ColourTest& test) const;
    // The mean of each channel over the region.
    Colour Mean(Region region) const;

  private:
    template <class Visit> void ForEach(Region region, Visit&& visit) const;

    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
};

} // namespace orbix::test
