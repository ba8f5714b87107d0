#pragma once
// The tube flight drawn with plain OpenGL 2.1: one program with the same lighting and fog,
// one buffer pair, four textures, one draw per tube in view. The yardstick for the engine.
#include <epoxy/gl.h>

#include <vector>

#include "TubeScene.h"

namespace orbix::bench {

class RawTubeLoop {
  public:
    RawTubeLoop(const TubeMesh& tube, int tubes);
    ~RawTubeLoop();
    RawTubeLoop(const RawTubeLoop&) = delete;
    RawTubeLoop& operator=(const RawTubeLoop&) = delete;

    bool Ready() const { return program_ != 0; }
    // Clears and draws the frame; returns the number of draws.
    int DrawFrame(int frame);

  private:
    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLuint textures_[4] = {};
    GLint world_ = -1, viewProj_ = -1, cameraPos_ = -1;
    GLint position_ = -1, normal_ = -1, uv_ = -1;
    GLsizei indexCount_ = 0;
    int tubes_ = 0;
};

} // namespace orbix::bench
