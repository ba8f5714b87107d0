/*
 * Walks a shader's attributes in their own order and gives each the byte offset of its kind, so
 * one vertex format can feed shaders that list their attributes differently.
 */
#include "renderer/InterleavedLayout.h"

#include <algorithm>

#include "renderer/Shader.h"

namespace orbix {

VertexLayout InterleavedLayout(const Shader& shader, uint16_t stride, uint8_t primitive,
                               InterleavedOffsets at) {
    VertexLayout layout;
    layout.stride = stride;
    layout.primitive = primitive;
    // Attributes beyond the limit are left out of the layout, and the cap also keeps the count
    // within its 8-bit field.
    layout.attributeCount =
        static_cast<uint8_t>(std::min<size_t>(shader.attributes.size(), kMaxVertexAttributes));
    for (uint8_t i = 0; i < layout.attributeCount; ++i) {
        switch (shader.attributes[i].kind) {
        case kAttribPosition:
            layout.offsets[i] = at.position;
            break;
        case kAttribColor:
            layout.offsets[i] = at.colour;
            break;
        case kAttribUV:
            layout.offsets[i] = at.uv;
            break;
        default:
            layout.offsets[i] = 0;
            break;
        }
    }
    return layout;
}

} // namespace orbix
