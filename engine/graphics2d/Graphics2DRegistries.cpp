#include "graphics2d/Graphics2DRegistries.h"

#include "graphics2d/cImage.h"
#include "graphics2d/cSprite.h"
#include "graphics2d/cText.h"

namespace orbix {

Registry<cImage>& Images() {
    static Registry<cImage> images(1024);
    return images;
}

Registry<cSprite>& Sprites() {
    static Registry<cSprite> sprites(1024);
    return sprites;
}

Registry<cText>& Texts() {
    static Registry<cText> texts(256);
    return texts;
}

}  // namespace orbix
