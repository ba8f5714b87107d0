#pragma once
// A string drawn with a bitmap font or a vector font: every character is a sprite showing one
// letter image of the font (or one glyph of the vector font); the text lays them out and draws
// them itself, as one depth-sorted item.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "graphics2d/Image.h"
#include "graphics2d/SpriteDrawEntry.h"
#include "renderer/RenderTypes.h"

namespace orbix {

class Sprite;
class Font;
class FontSize;
struct FontGlyph;
class Shader;

class Text : public DepthDrawable, public ImageUser {
  public:
    Text();
    ~Text() override;
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;

    void SetString(const std::string& utf8);
    const std::string& String() const { return text_; }
    void SetPosition(float x, float y);
    void SetSize(float size);
    void SetSpacing(float spacing);
    void SetLineSpacing(float spacing);
    void SetMaxWidth(float width);
    void SetAlignment(int alignment);
    void SetAngleRad(float radians);
    void SetColour(float r, float g, float b, float a);
    void SetColourChannel(int channel, float value);
    void SetDepth(int depth);
    void SetVisible(bool on);
    void SetTransparency(int mode);
    void SetFixedToScreen(bool fixed);
    void SetScissor(float x1, float y1, float x2, float y2);
    // null = the default font image.
    void SetFontImage(Image* image);
    void SetExtendedFontImage(Image* image);
    // Draws with the vector font from now on; null goes back to the font images.
    void SetFont(Font* font);
    void SetBold(bool on);
    void SetCharBold(int index, bool on);
    // Called by a font being deleted while the text still draws with it.
    void OnFontDeleted(Font* font);

    void SetCharPosition(int index, float x, float y);
    void SetCharX(int index, float x);
    void SetCharY(int index, float y);
    void SetCharAngleRad(int index, float radians);
    void SetCharColourChannel(int index, int channel, float value);
    float GetCharX(int index) const;
    float GetCharY(int index) const;
    float GetCharAngleRad(int index) const;
    float GetCharColourChannel(int index, int channel) const;

    bool HitTest(float x, float y) const;

    int DrawDepth() const override { return depth_; }
    void DrawNow() override;
    void OnImageDeleted(Image* image) override;

    float X() const { return x_; }
    float Y() const { return y_; }
    float Size() const { return size_; }
    float Spacing() const { return spacing_; }
    float LineSpacing() const { return lineSpacing_; }
    int Alignment() const { return alignment_; }
    int Depth() const { return depth_; }
    bool Visible() const { return visible_; }
    const float* Colour() const { return colour_; }
    float TotalWidth() const { return totalWidth_; }
    float TotalHeight() const { return totalHeight_; }
    int LineCount() const { return lineCount_; }
    int Length() const { return static_cast<int>(codes_.size()); }
    Image* GetFontImage() const { return fontImage_; }
    Font* GetFont() const { return font_; }
    // The line height the layout uses: the size, or for a vector font the size of its pixel grid.
    float UsedSize() const { return font_ ? usedSize_ : size_; }
    bool Bold() const { return bold_; }

    uint32_t id = 0;
    uint32_t creationNumber = 0;
    SpriteDrawEntry* managerEntry = nullptr;

  private:
    void RebuildCharacters();
    void AssignLetter(size_t index);
    void Layout();
    bool DefaultsChanged() const;
    void TrackFont(Image*& slot, Image* image);
    bool UsesFontImage(const Image* image) const;
    Sprite* Char(int index) const;
    void AssignGlyph(size_t index);
    void ApplyVectorSize();
    void ReleaseGlyphs();
    void LeaveVectorFont();
    float CharWidth(size_t index) const;
    float GlyphOffsetX(size_t index) const;
    float GlyphOffsetY(size_t index) const;
    void DrawPass(Image* root, Shader* shader);

    std::string text_;
    std::vector<uint32_t> codes_;
    std::vector<std::unique_ptr<Sprite>> chars_;
    float x_ = 0, y_ = 0, angle_ = 0;
    int depth_ = 9;
    float size_ = 4, spacing_ = 0, lineSpacing_ = 0, maxWidth_ = 0;
    float totalWidth_ = 0, totalHeight_ = 0;
    int lineCount_ = 1;
    float colour_[4] = {1, 1, 1, 1};
    int alignment_ = 0;
    int transparency_ = 1;
    bool visible_ = true;
    bool fixed_ = false;
    bool scissorOn_ = false;
    float scissor_[4] = {0, 0, 0, 0};
    RenderState state_;
    Image* fontImage_ = nullptr;
    Image* extFontImage_ = nullptr;
    // The default font images the characters were made from; the text is one of their users
    // so that deleting one rebuilds the characters before they could reach its letters.
    Image* seenDefault_ = nullptr;
    Image* seenDefaultExt_ = nullptr;
    std::vector<float> quads_;
    // Vector font state: the size object, one glyph per character, per-character bold flags,
    // and the virtual units per device pixel the glyphs were rendered for.
    Font* font_ = nullptr;
    FontSize* fontSize_ = nullptr;
    std::vector<FontGlyph*> glyphs_;
    std::vector<uint8_t> charBold_;
    bool bold_ = false;
    float usedSize_ = 4;
    float glyphScale_ = 1;
    float seenPerPixelX_ = 0, seenPerPixelY_ = 0;
};

// The default font images every text without its own uses (initially the built-in ones).
Image* DefaultFontImage();
Image* DefaultExtFontImage();
// null restores the built-in image.
void SetDefaultFontImage(Image* image);
void SetDefaultExtFontImage(Image* image);
// Called by an image being deleted: a deleted default goes back to the built-in image.
// Frees the built-in font images (reset and shutdown).
void ReleaseBuiltinFontImages();

// Windows-1252 byte for code points above 255 (63, "?", when there is none).
uint32_t MapToCodePage1252(uint32_t code);
std::vector<uint32_t> DecodeUtf8(const std::string& text);

} // namespace orbix
