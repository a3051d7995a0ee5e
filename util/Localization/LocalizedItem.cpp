/*
 * Holds the translations of one key as an authored list and derives other forms from it. Runtime
 * lookups use the language map, which Localization::Init requests for each item, while export uses
 * short language codes. Placeholder texts live in the same list as real ones and are told apart
 * only by their wording.
 */
#include "util/Localization/LocalizedItem.h"

#include "engine/core/base/Log.h"
#include "util/Quindle/ExtensionsBase.h"

namespace Quindle {

ENGINE_REGISTER_TYPE(TranslatedValue) {
    r.Name("Quindle.TranslatedValue");
    r.Field("language", &TranslatedValue::language).Field("value", &TranslatedValue::value);
}

ENGINE_REGISTER_TYPE(LocalizedItem) {
    r.Name("Quindle.LocalizedItem");
    r.Field("key", &LocalizedItem::key).Field("values", &LocalizedItem::values);
}

TranslatedValue::TranslatedValue(SystemLanguage l) : language(l), value("TODO: " + std::string(ToString(l))) {}

TranslatedValue::TranslatedValue(SystemLanguage l, std::string v) : language(l), value(std::move(v)) {}

std::map<std::string, std::string> TranslatedValue::Serialize() const {
    return {{ExtensionsBase::ToSmall(language), value}};
}

LocalizedItem::LocalizedItem(std::string k, std::vector<TranslatedValue> v) : key(std::move(k)), values(std::move(v)) {}

LocalizedItem::LocalizedItem(std::string k, const std::map<std::string, std::string>& texts) : key(std::move(k)) {
    for (const auto& [code, text] : texts) values.emplace_back(ExtensionsBase::ToLanguage(code), text);
}

LocalizedItem::LocalizedItem(std::string k, int, const std::vector<SystemLanguage>& languages) : key(std::move(k)) {
    for (SystemLanguage language : languages) values.emplace_back(language);
}

// The pointer refers into values and is valid only until that list changes.
const TranslatedValue* LocalizedItem::GetValue(SystemLanguage language) const {
    for (const TranslatedValue& v : values)
        if (v.language == language) return &v;
    return nullptr;
}

// The match is case-sensitive, and an empty value matches every item because find returns 0 for
// it.
bool LocalizedItem::Contains(const std::string& value) const {
    for (const TranslatedValue& v : values)
        if (v.value.find(value) != std::string::npos) return true;
    return key.find(value) != std::string::npos;
}

const std::map<LocalizedItem::SystemLanguage, TranslatedValue>& LocalizedItem::LocalizedValues() {
    // The optional tells a map not yet built from one built out of an empty list.
    if (!localizedValues) {
        localizedValues.emplace();
        for (const TranslatedValue& v : values) (*localizedValues)[v.language] = v;
    }
    return *localizedValues;
}

std::map<std::string, std::string> LocalizedItem::Serialize() const {
    std::map<std::string, std::string> out;
    for (const TranslatedValue& v : values) {
        if (v.value.find("TODO") != std::string::npos || v.value.find("ToDo") != std::string::npos) continue;
        const std::string code = ExtensionsBase::ToSmall(v.language);
        if (out.count(code)) engine::Log::Error("Item " + key + " lang " + code + " has double translation! check It!");
        out[code] = v.value;
    }
    return out;
}

}  // namespace Quindle
