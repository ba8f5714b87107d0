#include "graphics2d/Graphics2DRegistries.h"

#include "graphics2d/Sprite.h"
#include "graphics2d/Text.h"
#include "graphics2d/fonts/Font.h"

namespace orbix {

Registry<Sprite>& Sprites() {
    // Games keep tens of thousands of sprites; short bucket chains keep look-ups flat.
    static Registry<Sprite> sprites(65536);
    return sprites;
}

Registry<Text>& Texts() {
    static Registry<Text> texts(256);
    return texts;
}

Registry<Font>& Fonts() {
    static Registry<Font> fonts(16);
    return fonts;
}

} // namespace orbix
