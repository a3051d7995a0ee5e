/*
 * Turns the properties of the two label kinds into text settings and runs the text layout on them.
 * Layout first finds the font size to show, by a search in which each probe is a full text layout,
 * then lays the text out at that size. The preferred size skips the search and measures at the
 * label's set font size.
 */
#include "engine/ui/text/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

// Without a rect transform the box is zero, which the text layout takes as unbounded.
Vector2 Box(const Graphic& g) {
    if (const RectTransform* rt = g.GetRectTransform()) return rt->GetRect().Size();
    return {};
}

// The largest step in [lo, hi] (in `steps` per unit) whose layout fits; lo when none does.
template <class F>
float Search(float lo, float hi, float steps, F&& fits) {
    if (hi < lo) std::swap(lo, hi);
    long a = std::lround(lo * steps), b = std::lround(hi * steps);
    // The top is tried first, so text that fits at its largest size costs a single layout.
    if (fits(static_cast<float>(b) / steps)) return static_cast<float>(b) / steps;
    // Invariant: a may or may not fit, b does not.
    if (!fits(static_cast<float>(a) / steps)) return static_cast<float>(a) / steps;
    // Halving counts on smaller sizes fitting whenever a larger one does. From 10 to 40 with 27
    // the largest fit: 25 fits, 32 and 28 do not, 26 and 27 do, and the loop ends with a = 27, b =
    // 28.
    while (b - a > 1) {
        const long mid = a + (b - a) / 2;
        if (fits(static_cast<float>(mid) / steps))
            a = mid;
        else
            b = mid;
    }
    return static_cast<float>(a) / steps;
}

// Without a font `ok` is false, so nothing fits and the search falls back to its lower bound.
bool FitsLabel(const TextLayoutResult& r) {
    return r.ok && r.fitsWidth && r.fitsHeight;
}

}  // namespace

// The size is a parameter because the search tries sizes other than the label's own.
TextSettings LabelLayout::Settings(const Label& label, float fontSize) {
    TextSettings s;
    s.fontName = label.FontName();
    s.fontSize = fontSize;
    s.bold = label.Style() == FontStyle::Bold || label.Style() == FontStyle::BoldAndItalic;
    s.italic = label.Style() == FontStyle::Italic || label.Style() == FontStyle::BoldAndItalic;
    s.richText = label.SupportRichText();
    s.wrap = label.HorizontalOverflow() == HorizontalWrapMode::Wrap;
    s.lineSpacing = label.LineSpacing();
    s.extents = Box(label);
    s.alignment = label.Alignment();
    return s;
}

// Bold, italic and line spacing are not read from a rich label and keep the defaults of
// TextSettings.
TextSettings LabelLayout::Settings(const RichLabel& label, float fontSize) {
    TextSettings s;
    s.fontName = label.FontName();
    s.fontSize = fontSize;
    s.richText = label.RichTextEnabled();
    s.wrap = label.WordWrapping();
    s.extents = Box(label);
    s.alignment = label.Alignment();
    return s;
}

int LabelLayout::FittedFontSize(const Label& label) {
    if (!label.ResizeTextForBestFit()) return label.FontSize();
    const float size =
        Search(static_cast<float>(label.ResizeTextMinSize()), static_cast<float>(label.ResizeTextMaxSize()), 1.f,
               [&](float s) { return FitsLabel(TextLayout::Layout(label.Text(), Settings(label, s))); });
    return static_cast<int>(std::lround(size));
}

float LabelLayout::FittedFontSize(const RichLabel& label) {
    if (!label.EnableAutoSizing()) return label.FontSize();
    return Search(label.FontSizeMin(), label.FontSizeMax(), 4.f,
                  [&](float s) { return FitsLabel(TextLayout::Layout(label.Text(), Settings(label, s))); });
}

TextLayoutResult LabelLayout::Layout(const Label& label) {
    TextLayoutResult r = TextLayout::Layout(label.Text(), Settings(label, static_cast<float>(FittedFontSize(label))));
    // An overflowing label shows the lines below its box too.
    if (label.VerticalOverflow() == VerticalWrapMode::Overflow) r.visibleLineCount = r.lines.size();
    return r;
}

TextLayoutResult LabelLayout::Layout(const RichLabel& label) {
    TextLayoutResult r = TextLayout::Layout(label.Text(), Settings(label, FittedFontSize(label)));
    if (label.OverflowMode() == TextOverflowMode::Overflow) r.visibleLineCount = r.lines.size();
    return r;
}

namespace {
// Lays the text out twice: unwrapped without a box for the width, then at the current rectangle
// width with no height limit for the height. The height therefore holds only for that width.
template <class L, class Size>
Vector2 Preferred(const L& label, Size size) {
    TextSettings s = LabelLayout::Settings(label, static_cast<float>(size));
    const float width = s.extents.x;
    s.extents = {};
    s.wrap = false;
    const TextLayoutResult unbounded = TextLayout::Layout(label.Text(), s);
    // Built again to bring back the label's own wrap setting.
    s = LabelLayout::Settings(label, static_cast<float>(size));
    s.extents = {width, 0.f};
    const TextLayoutResult wrapped = TextLayout::Layout(label.Text(), s);
    // Rounded up so that a box of this size is not a fraction too small: 83.2 gives 84.
    return {std::ceil(unbounded.width), std::ceil(wrapped.height)};
}
}  // namespace

Vector2 LabelLayout::PreferredSize(const Label& label) {
    // Best fit has no preferred size of its own: the label takes its rectangle's.
    return Preferred(label, label.FontSize());
}

// Uses the set size even with auto-sizing on, since the fitted size depends on the rectangle that
// layout is still working out.
Vector2 LabelLayout::PreferredSize(const RichLabel& label) {
    return Preferred(label, label.FontSize());
}

}  // namespace engine::ui
