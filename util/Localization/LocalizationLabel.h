#pragma once
// A label of a screen and the key its text is translated from, for a plain or a rich-text label.
#include <string>

#include "engine/content/RefFields.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"

namespace Quindle::Localizer {

struct LocalizationLabel {
    std::string key;
    engine::scene::Ref<engine::ui::Label> text;

    // Sets the label to the key's translation; a missing label is reported.
    void Localize() const;
};

struct LocalizationLabelGlyphex {
    std::string key;
    engine::scene::Ref<engine::ui::RichLabel> text;

    const std::string& Key() const { return key; }
    engine::ui::RichLabel* Text() const { return text.Get(); }
    // Sets the label to the key's translation; a missing label is reported.
    void Localize() const;
};

ENGINE_DECLARE_TYPE(LocalizationLabel);
ENGINE_DECLARE_TYPE(LocalizationLabelGlyphex);

}  // namespace Quindle::Localizer
