#pragma once
// Label: plain UI text with one font size (or a best fit between a minimum and a maximum),
// alignment in its rectangle and what happens to text that does not fit.
#include <string>

#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

using render::TextAnchor;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };
ENGINE_DECLARE_TYPE(FontStyle);
ENGINE_DECLARE_TYPE(HorizontalWrapMode);
ENGINE_DECLARE_TYPE(VerticalWrapMode);

class Label : public scene::Cloneable<Label, Graphic> {
    ENGINE_TYPE_FRIEND(Label);

public:
    const std::string& Text() const { return text_; }
    void SetText(std::string text);
    // The font by name (the drawing backend resolves it); empty: the default font.
    const std::string& FontName() const { return fontName_; }
    void SetFontName(std::string name);
    int FontSize() const { return fontSize_; }
    // Negative sizes are taken as 0.
    void SetFontSize(int size);
    FontStyle Style() const { return fontStyle_; }
    void SetStyle(FontStyle style);
    float LineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing);
    bool SupportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool value);
    TextAnchor Alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode HorizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    VerticalWrapMode VerticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode mode);
    // Best fit: the largest size between min and max that fits the rectangle.
    bool ResizeTextForBestFit() const { return bestFit_; }
    void SetResizeTextForBestFit(bool value);
    int ResizeTextMinSize() const { return bestFitMin_; }
    void SetResizeTextMinSize(int size);
    int ResizeTextMaxSize() const { return bestFitMax_; }
    void SetResizeTextMaxSize(int size);

private:
    void Changed() { SetAllDirty(); }
    void OnAfterLoad();

    std::string text_;
    std::string fontName_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    float lineSpacing_ = 1.f;
    bool supportRichText_ = true;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    bool bestFit_ = false;
    int bestFitMin_ = 10;
    int bestFitMax_ = 40;
};
ENGINE_DECLARE_TYPE(Label);

}  // namespace engine::ui
