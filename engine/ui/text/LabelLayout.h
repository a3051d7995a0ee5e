#pragma once
// Text layout of the two label kinds in their rectangles: the font size they show (a plain label's
// best fit: the largest whole size between its min and max that fits; a rich label's auto-size:
// the largest quarter-pixel size between its min and max that fits; the minimum when none fits),
// their lines, and the size they prefer for layout.
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/text/TextLayout.h"

namespace engine::ui {

class LabelLayout {
public:
    static TextSettings Settings(const Label& label, float fontSize);
    static TextSettings Settings(const RichLabel& label, float fontSize);

    static int FittedFontSize(const Label& label);
    static float FittedFontSize(const RichLabel& label);

    // The lines at the fitted size in the label's rectangle.
    static TextLayoutResult Layout(const Label& label);
    static TextLayoutResult Layout(const RichLabel& label);

    // Width: the text on unbounded lines; height: the text wrapped at the rectangle's width.
    static Vector2 PreferredSize(const Label& label);
    static Vector2 PreferredSize(const RichLabel& label);
};

}  // namespace engine::ui
