#pragma once
// Whole files as bytes, and the four-byte little-endian integers the game's files hold.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace test {

using Bytes = std::vector<uint8_t>;

// Empty when the file cannot be read.
inline Bytes ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline Bytes LittleEndian(int32_t value) {
    Bytes bytes(4);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    return bytes;
}

// The integer in the first four bytes (which must be there).
inline int32_t LittleEndianValue(const Bytes& bytes) {
    int32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = static_cast<int32_t>(static_cast<uint32_t>(value) << 8 | bytes[i]);
    return value;
}

} // namespace test
