#pragma once
// The ID registries of the 2D families.
#include "core/Registry.h"

namespace orbix {

class cImage;
class cSprite;
class cText;

Registry<cImage>& Images();
Registry<cSprite>& Sprites();
Registry<cText>& Texts();

}  // namespace orbix
