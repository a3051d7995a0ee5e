/*
 * Holds the text settings of a label and asks for a redraw when one changes. Each setter stores
 * its value through Assign and calls Changed, which marks the graphic fully dirty, if Assign
 * reports a change. The text keeps its tags, and the tagless form is built anew on each ParsedText
 * call.
 */
#include "engine/ui/RichLabel.h"

#include <algorithm>

#include "engine/ui/RichText.h"

namespace engine::ui {

void RichLabel::SetText(std::string text) {
    if (Assign(text_, std::move(text))) Changed();
}
std::string RichLabel::ParsedText() const {
    return richText_ ? RichText::Strip(text_) : text_;
}
void RichLabel::SetFontName(std::string name) {
    if (Assign(fontName_, std::move(name))) Changed();
}
// A negative size is stored as 0, so -5 and 0 give the same label. The minimum and maximum are
// clamped the same way but not compared with each other.
void RichLabel::SetFontSize(float size) {
    if (Assign(fontSize_, std::max(size, 0.f))) Changed();
}
void RichLabel::SetEnableAutoSizing(bool value) {
    if (Assign(autoSize_, value)) Changed();
}
void RichLabel::SetFontSizeMin(float size) {
    if (Assign(fontSizeMin_, std::max(size, 0.f))) Changed();
}
void RichLabel::SetFontSizeMax(float size) {
    if (Assign(fontSizeMax_, std::max(size, 0.f))) Changed();
}
void RichLabel::SetRichTextEnabled(bool value) {
    if (Assign(richText_, value)) Changed();
}
void RichLabel::SetAlignment(render::TextAnchor alignment) {
    if (Assign(alignment_, alignment)) Changed();
}
void RichLabel::SetWordWrapping(bool value) {
    if (Assign(wordWrapping_, value)) Changed();
}
void RichLabel::SetOverflowMode(TextOverflowMode mode) {
    if (Assign(overflow_, mode)) Changed();
}
void RichLabel::SetCharacterSpacing(float spacing) {
    if (Assign(characterSpacing_, spacing)) Changed();
}

}  // namespace engine::ui
