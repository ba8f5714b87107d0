#pragma once
// One node of a loaded model's hierarchy; the object owns its bones.
#include <string>

#include "scene3d/Node.h"

namespace orbix {

class Bone3D : public Node {
  public:
    explicit Bone3D(std::string boneName) : name(std::move(boneName)) {}
    std::string name;
};

} // namespace orbix
