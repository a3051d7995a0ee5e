/*
 * Answers runtime text lookups from a flat key-to-text table derived from the authored items.
 * Waking and switching language both go through Init, which refills that table from each item's
 * own language map, so lookups before the first Init find nothing. A second index, from key to
 * item, serves merging. Serialize and Deserealize work on the items and leave the flat table
 * untouched.
 */
#include "util/Localization/Localization.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/platform/device/IDevice.h"
#include "util/Quindle/ExtensionsBase.h"

namespace Quindle {

// An authored field has to be listed here to reach a clone. The two lookup tables are derived from
// items and stay out.
ENGINE_REGISTER_TYPE(Localization) {
    r.Name("Quindle.Localization").Base<StaticBehaviour>().Interface<ILocalization>();
    r.Field("language", &Localization::language)
        .Field("editorLanguage", &Localization::editorLanguage)
        .Field("items", &Localization::items)
        .Field("displayLanguages", &Localization::displayLanguages)
        .Field("availableLanguages", &Localization::availableLanguages)
        .Field("width", &Localization::width)
        .Field("countOnPage", &Localization::countOnPage);
}

bool Localization::TryLocalize(const std::string& key, std::string& value) {
    if (key.empty()) {
        value = "none";
        return false;
    }
    auto it = localizedKeys.find(key);
    if (it == localizedKeys.end()) {
        // A miss clears value, so a caller that reuses one string for several keys sees no text
        // left from an earlier attempt.
        value.clear();
        return false;
    }
    value = it->second;
    return true;
}

void Localization::SetSystemLanguage(SystemLanguage newLanguage) {
    language = newLanguage;
    // The table is rebuilt before the event goes out, because subscribers such as
    // LocalizatorGlyphex look their texts up again when they react.
    Init(language);
    Event(Message::TranslateAll, {});
}

std::map<std::string, LocalizedItem*>& Localization::LocalizedItems() {
    if (!hasLocalizedItems) {
        // The index stores addresses of elements in items, so it holds only until that vector
        // grows or is reordered.
        for (LocalizedItem& item : items) localizedItems[item.key] = &item;
        hasLocalizedItems = true;
    }
    return localizedItems;
}

void Localization::Init(SystemLanguage tableLanguage) {
    localizedKeys.clear();
    // With English and Russian available, a request for Hindi makes every item take its English
    // text, even an item that has a Hindi one. English itself need not be listed to serve as the
    // fallback.
    const bool isAvailable =
        std::find(availableLanguages.begin(), availableLanguages.end(), tableLanguage) != availableLanguages.end();
    for (LocalizedItem& item : items) {
        const auto& translations = item.LocalizedValues();
        auto it = isAvailable ? translations.find(tableLanguage) : translations.end();
        if (it == translations.end()) it = translations.find(SystemLanguage::English);
        if (it != translations.end()) localizedKeys[item.key] = it->second.value;
    }
    engine::Log::Info(Name() + " inited: " +
                      ExtensionsBase::FormatString(engine::platform::ToString(tableLanguage), "color:magenta"));
}

Localization::SystemLanguage Localization::ChooseLanguage() const {
    const engine::platform::IDevice& device = engine::platform::Device::Current();
    // The editor is excluded here so that an editor which also counts as desktop still gets
    // editorLanguage.
    if (device.IsDesktop() && !device.IsEditor()) return SystemLanguage::English;
    if (device.IsEditor()) return editorLanguage;
    return device.Language();
}

void Localization::OnWake() {
    StaticBehaviour::OnWake();
    // The chosen language is also what CurrentLanguage reports.
    language = ChooseLanguage();
    Init(language);
}

std::map<std::string, std::map<std::string, std::string>> Localization::Serialize() const {
    std::map<std::string, std::map<std::string, std::string>> out;
    for (const LocalizedItem& item : items) {
        if (out.count(item.key)) {
            engine::Log::Error("Localization/Serialize It Is contains equal keys in dictionary: " + item.key);
            std::string list;
            for (const auto& [code, text] : out[item.key]) list += code + ": " + text + "; ";
            engine::Log::Error("Localization/Serialize double key! " + item.key + " value " + list);
        }
        out[item.key] = item.Serialize();
    }
    return out;
}

void Localization::Deserealize(const std::map<std::string, std::map<std::string, std::string>>& map) {
    // This is a reference to the member index, so refilling it below also updates what later
    // LocalizedItems calls return.
    auto& byKey = LocalizedItems();
    for (const auto& [key, texts] : map) {
        auto found = byKey.find(key);
        if (found == byKey.end()) {
            items.emplace_back(key, texts);
            // The list may have moved: point the lookup at the items again.
            byKey.clear();
            for (LocalizedItem& item : items) byKey[item.key] = &item;
            // The new item took all its texts in its constructor, and found no longer points into
            // the index after the clear.
            continue;
        }
        LocalizedItem& item = *found->second;
        for (const auto& [code, text] : texts) {
            const SystemLanguage lang = ExtensionsBase::ToLanguage(code);
            auto existing = std::find_if(item.values.begin(), item.values.end(),
                                         [&](const TranslatedValue& v) { return v.language == lang; });
            if (existing != item.values.end())
                existing->value = text;
            else
                item.values.emplace_back(lang, text);
        }
    }
}

}  // namespace Quindle
