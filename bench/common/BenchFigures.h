#pragma once
// Small pieces every frame benchmark uses: medians, the machine's load, and pictures read
// back and compared between the engine and a yardstick program.
#include <cstdint>
#include <string>
#include <vector>

namespace orbix::bench {

// The value at fraction `p` (0-1) of the sorted values; 0 for none.
double Percentile(std::vector<double> values, double p);
double Median(std::vector<double> values);
// The 1-minute load average, to print beside a figure.
double LoadAverage();

// The bound framebuffer's RGBA pixels, bottom row first (waits for the rasteriser).
std::vector<uint8_t> ReadWindowPixels(int width, int height);
void WritePixels(const std::string& path, const std::vector<uint8_t>& rgba);
std::vector<uint8_t> ReadPixelsFile(const std::string& path);
// Pixels whose colour differs by more than `tolerance` in any of red, green and blue; every
// pixel when the sizes differ.
long DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance);

} // namespace orbix::bench
