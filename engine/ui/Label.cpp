/*
 * Label's setters all take the same path: Assign stores the value and reports whether it differed,
 * and only then Changed marks vertices, material and layout dirty.
 */
#include "engine/ui/Label.h"

#include <algorithm>

namespace engine::ui {

void Label::SetText(std::string text) {
    // Setting the same text every frame therefore costs a comparison but no rebuild.
    if (Assign(text_, std::move(text))) Changed();
}
void Label::SetFontName(std::string name) {
    if (Assign(fontName_, std::move(name))) Changed();
}
void Label::SetFontSize(int size) {
    // Clamped before the comparison, so -5 on a label already at size 0 changes nothing. The two
    // best-fit sizes below work the same way.
    if (Assign(fontSize_, std::max(size, 0))) Changed();
}
void Label::SetStyle(FontStyle style) {
    if (Assign(fontStyle_, style)) Changed();
}
void Label::SetLineSpacing(float spacing) {
    if (Assign(lineSpacing_, spacing)) Changed();
}
void Label::SetSupportRichText(bool value) {
    if (Assign(supportRichText_, value)) Changed();
}
void Label::SetAlignment(TextAnchor alignment) {
    if (Assign(alignment_, alignment)) Changed();
}
void Label::SetHorizontalOverflow(HorizontalWrapMode mode) {
    if (Assign(horizontalOverflow_, mode)) Changed();
}
void Label::SetVerticalOverflow(VerticalWrapMode mode) {
    if (Assign(verticalOverflow_, mode)) Changed();
}
void Label::SetResizeTextForBestFit(bool value) {
    if (Assign(bestFit_, value)) Changed();
}
void Label::SetResizeTextMinSize(int size) {
    if (Assign(bestFitMin_, std::max(size, 0))) Changed();
}
void Label::SetResizeTextMaxSize(int size) {
    if (Assign(bestFitMax_, std::max(size, 0))) Changed();
}

}  // namespace engine::ui
