#pragma once
// The ID registries of the 2D families (the images' is defined with the image, whose
// destructor takes its children out of it).
#include "core/Registry.h"

namespace orbix {

class Image;
class Sprite;
class Text;
class Font;

Registry<Image>& Images();
Registry<Sprite>& Sprites();
Registry<Text>& Texts();
// Vector fonts.
Registry<Font>& Fonts();

} // namespace orbix
