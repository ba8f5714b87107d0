#pragma once
// The ID registries of the 2D families.
#include "core/Registry.h"

namespace orbix {

class cImage;
class cSprite;
class cText;
class cFont;

Registry<cImage>& Images();
Registry<cSprite>& Sprites();
Registry<cText>& Texts();
// Vector fonts.
Registry<cFont>& Fonts();

} // namespace orbix
