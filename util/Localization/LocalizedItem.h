#pragma once
// One authored text key with its translations (one per language; a later entry of a language
// wins in the lookup map, which is built on first use and never rebuilt).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/platform/device/SystemLanguage.h"
#include "util/Localization/SystemLanguageType.h"

namespace Quindle {

struct TranslatedValue {
    using SystemLanguage = engine::platform::SystemLanguage;

    SystemLanguage language = SystemLanguage::English;
    std::string value = "Item";

    TranslatedValue() = default;
    // A placeholder text "TODO: <language>".
    explicit TranslatedValue(SystemLanguage language);
    TranslatedValue(SystemLanguage language, std::string value);

    // { short code of the language: text }.
    std::map<std::string, std::string> Serialize() const;
};

class LocalizedItem {
public:
    using SystemLanguage = engine::platform::SystemLanguage;

    std::string key;
    std::vector<TranslatedValue> values;

    LocalizedItem() = default;
    LocalizedItem(std::string key, std::vector<TranslatedValue> values);
    // From a serialized map of short language codes to texts.
    LocalizedItem(std::string key, const std::map<std::string, std::string>& texts);
    // One placeholder translation per language (`type` is not used).
    LocalizedItem(std::string key, int type, const std::vector<SystemLanguage>& languages);

    const std::string& Key() const { return key; }
    std::vector<TranslatedValue>& Values() { return values; }
    // The first translation of the language in the list, or null.
    const TranslatedValue* GetValue(SystemLanguage language) const;
    // A translation's text contains `value`, or else the key does.
    bool Contains(const std::string& value) const;
    // Language -> translation, built on first use.
    const std::map<SystemLanguage, TranslatedValue>& LocalizedValues();
    // Short code -> text, placeholder texts ("TODO", "ToDo") left out; a repeated language is
    // reported and the later text kept.
    std::map<std::string, std::string> Serialize() const;

private:
    ENGINE_TYPE_FRIEND(LocalizedItem);
    std::optional<std::map<SystemLanguage, TranslatedValue>> localizedValues;
};

ENGINE_DECLARE_TYPE(TranslatedValue);
ENGINE_DECLARE_TYPE(LocalizedItem);

}  // namespace Quindle
