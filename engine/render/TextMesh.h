/*
 * Stores the text and layout settings of a world-space label, on top of the materials, overrides
 * and sorting that Renderer supplies. The setters only store values for a later draw to read;
 * SetFontSize alone also adjusts its input. Loading can fill the fields without the setters, so
 * OnAfterLoad applies that adjustment again.
 */
#pragma once
// Text drawn in the world (3D text): the string, its size and where the text sits around the
// object's position. Glyphs are the drawing backend's business.
#include <string>

#include "engine/core/math/Color.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextAnchor.h"

namespace engine::render {

enum class TextAlignment { Left, Center, Right };
ENGINE_DECLARE_TYPE(TextAlignment);

class TextMesh : public scene::Cloneable<TextMesh, Renderer> {
    ENGINE_TYPE_FRIEND(TextMesh);

public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // 0: the font's own size.
    int FontSize() const { return fontSize_; }
    // Negative sizes become 0, so readers of FontSize need to handle just 0 and positive values.
    void SetFontSize(int size) { fontSize_ = size < 0 ? 0 : size; }
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name) { fontName_ = std::move(name); }
    float CharacterSize() const { return characterSize_; }
    void SetCharacterSize(float size) { characterSize_ = size; }
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    TextAnchor Anchor() const { return anchor_; }
    void SetAnchor(TextAnchor anchor) { anchor_ = anchor; }
    TextAlignment Alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }
    bool RichText() const { return richText_; }
    void SetRichText(bool rich) { richText_ = rich; }

private:
    // This hides the base function rather than overriding it, so the base must be called
    // explicitly; otherwise the ownership flags and sorting layer id would not be set up for the
    // loaded fields.
    void OnAfterLoad() {
        Renderer::OnAfterLoad();
        // Passing the field through its own setter turns a loaded -3 into 0.
        SetFontSize(fontSize_);
    }

    std::string text_;
    std::string fontName_;
    int fontSize_ = 0;
    float characterSize_ = 1.f;
    float lineSpacing_ = 1.f;
    TextAnchor anchor_ = TextAnchor::UpperLeft;
    TextAlignment alignment_ = TextAlignment::Left;
    Color color_ = Color::White();
    bool richText_ = true;
};
ENGINE_DECLARE_TYPE(TextMesh);

}  // namespace engine::render
