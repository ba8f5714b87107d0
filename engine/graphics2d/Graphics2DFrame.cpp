/*
 * Connects the frame cycle to the 2D side: it updates animated images and sprites, draws sprites
 * in two passes split at the 3D scene depth, and shows the debug print last. The print text is one
 * lazily made object that the print setters share, so they work before the first print. Reset
 * tears things down in dependency order, users before what they use.
 */
#include "graphics2d/Graphics2DFrame.h"

#include <memory>

#include "core/DebugPrint.h"
#include "core/ErrorReport.h"
#include "core/FrameState.h"
#include "core/StringFormat.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "graphics2d/ImageCacher.h"
#include "graphics2d/SpriteDrawManager.h"
#include "graphics2d/SpriteDrawing.h"
#include "graphics2d/Text.h"
#include "graphics2d/fonts/Font.h"
#include "graphics2d/fonts/FontFiles.h"
#include "graphics2d/fonts/FontImage.h"
#include <orbix/Fonts.h>
#include <orbix/Images.h>
#include <orbix/Sprites.h>
#include <orbix/Text.h>

namespace orbix {
namespace {

struct PrintState {
    std::unique_ptr<Text> text;
    // Set once the program chooses a print size, after which changes of virtual width leave the
    // size alone.
    bool sizeSet = false;
};

PrintState& Print() {
    static PrintState state;
    return state;
}

Text& PrintText() {
    PrintState& p = Print();
    // Also brings the text back after ResetGraphics2D has dropped it, with the default settings
    // below.
    if (!p.text) {
        p.text = std::make_unique<Text>();
        p.text->SetDepth(0);
        p.text->SetFixedToScreen(true);
        p.text->SetSize(GetVirtualWidth() / 30.0f);
    }
    return *p.text;
}

} // namespace

void StartGraphics2D() {
    DefaultFontImage();
    DefaultExtFontImage();
    PrintText();
}

void UpdateGraphics2D(float frameTime, double now) {
    UpdateAnimatedImages(now);
    SpriteManager().Update(frameTime);
}

bool RenderGraphics2DBehind3D() {
    return SpriteManager().Draw(GetGlobal3DSceneDepth(), DrawPass::kBehind3D) > 0;
}
void RenderGraphics2DFront() {
    SpriteManager().Draw(GetGlobal3DSceneDepth(), DrawPass::kFront);
}

void RenderDebugPrint() {
    Text& text = PrintText();
    text.SetString(TakePrintBuffer());
    text.DrawNow();
}

void ResetGraphics2D() {
    // The cacher writes files the reset program must not see appear later.
    StopImageCacher();
    // Texts and sprites go before the images and fonts they may draw with.
    DeleteAllText();
    DeleteAllSprites();
    SpriteManager().Clear();
    DeleteAllImages();
    // This text is owned here and may use a loaded font, so it must go before DeleteAllFonts. Its
    // colour, spacing and font choice go with it.
    Print().text.reset();
    Print().sizeSet = false;
    // Fonts go once no text draws with them; their glyph pages and FreeType after them.
    DeleteAllFonts();
    ReleaseDefaultVectorFont();
    DeleteAllFontImages();
    ReleaseFreeType();
    ReleaseBuiltinFontImages();
    ReleaseQuadBuffers();
    GetImageDefaults() = ImageDefaults{};
    SetGlobal3DSceneDepth(5000);
}

void SetPrintColor(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    PrintText().SetColour(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void SetPrintSize(float size) {
    PrintText().SetSize(size);
    Print().sizeSet = true;
}

void SetPrintSpacing(float spacing) {
    PrintText().SetSpacing(spacing);
}

void SetPrintFont(int fontId) {
    // Zero or a negative ID clears the font image without a look-up; an unknown positive ID is
    // reported and leaves the current font in place.
    if (fontId <= 0) {
        PrintText().SetFontImage(nullptr);
        return;
    }
    Font* font = Fonts().Find(static_cast<uint32_t>(fontId));
    if (!font) return ReportError(Format("Failed to set Print font, font %d does not exist", fontId));
    PrintText().SetFont(font);
}

void ResizeDebugPrintForVirtualWidth(int virtualWidth) {
    // Same rule as in PrintText: a virtual width of 960 gives size 32.
    if (!Print().sizeSet) PrintText().SetSize(virtualWidth / 30.0f);
}

} // namespace orbix
