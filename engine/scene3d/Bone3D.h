#pragma once
// One node of a loaded model's hierarchy; the object owns its bones.
#include <string>

#include "scene3d/cNode.h"

namespace orbix {

class Bone3D : public cNode {
  public:
    explicit Bone3D(std::string boneName) : name(std::move(boneName)) {}
    std::string name;
};

} // namespace orbix
