#pragma once
// The reference the engine is measured against: the storm drawn with plain OpenGL 2.1, one
// texture, every sprite a GL_QUADS quad, one draw call a frame; what a program written
// straight on OpenGL does.
#include <cstdint>
#include <vector>

#include "StormScene.h"

namespace orbix::bench {

class RawQuadStorm {
  public:
    // Needs the window's context to be current, and the context to itself.
    RawQuadStorm();
    ~RawQuadStorm();
    RawQuadStorm(const RawQuadStorm&) = delete;
    RawQuadStorm& operator=(const RawQuadStorm&) = delete;

    bool Ready() const { return program_ != 0; }
    // Clears and draws every sprite of the scene where it stands.
    void DrawFrame(const StormScene& scene);

  private:
    uint32_t program_ = 0, texture_ = 0, buffer_ = 0;
    int positionLocation_ = -1, uvLocation_ = -1;
    std::vector<float> vertices_;
};

} // namespace orbix::bench
