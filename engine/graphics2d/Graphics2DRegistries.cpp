#include "graphics2d/Graphics2DRegistries.h"

#include "graphics2d/cImage.h"
#include "graphics2d/cSprite.h"
#include "graphics2d/cText.h"
#include "graphics2d/fonts/cFont.h"

namespace orbix {

Registry<cImage>& Images() {
    static Registry<cImage> images(1024);
    return images;
}

Registry<cSprite>& Sprites() {
    // Games keep tens of thousands of sprites; short bucket chains keep look-ups flat.
    static Registry<cSprite> sprites(65536);
    return sprites;
}

Registry<cText>& Texts() {
    static Registry<cText> texts(256);
    return texts;
}

Registry<cFont>& Fonts() {
    static Registry<cFont> fonts(16);
    return fonts;
}

} // namespace orbix
