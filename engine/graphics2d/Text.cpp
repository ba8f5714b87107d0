/*
 * Turns a UTF-8 string into a row of sprites, one per code point, and draws them as batched quads.
 * SetString fills codes_ and grows chars_; RebuildCharacters gives each live sprite a letter or
 * glyph, and Layout measures and places them. font_ selects the mode: null takes letters from font
 * images, otherwise glyphs come from fontSize_ and have to be handed back before size and font are
 * let go. chars_ does not shrink, so codes_.size() is the number of live characters. DrawNow
 * catches up with changed default fonts or a changed pixel grid, then draws one pass per root
 * image.
 */
#include "graphics2d/Text.h"

#include <algorithm>
#include <cmath>

#include "core/FrameState.h"
#include "graphics2d/Image.h"
#include "graphics2d/Sprite.h"
#include "graphics2d/SpriteDrawing.h"
#include "graphics2d/TextLayout.h"
#include "graphics2d/fonts/Font.h"
#include "renderer/ShaderLibrary.h"

namespace orbix {
namespace {

uint32_t g_textCounter = 0;
constexpr size_t kMaxTextQuads = 15000;
constexpr uint32_t kTab = 9;
// Width of a character that takes no room (line feeds and other control codes).
constexpr float kNoWidth = 0.00001f;

// Virtual units per device pixel: vector glyphs are rendered for the device's pixel grid.
float PerPixelX() {
    const DisplayState& d = Display();
    return d.usedWidth > 0 ? d.virtualWidth / d.usedWidth : 1.0f;
}
float PerPixelY() {
    const DisplayState& d = Display();
    return d.usedHeight > 0 ? d.virtualHeight / d.usedHeight : 1.0f;
}

// The default font images; a slot lets go of an image deleted while it holds it.
struct FontDefaults : ImageUser {
    ~FontDefaults() { Release(); }
    void OnImageDeleted(Image* image) override {
        if (current == image) current = nullptr;
        if (currentExt == image) currentExt = nullptr;
    }
    // The slot changes before the check, so an image that still sits in the other slot, or is set
    // again to the same one, keeps this object as its user.
    void Hold(Image*& slot, Image* image) {
        Image* previous = slot;
        slot = image;
        if (image) image->AddUser(this);
        if (previous && previous != current && previous != currentExt) previous->RemoveUser(this);
    }
    void Release() {
        current = currentExt = nullptr;
        builtin.reset();
        builtinExt.reset();
    }

    std::unique_ptr<Image> builtin, builtinExt;
    Image* current = nullptr;
    Image* currentExt = nullptr;
};

FontDefaults& Fonts() {
    static FontDefaults fonts;
    return fonts;
}

// Built-in font images are made on first use, with clamped wrapping whatever the defaults say.
Image* LoadBuiltinFont(std::unique_ptr<Image>& slot, const char* name) {
    if (!slot) {
        // The wrap defaults are global, so they are saved, forced to 0 for this one load and put
        // back. The image stays cached in the slot until Release empties it.
        ImageDefaults saved = GetImageDefaults();
        GetImageDefaults().wrapU = GetImageDefaults().wrapV = 0;
        slot = std::make_unique<Image>();
        slot->Load(name, false);
        GetImageDefaults() = saved;
    }
    return slot.get();
}

} // namespace

// A default that is being deleted is passed over for the built-in image, so texts that rebuild
// during its deletion do not pick up its letters again.
Image* DefaultFontImage() {
    FontDefaults& f = Fonts();
    return f.current && !f.current->BeingDeleted() ? f.current : LoadBuiltinFont(f.builtin, "/ascii.png");
}

Image* DefaultExtFontImage() {
    FontDefaults& f = Fonts();
    return f.currentExt && !f.currentExt->BeingDeleted() ? f.currentExt
                                                         : LoadBuiltinFont(f.builtinExt, "/asciiExt.png");
}

// Texts are not told here: each one compares the default with the one it was built from in DrawNow
// and rebuilds then.
void SetDefaultFontImage(Image* image) {
    Fonts().Hold(Fonts().current, image);
}
void SetDefaultExtFontImage(Image* image) {
    Fonts().Hold(Fonts().currentExt, image);
}

void ReleaseBuiltinFontImages() {
    Fonts().Release();
}

// The result is 128 plus the index in the table, so 8364 at index 0 gives 128. The zeros cannot
// match, since AssignLetter passes only codes above 255.
uint32_t MapToCodePage1252(uint32_t code) {
    static const uint32_t kHigh[32] = {8364, 0,    8218, 402,  8222, 8230, 8224, 8225, 710,  8240, 352,
                                       8249, 338,  0,    381,  0,    0,    8216, 8217, 8220, 8221, 8226,
                                       8211, 8212, 732,  8482, 353,  8250, 339,  0,    382,  376};
    for (uint32_t i = 0; i < 32; ++i)
        if (kHigh[i] == code) return 128 + i;
    return 63;
}

// The lead byte tells how many continuation bytes follow, and the shifted mask strips its marker
// bits: C3 A9 gives 3, then 3 * 64 + 41 = 233. A sequence cut off by the end of the text counts as
// broken.
std::vector<uint32_t> DecodeUtf8(const std::string& text) {
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        uint32_t code = extra == 0 ? c : c & (0x3F >> extra);
        size_t j = 1;
        for (; j <= static_cast<size_t>(extra) && i + j < text.size(); ++j) {
            unsigned char cc = static_cast<unsigned char>(text[i + j]);
            if ((cc & 0xC0) != 0x80) break;
            code = (code << 6) | (cc & 0x3F);
        }
        // A broken sequence shows as its lead byte, never swallowing what follows.
        if (j != static_cast<size_t>(extra) + 1) code = c, j = 1;
        codes.push_back(code);
        i += j;
    }
    return codes;
}

Text::Text() : creationNumber(++g_textCounter) {
    state_.SetDepth(false, false, kDepthLessEqual);
    state_.SetCull(kCullNone);
    state_.SetBlend(true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
}

Text::~Text() {
    LeaveVectorFont();
    for (Image* image : {fontImage_, extFontImage_, seenDefault_, seenDefaultExt_})
        if (image) image->RemoveUser(this);
}

Sprite* Text::Char(int index) const {
    return index >= 0 && index < static_cast<int>(chars_.size()) ? chars_[index].get() : nullptr;
}

bool Text::DefaultsChanged() const {
    if (font_) return false;
    return (!fontImage_ && seenDefault_ != DefaultFontImage()) ||
           (!extFontImage_ && seenDefaultExt_ != DefaultExtFontImage());
}

void Text::AssignLetter(size_t i) {
    if (font_) return AssignGlyph(i);
    Sprite& s = *chars_[i];
    uint32_t c = codes_[i];
    bool control = c < 32;
    if (control) c = 32;
    // 8364 becomes 128 and uses entry 0 of the extended table; a code without a mapping becomes 63
    // and falls through to the normal table as a question mark.
    if (c > 255) c = MapToCodePage1252(c);
    Image* letter = nullptr;
    if (c < 128) {
        Image* font = fontImage_ ? fontImage_ : DefaultFontImage();
        Image* const* table = font->LetterTable();
        letter = table[c - 32] ? table[c - 32] : table[0];
    } else {
        Image* font = extFontImage_ ? extFontImage_ : DefaultExtFontImage();
        Image* const* table = font->ExtLetterTable();
        letter = table[c - 128];
        if (!letter) letter = (fontImage_ ? fontImage_ : DefaultFontImage())->LetterTable()[0];
    }
    s.SetImage(letter);
    s.SetUVBorder(0);
    if (control)
        s.SetSize(kNoWidth, size_);
    else
        s.SetSize(-1, size_);
    s.SetVisible(visible_);
}

void Text::AssignGlyph(size_t i) {
    Sprite& s = *chars_[i];
    uint32_t c = codes_[i];
    FontGlyph* old = glyphs_[i];
    // The new glyph is taken before the old one is released, so assigning the same character again
    // keeps it held throughout. Tab is the one control code that asks for a glyph; the others get
    // null and almost no width.
    glyphs_[i] = c >= 32 || c == kTab ? fontSize_->AcquireGlyph(c, bold_ || charBold_[i]) : nullptr;
    Image* image = glyphs_[i] ? glyphs_[i]->slot.image : nullptr;
    // The sprite lets go of the old glyph's image before the glyph may free it.
    s.SetImage(image);
    fontSize_->ReleaseGlyph(old);
    s.SetUVBorder(0);
    if (image)
        s.SetSize(glyphs_[i]->width * glyphScale_ * seenPerPixelX_,
                  glyphs_[i]->height * glyphScale_ * seenPerPixelY_);
    else
        s.SetSize(kNoWidth, usedSize_);
    s.SetVisible(visible_);
}

// Has to run while fontSize_ is still the size the glyphs came from. Each sprite lets go of its
// image first, as in AssignGlyph.
void Text::ReleaseGlyphs() {
    for (size_t i = 0; i < glyphs_.size(); ++i) {
        if (!glyphs_[i]) continue;
        chars_[i]->SetImage(nullptr);
        fontSize_->ReleaseGlyph(glyphs_[i]);
        glyphs_[i] = nullptr;
    }
}

// Glyphs are rendered at round(size / units per pixel) pixels, so the text is laid out at the
// size of that whole number of pixels.
void Text::ApplyVectorSize() {
    seenPerPixelX_ = PerPixelX();
    seenPerPixelY_ = PerPixelY();
    // At 0.1 units per pixel a size of 4.03 is 40.3 pixels, rounded to 40, so usedSize_ becomes 4.
    // The lower bound of 1 keeps a size of 0 from asking for glyphs of no pixels.
    int pixelSize = std::max(1, static_cast<int>(std::lround(size_ / seenPerPixelY_)));
    // The size object is kept when the pixel count has not changed; otherwise glyphs are returned
    // before the size that made them. Characters are rebuilt either way, because the units per
    // pixel may differ.
    if (!fontSize_ || fontSize_->PixelSize() != pixelSize) {
        ReleaseGlyphs();
        if (fontSize_) font_->ReleaseSize(fontSize_);
        fontSize_ = font_->AcquireSize(pixelSize);
    }
    usedSize_ = static_cast<float>(pixelSize) * seenPerPixelY_;
    glyphScale_ = fontSize_->GlyphScale();
    RebuildCharacters();
}

// Lets go in order: glyphs, then the size, then the font. font_ is null before RemoveUser, so the
// text already counts as image-based by then. The sprites are left without images, so a caller
// that keeps the text alive has to call RebuildCharacters or ApplyVectorSize.
void Text::LeaveVectorFont() {
    if (!font_) return;
    ReleaseGlyphs();
    font_->ReleaseSize(fontSize_);
    fontSize_ = nullptr;
    Font* font = font_;
    font_ = nullptr;
    font->RemoveUser(this);
    glyphScale_ = 1;
    for (auto& ch : chars_)
        ch->SetSnap(false);
}

void Text::SetFont(Font* font) {
    if (font == font_) return;
    LeaveVectorFont();
    if (font) {
        font_ = font;
        font->AddUser(this);
        // Glyphs are drawn pixel for pixel: their corners sit on device pixels.
        for (auto& ch : chars_)
            ch->SetSnap(true);
        ApplyVectorSize();
    } else {
        RebuildCharacters();
    }
}

void Text::OnFontDeleted(Font* font) {
    if (font != font_) return;
    LeaveVectorFont();
    RebuildCharacters();
}

void Text::SetBold(bool on) {
    bold_ = on;
    if (font_) RebuildCharacters();
}

// The flag lasts until the next SetString, which clears them all. A new glyph can have another
// advance, so the whole text is laid out again.
void Text::SetCharBold(int index, bool on) {
    if (index < 0 || index >= static_cast<int>(codes_.size())) return;
    charBold_[index] = on;
    if (!font_) return;
    AssignGlyph(static_cast<size_t>(index));
    Layout();
}

float Text::CharWidth(size_t i) const {
    if (!font_) return chars_[i]->Width();
    return glyphs_[i] ? glyphs_[i]->advance * glyphScale_ * seenPerPixelX_ : kNoWidth;
}

// Distance from the layout position to the corner of the glyph image; zero for font images. Layout
// and the character setters add it and the getters take it off, so it stays out of the values
// callers see.
float Text::GlyphOffsetX(size_t i) const {
    return font_ && i < glyphs_.size() && glyphs_[i] ? glyphs_[i]->offsetX * glyphScale_ * seenPerPixelX_ : 0;
}

float Text::GlyphOffsetY(size_t i) const {
    return font_ && i < glyphs_.size() && glyphs_[i] ? glyphs_[i]->offsetY * glyphScale_ * seenPerPixelY_ : 0;
}

void Text::RebuildCharacters() {
    if (!font_) {
        TrackFont(seenDefault_, fontImage_ ? nullptr : DefaultFontImage());
        TrackFont(seenDefaultExt_, extFontImage_ ? nullptr : DefaultExtFontImage());
    }
    for (size_t i = 0; i < codes_.size(); ++i)
        AssignLetter(i);
    Layout();
}

void Text::SetString(const std::string& utf8) {
    text_ = utf8;
    codes_ = DecodeUtf8(utf8);
    while (chars_.size() < codes_.size()) {
        auto s = std::make_unique<Sprite>();
        // The text is itself the user of the font images and replaces the sprites' images in
        // OnImageDeleted, so single sprites need not track them.
        s->SetTrackImages(false);
        s->SetDepth(depth_);
        s->SetTransparency(transparency_);
        s->SetColour(colour_[0], colour_[1], colour_[2], colour_[3]);
        s->SetFixedToScreen(fixed_);
        s->SetSnap(font_ != nullptr);
        chars_.push_back(std::move(s));
    }
    // glyphs_ and charBold_ run parallel to chars_, spares included. Bold flags start from zero
    // with each new string.
    glyphs_.resize(chars_.size(), nullptr);
    charBold_.assign(chars_.size(), 0);
    for (size_t i = codes_.size(); i < chars_.size(); ++i) {
        chars_[i]->SetVisible(false);
        if (!glyphs_[i]) continue;
        chars_[i]->SetImage(nullptr);
        fontSize_->ReleaseGlyph(glyphs_[i]);
        glyphs_[i] = nullptr;
    }
    RebuildCharacters();
}

// Places each live character afresh, so positions and angles set on single characters are lost
// whenever this runs; colours are kept. Widths have to be current, so letters or glyphs are
// assigned first.
void Text::Layout() {
    TextLayoutInput in;
    in.codes = codes_;
    in.widths.resize(codes_.size());
    for (size_t i = 0; i < codes_.size(); ++i)
        in.widths[i] = CharWidth(i);
    in.x = x_, in.y = y_, in.size = UsedSize();
    in.spacing = spacing_, in.lineSpacing = lineSpacing_, in.maxWidth = maxWidth_;
    alignment_ = std::clamp(alignment_, 0, 2);
    in.alignment = alignment_;
    TextLayoutResult r = LayoutText(in);
    totalWidth_ = r.totalWidth;
    totalHeight_ = r.totalHeight;
    lineCount_ = r.lineCount;
    float p = Display().pixelAspectFactor > 0 ? Display().pixelAspectFactor : 1.0f;
    float c = std::cos(angle_), s = std::sin(angle_);
    for (size_t i = 0; i < codes_.size(); ++i) {
        Sprite& ch = *chars_[i];
        float left = r.left[i] + GlyphOffsetX(i), top = r.top[i] + GlyphOffsetY(i);
        if (angle_ == 0) {
            ch.SetPosition(left, top);
        } else {
            // Rotate the character's pivot about the origin, then place it by that pivot.
            float dx = left + ch.OffsetX() - x_, dy = top + ch.OffsetY() - y_;
            // p corrects for virtual units that are not square: with p = 2, a quarter turn takes
            // an offset of 4 across to 8 down, and 4 down to 2 back across.
            ch.SetPositionByOffset(x_ + dx * c - dy * s / p, y_ + dy * c + dx * s * p);
        }
        ch.SetAngleRad(angle_);
    }
}

void Text::SetPosition(float x, float y) {
    float dx = x - x_, dy = y - y_;
    x_ = x;
    y_ = y;
    // The sprites are shifted instead of laid out again, which keeps positions and angles set on
    // single characters.
    for (auto& ch : chars_)
        ch->SetPositionByOffset(ch->GetXByOffset() + dx, ch->GetYByOffset() + dy);
}

void Text::SetSize(float size) {
    size_ = std::max(0.0f, size);
    if (font_) return ApplyVectorSize();
    for (size_t i = 0; i < codes_.size(); ++i)
        AssignLetter(i);
    Layout();
}

void Text::SetSpacing(float spacing) {
    spacing_ = spacing, Layout();
}
void Text::SetLineSpacing(float spacing) {
    lineSpacing_ = spacing, Layout();
}
void Text::SetMaxWidth(float width) {
    maxWidth_ = width, Layout();
}
void Text::SetAlignment(int alignment) {
    alignment_ = std::clamp(alignment, 0, 2), Layout();
}
void Text::SetAngleRad(float radians) {
    angle_ = radians, Layout();
}

void Text::SetColour(float r, float g, float b, float a) {
    colour_[0] = r, colour_[1] = g, colour_[2] = b, colour_[3] = a;
    for (auto& ch : chars_)
        ch->SetColour(r, g, b, a);
}

// Goes through SetColour, so all four channels are written to every sprite and colours set on
// single characters are overwritten.
void Text::SetColourChannel(int channel, float value) {
    colour_[channel] = value;
    SetColour(colour_[0], colour_[1], colour_[2], colour_[3]);
}

void Text::SetDepth(int depth) {
    depth_ = depth;
    for (auto& ch : chars_)
        ch->SetDepth(depth);
}

void Text::SetVisible(bool on) {
    visible_ = on;
    for (size_t i = 0; i < codes_.size(); ++i)
        chars_[i]->SetVisible(on);
}

void Text::SetTransparency(int mode) {
    if (mode < 0 || mode > 2 || mode == transparency_) return;
    transparency_ = mode;
    if (mode == 0) {
        state_.SetBlend(false, kBlendOne, kBlendZero);
    } else if (mode == 1) {
        state_.SetBlend(true, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
    } else {
        state_.SetBlend(true, kBlendOne, kBlendOne);
    }
    for (auto& ch : chars_)
        ch->SetTransparency(mode);
}

void Text::SetFixedToScreen(bool fixed) {
    fixed_ = fixed;
    for (auto& ch : chars_)
        ch->SetFixedToScreen(fixed);
}

void Text::SetScissor(float x1, float y1, float x2, float y2) {
    scissorOn_ = !(x1 == 0 && y1 == 0 && x2 == 0 && y2 == 0);
    scissor_[0] = std::min(x1, x2), scissor_[1] = std::min(y1, y2);
    scissor_[2] = std::max(x1, x2), scissor_[3] = std::max(y1, y2);
}

// One image can fill several slots (its own font and the default): the text stays its user
// while any slot still holds it.
void Text::TrackFont(Image*& slot, Image* image) {
    Image* previous = slot;
    slot = image;
    if (image) image->AddUser(this);
    // The slot already holds the new image, so UsesFontImage finds the previous one only if
    // another slot has it.
    if (previous && previous != image && !UsesFontImage(previous)) previous->RemoveUser(this);
}

bool Text::UsesFontImage(const Image* image) const {
    return image == fontImage_ || image == extFontImage_ || image == seenDefault_ || image == seenDefaultExt_;
}

void Text::SetFontImage(Image* image) {
    LeaveVectorFont();
    TrackFont(fontImage_, image);
    RebuildCharacters();
}

void Text::SetExtendedFontImage(Image* image) {
    TrackFont(extFontImage_, image);
    RebuildCharacters();
}

void Text::OnImageDeleted(Image* image) {
    // The slots are cleared first so that the rebuild falls back to the defaults instead of the
    // image being deleted.
    for (Image** slot : {&fontImage_, &extFontImage_, &seenDefault_, &seenDefaultExt_})
        if (*slot == image) *slot = nullptr;
    // The letters belonged to the deleted image: every character takes a new one.
    RebuildCharacters();
}

// Positions are relative to the text's own position and hold until the next Layout.
void Text::SetCharPosition(int index, float x, float y) {
    if (Sprite* s = Char(index)) s->SetPosition(x_ + x + GlyphOffsetX(index), y_ + y + GlyphOffsetY(index));
}
void Text::SetCharX(int index, float x) {
    if (Sprite* s = Char(index)) s->SetX(x_ + x + GlyphOffsetX(index));
}
void Text::SetCharY(int index, float y) {
    if (Sprite* s = Char(index)) s->SetY(y_ + y + GlyphOffsetY(index));
}
void Text::SetCharAngleRad(int index, float radians) {
    if (Sprite* s = Char(index)) s->SetAngleRad(radians);
}
void Text::SetCharColourChannel(int index, int channel, float value) {
    Sprite* s = Char(index);
    if (!s) return;
    const float* c = s->Colour();
    float rgba[4] = {c[0], c[1], c[2], c[3]};
    rgba[channel] = value;
    s->SetColour(rgba[0], rgba[1], rgba[2], rgba[3]);
}
float Text::GetCharX(int index) const {
    return Char(index) ? Char(index)->GetX() - x_ - GlyphOffsetX(index) : 0;
}
float Text::GetCharY(int index) const {
    return Char(index) ? Char(index)->GetY() - y_ - GlyphOffsetY(index) : 0;
}
float Text::GetCharAngleRad(int index) const {
    return Char(index) ? Char(index)->AngleRad() : 0;
}
float Text::GetCharColourChannel(int index, int channel) const {
    return Char(index) ? Char(index)->Colour()[channel] : 0;
}

bool Text::HitTest(float x, float y) const {
    if (scissorOn_ && (x < scissor_[0] || x > scissor_[2] || y < scissor_[1] || y > scissor_[3]))
        return false;
    float dx = x - x_, dy = y - y_;
    // Alignment 1 centres the box on x_ and 2 ends it there. With x_ 50, width 40 and alignment 1
    // the box runs from 30 to 70: x = 35 gives dx = -15 + 20 = 5, a hit. Points exactly on an edge
    // miss.
    if (alignment_ == 1) dx += totalWidth_ / 2;
    if (alignment_ == 2) dx += totalWidth_;
    return dx > 0 && dx < totalWidth_ && dy > 0 && dy < totalHeight_;
}

void Text::DrawNow() {
    if (!visible_ || codes_.empty()) return;
    if (font_) {
        if (PerPixelX() != seenPerPixelX_ || PerPixelY() != seenPerPixelY_) ApplyVectorSize();
        // One pass per font image the glyphs sit in, drawn with the alpha-only font shader.
        std::vector<Image*> roots;
        for (size_t i = 0; i < codes_.size(); ++i) {
            Image* image = chars_[i]->GetImage();
            if (image && std::find(roots.begin(), roots.end(), image->Root()) == roots.end())
                roots.push_back(image->Root());
        }
        for (Image* root : roots)
            DrawPass(root, GetBuiltInShader(BuiltInShader::kFont));
        return;
    }
    // Letters of a replaced default would not match the roots used below and would be skipped.
    if (DefaultsChanged()) RebuildCharacters();
    Image* font = fontImage_ ? fontImage_ : DefaultFontImage();
    Image* ext = extFontImage_ ? extFontImage_ : DefaultExtFontImage();
    // Two passes, one per font texture: extended letters first, then the normal ones.
    if (ext->Root() != font->Root()) DrawPass(ext->Root(), GetBuiltInShader(BuiltInShader::kTexColor));
    // When both fonts share a root, this pass alone draws all letters; a second one would draw
    // them twice.
    DrawPass(font->Root(), GetBuiltInShader(BuiltInShader::kTexColor));
}

// Writes the quads of every visible, on-screen character drawn from `root` and draws them in
// chunks that fit the vertex array.
void Text::DrawPass(Image* root, Shader* shader) {
    // The buffer holds at most kMaxTextQuads quads and is flushed when full: 32000 matching
    // characters go out as 15000, 15000 and 2000. DrawNow has ruled out an empty string, so n is
    // at least 1.
    size_t n = std::min(codes_.size(), kMaxTextQuads);
    quads_.resize(n * kQuadFloats);
    uint32_t count = 0;
    for (size_t i = 0; i < codes_.size(); ++i) {
        Sprite& ch = *chars_[i];
        if (!ch.GetImage() || ch.GetImage()->Root() != root || !ch.HasFlag(kSprVisible) || !ch.InScreen())
            continue;
        ch.WriteQuad(quads_.data() + static_cast<size_t>(count) * kQuadFloats);
        if (++count == n) {
            DrawQuadsNow(shader, state_, {&root, 1}, quads_.data(), count);
            count = 0;
        }
    }
    DrawQuadsNow(shader, state_, {&root, 1}, quads_.data(), count);
}

} // namespace orbix
