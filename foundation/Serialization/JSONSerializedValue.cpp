/*
 * Converts a value to and from a type name and JSON text. SetValue derives both strings from the
 * value, OnBeforeStore renews only the text, and OnAfterLoad resolves the name, parses the text
 * and hands the result to SetValue.
 */
#include "foundation/Serialization/JSONSerializedValue.h"

#include "engine/core/base/Log.h"
#include "foundation/Json/Json.h"

namespace Serialization {

std::string JSONSerializedValue::TypeNameOf(const engine::Any& value) {
    if (!value.has_value()) return {};
    // An ObjectPtr is named after the object's own type; the native type of the Any would identify
    // only the wrapper.
    if (const auto* object = std::any_cast<engine::ObjectPtr>(&value))
        return object->Type().IsValid() ? object->Type().Info().FullName() : std::string();
    const engine::TypeId found = engine::TypeRegistry::FindByNative(value.type());
    return found.IsValid() ? found.Info().FullName() : std::string();
}

void JSONSerializedValue::SetValue(engine::Any value) {
    _value = std::move(value);
    type = TypeNameOf(_value);
    json = Ondrel::JsonConvert::SerializeObject(_value);
}

void JSONSerializedValue::OnBeforeStore() {
    // Picks up changes made inside an object since SetValue. With no value the text is left alone,
    // so text that could not be read on load is stored again unchanged.
    if (_value.has_value()) json = Ondrel::JsonConvert::SerializeObject(_value);
}

void JSONSerializedValue::OnAfterLoad() {
    if (json.empty()) return;
    const engine::TypeId target = type.empty() ? engine::TypeOf<engine::Any>() : engine::TypeRegistry::FindByName(type);
    if (!target.IsValid()) {
        engine::Log::Error("JSONSerializedValue: the type '" + type + "' is not known; the value stays unset.");
        return;
    }
    engine::Any read;
    try {
        read = Ondrel::JsonConvert::DeserializeObject(json, target);
    } catch (const std::exception& e) {
        engine::Log::Error("JSONSerializedValue: the text cannot be read as '" + target.Info().FullName() + "' (" +
                           e.what() + "); the value stays unset.");
        return;
    }
    // An unset result leaves the stored text and type as they were.
    if (read.has_value()) SetValue(std::move(read));
}

}  // namespace Serialization
