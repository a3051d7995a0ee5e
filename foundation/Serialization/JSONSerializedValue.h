#pragma once
// A value that content stores as JSON text with its type's full name, read back into a value of
// that type after load. Class values go in as an engine::ObjectPtr (SetValue wraps shared pointers).
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Serialization {

class JSONSerializedValue {
public:
    const engine::Any& Value() const { return _value; }
    // Stores the value, its type's full name and its JSON text. No value clears all three but the
    // JSON text, which becomes "null".
    void SetValue(engine::Any value);
    template <class T>
    void SetValue(const std::shared_ptr<T>& value) {
        SetValue(engine::Any(engine::ObjectPtr::From(value)));
    }

    // Before store: the JSON text is refreshed from a present value.
    void OnBeforeStore();
    // After load: non-empty text is read as the named type (plain values when no type is named). A
    // type that is not known or text that cannot be read is logged and leaves the value unset, the
    // stored text and type kept as they were.
    void OnAfterLoad();

    std::string json;
    std::string type;

    // The full name under which a value's type is stored; empty for no value.
    static std::string TypeNameOf(const engine::Any& value);

private:
    engine::Any _value;
};

ENGINE_REGISTER_TYPE_INLINE(JSONSerializedValue) {
    r.Name("Serialization.JSONSerializedValue")
        .Field("json", &JSONSerializedValue::json)
        .Field("type", &JSONSerializedValue::type)
        .Method("OnAfterLoad", &JSONSerializedValue::OnAfterLoad)
        .Method("OnBeforeStore", &JSONSerializedValue::OnBeforeStore);
}

}  // namespace Serialization
