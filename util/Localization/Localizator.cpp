/*
 * Applies translations to lists of labels once the scene runs, leaving the lookup to each label's
 * Localize. The plain component does this a single time. The rich-text one subscribes first,
 * checks its list, translates, and then repeats the translation on each TranslateAll until it is
 * destroyed.
 */
#include "util/Localization/Localizator.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "util/Quindle/ExtensionsBase.h"

namespace Quindle::Localizer {

ENGINE_REGISTER_TYPE(Localizator) {
    r.Name("Quindle.Localizer.Localizator").Base<engine::scene::Component>();
    r.Field("labels", &Localizator::labels);
}

ENGINE_REGISTER_TYPE(LocalizatorGlyphex) {
    r.Name("Quindle.Localizer.LocalizatorGlyphex").Base<engine::scene::Component>().Interface<ISubscriber>();
    r.Field("labels", &LocalizatorGlyphex::labels);
}

void Localizator::OnFirstFrame() {
    for (const LocalizationLabel& label : labels) label.Localize();
}

// The copy's tranlated list starts empty, since the copy checks its labels and subscribes on its
// own first frame.
LocalizatorGlyphex::LocalizatorGlyphex(const LocalizatorGlyphex& other)
    : SerializedComponent(other), labels(other.labels), description(other.description) {}

std::string LocalizatorGlyphex::Description() const {
    return description.empty() ? Name() : description;
}

void LocalizatorGlyphex::OnFirstFrame() {
    ExtensionsBase::AddSubscriber(Quindle::StaticType::Localization, this);
    // This loop only reports. LocalizeAll walks labels, so a label listed with "k1" and then "k2"
    // is set twice and ends up showing "k2".
    for (const LocalizationLabelGlyphex& label : labels) {
        engine::ui::RichLabel* text = label.Text();
        if (!text) {
            engine::Log::Error("Label " + Name() + " is null!!!");
        } else if (std::find(tranlated.begin(), tranlated.end(), label.text) != tranlated.end()) {
            engine::Log::Error("Label " + text->Name() + " is already localized!!! on object " + Name());
        } else {
            tranlated.push_back(label.text);
        }
    }
    LocalizeAll();
}

void LocalizatorGlyphex::Reaction(Message message, const Parameters&) {
    if (message == Message::TranslateAll) LocalizeAll();
}

void LocalizatorGlyphex::LocalizeAll() const {
    for (const LocalizationLabelGlyphex& label : labels) label.Localize();
}

void LocalizatorGlyphex::OnDestroy() {
    // Withdraws the subscription made with this pointer on the first frame.
    ExtensionsBase::RemoveSubscriber(Quindle::StaticType::Localization, this);
}

}  // namespace Quindle::Localizer
