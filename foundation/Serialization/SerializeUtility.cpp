/*
 * Walks a type's class chain, most derived class first, to look up registered fields and to find
 * which marked fields differ between two objects. DiffFields builds one table per object with
 * FindFields, which takes its candidates from GetDeepFields, then compares the tables by name and
 * JSON text. GetDeepField does the single-name lookup on the same walk, and SerializedField uses
 * it to write a difference back. No state is kept between calls.
 */
#include "foundation/Serialization/SerializeUtility.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "foundation/Json/Json.h"
#include "foundation/Serialization/FieldAttributes.h"

namespace Serialization {

namespace {
// The Public and NonPublic bits are not looked at here, so flags without Instance or Static, such
// as Default, match no field.
bool Matches(const engine::FieldInfo& field, BindingFlags flags) {
    return field.isStatic ? HasFlag(flags, BindingFlags::Static) : HasFlag(flags, BindingFlags::Instance);
}

// The type, then each base class in turn.
template <class F>
void ForEachClass(engine::TypeId type, F&& visit) {
    // A visitor that returns true ends the walk. Otherwise it runs until BaseType gives an invalid
    // id, so an invalid starting type visits nothing.
    for (engine::TypeId at = type; at.IsValid(); at = at.Info().BaseType())
        if (visit(at.Info())) return;
}

// The value's text for the log: strings as they are, anything else as its JSON text.
std::string TextOf(const engine::Any& value, const std::string& json) {
    if (!value.has_value()) return {};
    // The pointer form of any_cast gives null for another type instead of throwing. A string is
    // thus logged without JSON quotes and escapes.
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    return json;
}
}  // namespace

const engine::FieldInfo* SerializeUtility::GetDeepField(engine::TypeId type, std::string_view name,
                                                        BindingFlags flags) {
    const engine::FieldInfo* found = nullptr;
    ForEachClass(type, [&](const engine::TypeInfo& info) {
        for (const auto& field : info.Fields()) {
            // The first match wins, so a derived field hides a base field of the same name. One
            // that the flags rule out does not stop the search.
            if (field.name == name && Matches(field, flags)) {
                found = &field;
                return true;
            }
        }
        return false;
    });
    return found;
}

std::vector<const engine::FieldInfo*> SerializeUtility::GetDeepFields(engine::TypeId type, BindingFlags flags) {
    std::vector<const engine::FieldInfo*> fields;
    const engine::TypeId nonSerialized = engine::TypeOf<NonSerializedAttribute>();
    ForEachClass(type, [&](const engine::TypeInfo& info) {
        for (const auto& field : info.Fields())
            if (Matches(field, flags) && !FieldAttributes::IsDefined(field, nonSerialized)) fields.push_back(&field);
        // Going on to the root means a name declared in both a derived and a base class is listed
        // twice; FindFields drops the repeat.
        return false;
    });
    return fields;
}

SerializeUtility::FieldTable SerializeUtility::FindFields(const engine::ObjectPtr& engineObject,
                                                          engine::TypeId attribute) {
    if (!engineObject) return {};
    return FindFields(engineObject.Get(), engineObject.Type(), attribute);
}

SerializeUtility::FieldTable SerializeUtility::FindFields(const void* object, engine::TypeId type,
                                                          engine::TypeId attribute) {
    FieldTable table;
    if (!object || !attribute.IsValid()) return table;
    for (const engine::FieldInfo* field : GetDeepFields(type, kInstanceFields)) {
        if (!FieldAttributes::IsDefined(*field, attribute)) continue;
        // This runs after the attribute check: if a class and its base both mark "speed", the
        // base's is skipped, but an unmarked derived "speed" does not hide a marked base one.
        const bool seen =
            std::any_of(table.begin(), table.end(), [&](const auto& e) { return e.first == field->name; });
        if (seen) continue;
        // The getter needs the address of the declaring class's part of the object, which can
        // differ from the object's own address when a class has several bases.
        const void* at = engine::TypeRegistry::Upcast(const_cast<void*>(object), type, field->declaringType);
        if (!at) continue;
        table.emplace_back(field->name, field->Get(at));
    }
    return table;
}

std::vector<SerializedField> SerializeUtility::DiffFields(const engine::ObjectPtr& original,
                                                          const engine::ObjectPtr& instance, engine::TypeId attribute) {
    std::vector<SerializedField> differences;
    const FieldTable originalFields = FindFields(original, attribute);
    for (const auto& [name, value] : FindFields(instance, attribute)) {
        auto before =
            std::find_if(originalFields.begin(), originalFields.end(), [&](const auto& e) { return e.first == name; });
        if (before == originalFields.end()) continue;
        // Values are compared as text because a std::any has no equality of its own; two values
        // that serialize alike count as unchanged.
        const std::string text = Ondrel::JsonConvert::SerializeObject(value);
        if (Ondrel::JsonConvert::SerializeObject(before->second) == text) continue;
        // The stored text comes from Json::Serialize, the counterpart of the Json::Deserialize
        // call in SerializedField::ApplyValue.
        differences.emplace_back(name, Ondrel::Json::Serialize(value));
        engine::Log::Info(name + " : " + TextOf(value, text));
    }
    return differences;
}

}  // namespace Serialization
