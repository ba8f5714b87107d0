/*
 * Reduces samples to single figures and compares pictures between two programs. Pixels travel as
 * tightly packed RGBA bytes with no header, so the file that links the two programs carries
 * neither width nor height.
 */
#include "BenchFigures.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>

namespace orbix::bench {

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    // Four values at p 0.5 give index 2, the upper of the middle pair; p 1 gives 4, clamped to 3.
    const size_t index =
        std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
    // Puts only this index in its sorted place, which is cheaper than a full sort and reorders
    // just the by-value copy.
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

double Median(std::vector<double> values) {
    return Percentile(std::move(values), 0.5);
}

double LoadAverage() {
    double load = 0;
    if (std::FILE* f = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(f, "%lf", &load) != 1) load = 0;
        std::fclose(f);
    }
    return load;
}

std::vector<uint8_t> ReadWindowPixels(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // A pack alignment of 8 would pad rows of odd width and overrun the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

void WritePixels(const std::string& path, const std::vector<uint8_t>& rgba) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(rgba.data()), static_cast<std::streamsize>(rgba.size()));
}

std::vector<uint8_t> ReadPixelsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

long DifferingPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int tolerance) {
    // An unreadable file comes back empty, so it counts as wholly different from a real picture.
    if (a.size() != b.size()) return static_cast<long>(std::max(a.size(), b.size()) / 4);
    long differing = 0;
    for (size_t i = 0; i + 3 < a.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a[i + c] - b[i + c]) > tolerance) {
                // One channel is enough; leaving the loop counts the pixel once.
                ++differing;
                break;
            }
    return differing;
}

} // namespace orbix::bench
