#pragma once
// RichLabel: UI text with rich-text tags (kept in the text as written), a font size or an
// auto-size between a minimum and a maximum, alignment, word wrapping and overflow, and alpha.
// The font can be chosen per script by name (the drawing backend resolves names).
#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class TextOverflowMode { Overflow, Ellipsis, Masking, Truncate };
ENGINE_DECLARE_TYPE(TextOverflowMode);

class RichLabel : public scene::Cloneable<RichLabel, Graphic> {
    ENGINE_TYPE_FRIEND(RichLabel);

public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The text as shown, tags removed (when rich text is on).
    std::string ParsedText() const;
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name);
    float FontSize() const { return fontSize_; }
    void SetFontSize(float size);
    // Auto-size: the largest size between min and max that fits the rectangle.
    bool EnableAutoSizing() const { return autoSize_; }
    void SetEnableAutoSizing(bool value);
    float FontSizeMin() const { return fontSizeMin_; }
    void SetFontSizeMin(float size);
    float FontSizeMax() const { return fontSizeMax_; }
    void SetFontSizeMax(float size);
    bool RichTextEnabled() const { return richText_; }
    void SetRichTextEnabled(bool value);
    render::TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(render::TextAnchor alignment);
    bool WordWrapping() const { return wordWrapping_; }
    void SetWordWrapping(bool value);
    TextOverflowMode OverflowMode() const { return overflow_; }
    void SetOverflowMode(TextOverflowMode mode);
    float CharacterSpacing() const { return characterSpacing_; }
    void SetCharacterSpacing(float spacing);

private:
    void Changed() { SetAllDirty(); }
    void OnAfterLoad();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 36.f;
    bool autoSize_ = false;
    float fontSizeMin_ = 18.f;
    float fontSizeMax_ = 72.f;
    bool richText_ = true;
    render::TextAnchor alignment_ = render::TextAnchor::UpperLeft;
    bool wordWrapping_ = true;
    TextOverflowMode overflow_ = TextOverflowMode::Overflow;
    float characterSpacing_ = 0.f;
};
ENGINE_DECLARE_TYPE(RichLabel);

}  // namespace engine::ui
