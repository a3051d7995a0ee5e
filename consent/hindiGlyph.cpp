/*
 * Converts the label's text through UnicodeToKruti once, at the first frame; text set later stays
 * unconverted.
 */
#include "consent/hindiGlyph.h"

#include "consent/UnicodeToKruti.h"

void hindiGlyph::OnFirstFrame() {
    if (hindiText) hindiText->SetText(UnicodeToKruti::Convert(hindiText->Text()));
}

ENGINE_REGISTER_TYPE(hindiGlyph) {
    r.Name("hindiGlyph").Base<engine::scene::Component>().Field("hindiText", &hindiGlyph::hindiText);
}
