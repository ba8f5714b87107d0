/*
 * Exposes the text objects as free functions that take an ID. Most setters go through With and
 * most getters through Read: both look the ID up in the Texts() registry, and for an unknown ID
 * setters do nothing while getters return zero or an empty string. The commands convert units on
 * the way, degrees to radians and 0-255 channels to 0-1. The registry owns each text, while the
 * sprite manager and the tweens refer to it by plain pointer, so creation adds it to the manager
 * and deletion takes it out of both before the object is freed.
 */
#include <orbix/Text.h>

#include <cmath>
#include <memory>

#include "core/ErrorReport.h"
#include "core/StringFormat.h"
#include "graphics2d/Graphics2DRegistries.h"
#include "graphics2d/Image.h"
#include "graphics2d/ImageTextureSettings.h"
#include "graphics2d/SpriteDrawManager.h"
#include "graphics2d/Text.h"
#include "graphics2d/fonts/FontFiles.h"
#include "tween/TweenRunner.h"

namespace orbix {
namespace {

constexpr float kDegToRad = 3.1415927f / 180.0f;

Text* Find(uint32_t id) {
    return Texts().Get(id, "Text %u does not exist");
}

template <class Apply> void With(uint32_t id, Apply&& apply) {
    if (Text* t = Find(id)) apply(*t);
}

template <class T, class Reader> T Read(uint32_t id, Reader&& read) {
    Text* t = Find(id);
    return t ? read(*t) : T{};
}

// Rounds so that a channel set as 128 and stored as 128 / 255 reads back as 128 even if the float
// product lands just below it.
int Channel255(float v) {
    return static_cast<int>(std::lround(v * 255.0f));
}

std::unique_ptr<Text> MakeText(uint32_t id, const std::string& text) {
    auto t = std::make_unique<Text>();
    t->id = id;
    // The font is set before the string, so characters are made once, in their final mode. An
    // empty string is left out because a new text already has no characters.
    if (UseNewDefaultFontsOn()) t->SetFont(DefaultVectorFont());
    if (!text.empty()) t->SetString(text);
    SpriteManager().AddItem(t.get(), t->managerEntry);
    return t;
}

// Takes ownership, so the text is freed on return, after the manager and the tweens have let go of
// its address. Null is ignored.
void Destroy(std::unique_ptr<Text> text) {
    if (!text) return;
    SpriteManager().RemoveItem(text->managerEntry);
    ForgetTweenTarget(text.get());
}

// The font image for a text command: 0 means the default, an unknown ID reports `format`.
bool FontImage(uint32_t imageId, const char* format, Image*& out) {
    // True with a null image is a valid answer, the default font; false means the error has been
    // reported and the caller leaves the font as it is.
    out = nullptr;
    if (imageId == 0) return true;
    out = Images().Find(imageId);
    if (!out) ReportError(Format(format, imageId));
    return out != nullptr;
}

} // namespace

uint32_t CreateText(const std::string& text) {
    // MakeText runs with the ID the registry picked, since the text stores its own ID.
    return Texts().CreateAuto([&](uint32_t id) { return MakeText(id, text); },
                              "Failed to add text " + text + " - no free ID found");
}

void CreateText(uint32_t id, const std::string& text) {
    // The ID checks come before MakeText, as that already adds the text to the sprite manager.
    if (Texts().Exists(id)) return ReportError(Format("Failed to add text %u - ID already exists", id));
    if (id == 0) return ReportError("Failed to add text " + text + " - no free ID found");
    Texts().Insert(id, MakeText(id, text));
}

void DeleteText(uint32_t id) {
    Destroy(Texts().Remove(id));
}

void DeleteAllText() {
    // The texts are still alive in this loop, so the manager and the tweens are cleared of all of
    // them before DeleteAll frees the objects.
    Texts().ForEach([](Text& t) {
        SpriteManager().RemoveItem(t.managerEntry);
        ForgetTweenTarget(&t);
    });
    Texts().DeleteAll();
}

void DrawText(uint32_t id) {
    With(id, [](Text& t) { t.DrawNow(); });
}
void SetTextString(uint32_t id, const std::string& s) {
    With(id, [&](Text& t) { t.SetString(s); });
}
void SetTextPosition(uint32_t id, float x, float y) {
    With(id, [&](Text& t) { t.SetPosition(x, y); });
}
void SetTextX(uint32_t id, float x) {
    // Passing the current Y turns this into a pure horizontal shift, so characters moved one by
    // one keep their offsets.
    With(id, [&](Text& t) { t.SetPosition(x, t.Y()); });
}
void SetTextY(uint32_t id, float y) {
    With(id, [&](Text& t) { t.SetPosition(t.X(), y); });
}
void SetTextSize(uint32_t id, float size) {
    With(id, [&](Text& t) { t.SetSize(size); });
}
void SetTextSpacing(uint32_t id, float s) {
    With(id, [&](Text& t) { t.SetSpacing(s); });
}
void SetTextLineSpacing(uint32_t id, float s) {
    With(id, [&](Text& t) { t.SetLineSpacing(s); });
}
void SetTextMaxWidth(uint32_t id, float w) {
    With(id, [&](Text& t) { t.SetMaxWidth(w); });
}
void SetTextAlignment(uint32_t id, int a) {
    With(id, [&](Text& t) { t.SetAlignment(a); });
}
void SetTextAngle(uint32_t id, float degrees) {
    With(id, [&](Text& t) { t.SetAngleRad(degrees * kDegToRad); });
}
void SetTextAngleRad(uint32_t id, float radians) {
    With(id, [&](Text& t) { t.SetAngleRad(radians); });
}
void SetTextColor(uint32_t id, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    // Channels are not limited here: 255 gives 1, and 510 gives 2. All characters take the colour,
    // including ones coloured singly.
    With(id, [&](Text& t) { t.SetColour(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f); });
}
void SetTextColorRed(uint32_t id, uint32_t v) {
    With(id, [&](Text& t) { t.SetColourChannel(0, v / 255.0f); });
}
void SetTextColorGreen(uint32_t id, uint32_t v) {
    With(id, [&](Text& t) { t.SetColourChannel(1, v / 255.0f); });
}
void SetTextColorBlue(uint32_t id, uint32_t v) {
    With(id, [&](Text& t) { t.SetColourChannel(2, v / 255.0f); });
}
void SetTextColorAlpha(uint32_t id, uint32_t v) {
    With(id, [&](Text& t) { t.SetColourChannel(3, v / 255.0f); });
}
void SetTextDepth(uint32_t id, int depth) {
    With(id, [&](Text& t) { t.SetDepth(depth); });
}
void SetTextVisible(uint32_t id, int on) {
    With(id, [&](Text& t) { t.SetVisible(on != 0); });
}
void SetTextTransparency(uint32_t id, int mode) {
    With(id, [&](Text& t) { t.SetTransparency(mode); });
}
void SetTextScissor(uint32_t id, float x1, float y1, float x2, float y2) {
    With(id, [&](Text& t) { t.SetScissor(x1, y1, x2, y2); });
}
void FixTextToScreen(uint32_t id, int fixed) {
    With(id, [&](Text& t) { t.SetFixedToScreen(fixed != 0); });
}

void SetTextFontImage(uint32_t id, uint32_t imageId) {
    Text* t = Texts().Find(id);
    if (!t) return ReportError(Format("Failed to set text font image - Text %u does not exist", id));
    Image* image;
    // Also takes the text out of a vector font; image ID 0 selects the default font image.
    if (FontImage(imageId, "Failed to set text font image - Image %u does not exist", image))
        t->SetFontImage(image);
}

void SetTextExtendedFontImage(uint32_t id, uint32_t imageId) {
    Text* t = Texts().Find(id);
    if (!t) return ReportError(Format("Failed to set text extended font image - Text %u does not exist", id));
    Image* image;
    // With a vector font set, the image is only stored and shows once the text returns to font
    // images.
    if (FontImage(imageId, "Failed to set text extended font image - Image %u does not exist", image))
        t->SetExtendedFontImage(image);
}

void SetTextDefaultFontImage(uint32_t imageId) {
    Image* image;
    // ID 0 restores the built-in image. Image-based texts without their own font image notice the
    // change and rebuild when they are next drawn.
    if (FontImage(imageId, "Failed to set text default font image - Image %u does not exist", image))
        SetDefaultFontImage(image);
}

void SetTextDefaultExtendedFontImage(uint32_t imageId) {
    Image* image;
    if (FontImage(imageId, "Failed to set text default extended font image - Image %u does not exist", image))
        SetDefaultExtFontImage(image);
}

void SetTextDefaultMinFilter(int mode) {
    // Applies to the images that are the defaults now, loading the built-in ones if needed. A
    // default chosen later is not touched by this call.
    ApplyMinFilter(*DefaultFontImage(), mode);
    ApplyMinFilter(*DefaultExtFontImage(), mode);
}

void SetTextDefaultMagFilter(int mode) {
    ApplyMagFilter(*DefaultFontImage(), mode);
    ApplyMagFilter(*DefaultExtFontImage(), mode);
}

void SetTextFont(uint32_t id, uint32_t fontId) {
    Text* t = Find(id);
    if (!t) return;
    // Unlike the image commands, this gives an ID of 0 no special meaning: an ID that is not found
    // is reported and the text keeps its font. SetTextFontImage is the way back to font images.
    Font* font = Fonts().Find(fontId);
    if (!font) return ReportError(Format("Failed to set text font - Font %u does not exist", fontId));
    t->SetFont(font);
}

void SetTextBold(uint32_t id, int bold) {
    With(id, [&](Text& t) { t.SetBold(bold != 0); });
}
void SetTextCharBold(uint32_t id, int index, int bold) {
    With(id, [&](Text& t) { t.SetCharBold(index, bold != 0); });
}

void SetTextCharPosition(uint32_t id, int index, float x, float y) {
    // Coordinates are relative to the text. Moving the text keeps them, but a change of string,
    // size, spacing, alignment or angle lays all characters out again.
    With(id, [&](Text& t) { t.SetCharPosition(index, x, y); });
}
void SetTextCharX(uint32_t id, int index, float x) {
    With(id, [&](Text& t) { t.SetCharX(index, x); });
}
void SetTextCharY(uint32_t id, int index, float y) {
    With(id, [&](Text& t) { t.SetCharY(index, y); });
}
void SetTextCharAngle(uint32_t id, int index, float degrees) {
    With(id, [&](Text& t) { t.SetCharAngleRad(index, degrees * kDegToRad); });
}
void SetTextCharAngleRad(uint32_t id, int index, float radians) {
    With(id, [&](Text& t) { t.SetCharAngleRad(index, radians); });
}
void SetTextCharColorRed(uint32_t id, int index, uint32_t v) {
    With(id, [&](Text& t) { t.SetCharColourChannel(index, 0, v / 255.0f); });
}
void SetTextCharColorGreen(uint32_t id, int index, uint32_t v) {
    With(id, [&](Text& t) { t.SetCharColourChannel(index, 1, v / 255.0f); });
}
void SetTextCharColorBlue(uint32_t id, int index, uint32_t v) {
    With(id, [&](Text& t) { t.SetCharColourChannel(index, 2, v / 255.0f); });
}
void SetTextCharColorAlpha(uint32_t id, int index, uint32_t v) {
    With(id, [&](Text& t) { t.SetCharColourChannel(index, 3, v / 255.0f); });
}
void SetTextCharColor(uint32_t id, int index, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    // Each call reads the character's colour back and changes one channel, so the four add up to
    // the new colour.
    With(id, [&](Text& t) {
        const uint32_t c[4] = {r, g, b, a};
        for (int k = 0; k < 4; ++k)
            t.SetCharColourChannel(index, k, c[k] / 255.0f);
    });
}

int GetTextExists(uint32_t id) {
    return Texts().Exists(id) ? 1 : 0;
}
std::string GetTextString(uint32_t id) {
    return Read<std::string>(id, [](Text& t) { return t.String(); });
}
float GetTextX(uint32_t id) {
    return Read<float>(id, [](Text& t) { return t.X(); });
}
float GetTextY(uint32_t id) {
    return Read<float>(id, [](Text& t) { return t.Y(); });
}
float GetTextTotalWidth(uint32_t id) {
    // The extent comes from the last layout, not from the sprites as they stand, so moving single
    // characters does not change it.
    return Read<float>(id, [](Text& t) { return t.TotalWidth(); });
}
float GetTextTotalHeight(uint32_t id) {
    return Read<float>(id, [](Text& t) { return t.TotalHeight(); });
}
float GetTextSpacing(uint32_t id) {
    return Read<float>(id, [](Text& t) { return t.Spacing(); });
}
float GetTextLineSpacing(uint32_t id) {
    return Read<float>(id, [](Text& t) { return t.LineSpacing(); });
}
int GetTextAlignment(uint32_t id) {
    return Read<int>(id, [](Text& t) { return t.Alignment(); });
}
int GetTextDepth(uint32_t id) {
    return Read<int>(id, [](Text& t) { return t.Depth(); });
}
int GetTextVisible(uint32_t id) {
    return Read<int>(id, [](Text& t) { return t.Visible() ? 1 : 0; });
}
int GetTextColorRed(uint32_t id) {
    return Read<int>(id, [](Text& t) { return Channel255(t.Colour()[0]); });
}
int GetTextColorGreen(uint32_t id) {
    return Read<int>(id, [](Text& t) { return Channel255(t.Colour()[1]); });
}
int GetTextColorBlue(uint32_t id) {
    return Read<int>(id, [](Text& t) { return Channel255(t.Colour()[2]); });
}
int GetTextColorAlpha(uint32_t id) {
    return Read<int>(id, [](Text& t) { return Channel255(t.Colour()[3]); });
}
float GetTextCharX(uint32_t id, int index) {
    // Takes the text's position and the glyph offset off again, to match the value passed to
    // SetTextCharX; an index out of range gives 0.
    return Read<float>(id, [&](Text& t) { return t.GetCharX(index); });
}
float GetTextCharY(uint32_t id, int index) {
    return Read<float>(id, [&](Text& t) { return t.GetCharY(index); });
}
float GetTextCharAngle(uint32_t id, int index) {
    return Read<float>(id, [&](Text& t) { return t.GetCharAngleRad(index) / kDegToRad; });
}
float GetTextCharAngleRad(uint32_t id, int index) {
    return Read<float>(id, [&](Text& t) { return t.GetCharAngleRad(index); });
}
int GetTextCharColorRed(uint32_t id, int index) {
    // An index without a character reads as 0, the same as a channel that is really 0.
    return Read<int>(id, [&](Text& t) { return Channel255(t.GetCharColourChannel(index, 0)); });
}
int GetTextCharColorGreen(uint32_t id, int index) {
    return Read<int>(id, [&](Text& t) { return Channel255(t.GetCharColourChannel(index, 1)); });
}
int GetTextCharColorBlue(uint32_t id, int index) {
    return Read<int>(id, [&](Text& t) { return Channel255(t.GetCharColourChannel(index, 2)); });
}
int GetTextCharColorAlpha(uint32_t id, int index) {
    return Read<int>(id, [&](Text& t) { return Channel255(t.GetCharColourChannel(index, 3)); });
}
int GetTextHitTest(uint32_t id, float x, float y) {
    // Uses the alignment and the size of the last layout, and any area set by SetTextScissor.
    return Read<int>(id, [&](Text& t) { return t.HitTest(x, y) ? 1 : 0; });
}

} // namespace orbix
