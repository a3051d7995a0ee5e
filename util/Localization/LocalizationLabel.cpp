/*
 * Plain and rich-text labels share one path: Localize resolves the label reference and passes it
 * with the key to a common helper.
 */
#include "util/Localization/LocalizationLabel.h"

#include "engine/core/base/Log.h"
#include "util/Localization/ExtensionLocalization.h"

namespace Quindle::Localizer {
namespace {

// L needs only a SetText that accepts the translated string.
template <class L>
void SetTranslated(L* label, const std::string& key) {
    // A missing label returns before any lookup, so a caller looping over labels carries on with
    // the next one.
    if (!label) {
        engine::Log::Error("Text field for key '" + key + "' was not found!");
        return;
    }
    label->SetText(ExtensionLocalization::Translate(key));
}

}  // namespace

ENGINE_REGISTER_TYPE(LocalizationLabel) {
    r.Name("Quindle.Localizer.LocalizationLabel");
    r.Field("key", &LocalizationLabel::key).Field("text", &LocalizationLabel::text);
}

ENGINE_REGISTER_TYPE(LocalizationLabelGlyphex) {
    r.Name("Quindle.Localizer.LocalizationLabelGlyphex");
    r.Field("key", &LocalizationLabelGlyphex::key).Field("text", &LocalizationLabelGlyphex::text);
}

void LocalizationLabel::Localize() const {
    SetTranslated(text.Get(), key);
}

void LocalizationLabelGlyphex::Localize() const {
    SetTranslated(text.Get(), key);
}

}  // namespace Quindle::Localizer
