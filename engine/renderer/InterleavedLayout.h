#pragma once
// The vertex layout of interleaved float vertices with fixed places for position, colour and
// UV: quads, particles and the window layer feed their shaders this way.
#include <cstdint>

#include "renderer/RenderTypes.h"

namespace orbix {

class Shader;

// Byte offsets of the three attributes within one vertex.
struct InterleavedOffsets {
    uint16_t position = 0, colour = 0, uv = 0;
};

// The 36-byte vertex of 2D quads and 3D particles: position 3, colour 4, UV 2 floats.
inline constexpr InterleavedOffsets kPositionColourUV{0, 12, 28};

// Offsets in the shader's attribute order; an attribute of any other kind reads the vertex's start.
VertexLayout InterleavedLayout(const Shader& shader, uint16_t stride, uint8_t primitive,
                               InterleavedOffsets at);

} // namespace orbix
