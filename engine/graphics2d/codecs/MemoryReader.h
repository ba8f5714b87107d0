#pragma once
// Reads a decoder's input from a byte buffer held in memory.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace orbix {

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;

    size_t Remaining() const { return size - pos; }
    // Copies up to `length` bytes and returns how many there were.
    size_t Read(void* dest, size_t length) {
        const size_t n = std::min(length, Remaining());
        std::memcpy(dest, data + pos, n);
        pos += n;
        return n;
    }
};

} // namespace orbix
