/*
 * Converts values to and from JSON by walking type descriptions from the registry. To and From
 * mirror each other: each checks the type with CheckBindable, handles primitives, strings and
 * enumerations directly, then tries the collection shape, and treats what remains as a record of
 * fields. Both recurse with a growing path and depth, so a mismatch deep inside names its exact
 * place. Numeric types are matched by trying a fixed list of C++ types in turn.
 */
#include "engine/platform/json/JsonBinder.h"

#include <cmath>
#include <limits>

namespace engine::platform {
namespace {

// Marked noreturn because callers rely on it to end a branch: the switch cases below would
// otherwise fall through after a mismatch.
[[noreturn]] void Mismatch(const std::string& path, const std::string& what) {
    throw FormatException(path + ": " + what);
}

// Returns false only when the type is not P, which lets the caller try the next candidate.
// Character types are written as numbers, so 'A' becomes 65.
template <class P>
bool NumberToJson(const Any& value, TypeId type, JsonValue& out) {
    if (type != TypeOf<P>()) return false;
    const P v = AnyCast<P>(value);
    if constexpr (std::is_same_v<P, bool>)
        out = JsonValue(v);
    else if constexpr (std::is_floating_point_v<P>)
        out = JsonValue(static_cast<double>(v));
    else if constexpr (std::is_unsigned_v<P> && sizeof(P) >= sizeof(int64_t))
        out = v > static_cast<P>(std::numeric_limits<int64_t>::max()) ? JsonValue(static_cast<double>(v))
                                                                      : JsonValue(static_cast<int64_t>(v));
    else
        out = JsonValue(static_cast<int64_t>(v));
    return true;
}

// False means that the type is not P; JSON that does not suit a matching type throws instead, so a
// bad value is not passed on to the other candidates.
template <class P>
bool NumberFromJson(const JsonValue& json, TypeId type, const std::string& path, Any& out) {
    if (type != TypeOf<P>()) return false;
    if constexpr (std::is_same_v<P, bool>) {
        if (!json.IsBool()) Mismatch(path, "expected true or false");
        out = json.AsBool();
    } else if constexpr (std::is_floating_point_v<P>) {
        if (!json.IsNumber()) Mismatch(path, "expected a number");
        out = static_cast<P>(json.AsDouble());
    } else {
        if (!json.IsNumber()) Mismatch(path, "expected an integer");
        const double d = json.AsDouble();
        // A float without a fraction is accepted for an integer target: 3.0 reads as 3, while 3.5
        // is refused.
        if (!json.IsInteger() && std::trunc(d) != d) Mismatch(path, "expected an integer");
        if (json.IsInteger()) {
            const int64_t i = json.AsInt();
            // For a uint8_t target, 255 passes while 300 and -1 are refused. The upper test is
            // skipped for 8-byte targets: no int64_t can exceed their maximum, and casting the
            // unsigned 64-bit maximum to int64_t would turn it into -1.
            const bool fits =
                std::is_signed_v<P>
                    ? (i >= static_cast<int64_t>(std::numeric_limits<P>::min()) &&
                       (sizeof(P) >= 8 || i <= static_cast<int64_t>(std::numeric_limits<P>::max())))
                    : (i >= 0 && (sizeof(P) >= 8 || i <= static_cast<int64_t>(std::numeric_limits<P>::max())));
            if (!fits) Mismatch(path, "the number does not fit");
            out = static_cast<P>(i);
        } else {
            if (!(d >= static_cast<double>(std::numeric_limits<P>::min()) &&
                  d <= static_cast<double>(std::numeric_limits<P>::max())))
                Mismatch(path, "the number does not fit");
            out = static_cast<P>(d);
        }
    }
    return true;
}

template <class... P>
struct Numbers {
    // The fold stops at the first type that matches and yields false when none does. Types such as
    // long and long long stay distinct even at equal width, so each needs its own entry in the
    // list.
    static bool To(const Any& value, TypeId type, JsonValue& out) { return (NumberToJson<P>(value, type, out) || ...); }
    static bool From(const JsonValue& json, TypeId type, const std::string& path, Any& out) {
        return (NumberFromJson<P>(json, type, path, out) || ...);
    }
};
using AllNumbers = Numbers<bool, char, signed char, unsigned char, short, unsigned short, int, unsigned int, long,
                           unsigned long, long long, unsigned long long, float, double>;

// Refuses what has no JSON form (void, the universal object, interfaces) and runaway nesting.
void CheckBindable(TypeId type, int depth, const std::string& path) {
    // The root has depth 0 and exactly kMaxDepth is still allowed, so 65 levels pass with the
    // limit at 64. This check is also what ends the recursion on cyclic references.
    if (depth > JsonBinder::kMaxDepth) Mismatch(path, "nested too deeply (or a cycle)");
    const TypeKind kind = type.Info().Kind();
    if (kind == TypeKind::Void || kind == TypeKind::Object || kind == TypeKind::Interface)
        Mismatch(path, "no JSON form for " + type.DisplayName());
}

// Works from the declared type passed in, and nested calls get the declared element or field type.
// No type name is written to the JSON.
JsonValue To(const Any& value, TypeId type, const std::string& path, int depth) {
    CheckBindable(type, depth, path);
    const TypeInfo& info = type.Info();
    JsonValue out;
    switch (info.Kind()) {
        case TypeKind::Primitive:
            if (AllNumbers::To(value, type, out)) return out;
            Mismatch(path, "no JSON form for " + type.DisplayName());
        case TypeKind::String:
            return JsonValue(AnyCast<std::string>(value));
        case TypeKind::Enum:
            return JsonValue(info.Enum()->Unbox(value));
        default:
            break;
    }
    // Must be asked before the record branch, because a collection is written by its elements and
    // not by its fields.
    if (const CollectionShape* shape = info.Collection()) {
        if (shape->IsMap()) {
            if (shape->key != TypeOf<std::string>()) Mismatch(path, "only maps with string keys have a JSON form");
            out = JsonValue::Object();
            shape->forEachPair(value, [&](const Any& k, const Any& v) {
                const std::string key = AnyCast<std::string>(k);
                // The path grows with each step, so an error can read like "$.items[2].name".
                out.Set(key, To(v, shape->element, path + "." + key, depth + 1));
            });
        } else {
            out = JsonValue::Array();
            size_t i = 0;
            shape->forEach(value, [&](const Any& e) {
                out.Add(To(e, shape->element, path + "[" + std::to_string(i++) + "]", depth + 1));
            });
        }
        return out;
    }
    const void* object = info.View(value);
    if (!object) return {};  // a null reference
    out = JsonValue::Object();
    for (const FieldInfo* field : info.AllFields()) {
        if (field->isStatic) continue;
        // A field's accessor expects a pointer to the class that declares it, and a base part may
        // sit at another address than the whole object. The const_cast only satisfies Upcast's
        // signature; the result goes back into a const pointer and is used for reading.
        const void* owner = TypeRegistry::Upcast(const_cast<void*>(object), type, field->declaringType);
        out.Set(field->name, To(field->Get(owner), field->type, path + "." + field->name, depth + 1));
    }
    return out;
}

Any From(const JsonValue& json, TypeId type, const std::string& path, int depth) {
    CheckBindable(type, depth, path);
    const TypeInfo& info = type.Info();
    Any out;
    switch (info.Kind()) {
        case TypeKind::Primitive:
            if (AllNumbers::From(json, type, path, out)) return out;
            Mismatch(path, "no JSON form for " + type.DisplayName());
        case TypeKind::String:
            // Null reads as an empty string, whereas a null for a number or a boolean is a
            // mismatch.
            if (json.IsNull()) return std::string();
            if (!json.IsString()) Mismatch(path, "expected a string");
            return json.AsString();
        case TypeKind::Enum:
            // Names are accepted as well as numbers, although To writes only numbers.
            if (json.IsString()) {
                int64_t v = 0;
                if (!info.Enum()->TryParse(json.AsString(), false, v))
                    Mismatch(path, "unknown name " + json.AsString());
                return info.Enum()->Box(v);
            }
            // Stricter than the integer primitives: a float such as 2.0 is refused here even
            // though it has no fraction.
            if (!json.IsInteger()) Mismatch(path, "expected an enumeration value");
            return info.Enum()->Box(json.AsInt());
        default:
            break;
    }
    if (const CollectionShape* shape = info.Collection()) {
        Any collection = shape->createEmpty();
        // Null gives an empty collection, not an empty Any, so the caller still receives a value
        // of the collection type.
        if (json.IsNull()) return collection;
        if (shape->IsMap()) {
            if (shape->key != TypeOf<std::string>()) Mismatch(path, "only maps with string keys have a JSON form");
            if (!json.IsObject()) Mismatch(path, "expected an object");
            for (const auto& [key, member] : json.Members())
                shape->insert(collection, Any(key), From(member, shape->element, path + "." + key, depth + 1));
        } else {
            if (!json.IsArray()) Mismatch(path, "expected an array");
            size_t i = 0;
            for (const auto& item : json.Items())
                shape->append(collection,
                              From(item, shape->element, path + "[" + std::to_string(i++) + "]", depth + 1));
        }
        return collection;
    }
    if (json.IsNull()) return {};  // a null reference; a value field takes its default
    if (!json.IsObject()) Mismatch(path, "expected an object");
    // Checked before Create so that the error names the path and the type.
    if (!info.CanCreate()) Mismatch(path, type.DisplayName() + " has no parameterless constructor");
    ObjectPtr object = info.Create();
    for (const FieldInfo* field : info.AllFields()) {
        if (field->isStatic) continue;
        const JsonValue* member = json.Find(field->name);
        // An absent member leaves what the constructor set. A member that is present but null does
        // go through From, so it empties a string or a collection and fails for a number.
        if (!member) continue;
        // Uses the created object's own type as the starting point, then moves to the part that
        // declares the field, as Set needs.
        void* owner = TypeRegistry::Upcast(object.Get(), object.Type(), field->declaringType);
        field->Set(owner, From(*member, field->type, path + "." + field->name, depth + 1));
    }
    return object;
}

}  // namespace

JsonValue JsonBinder::ToJson(const Any& value, TypeId type) {
    // An empty TypeId is refused here, before the recursion asks it for its Info. The path starts
    // at "$", which stands for the root.
    if (!type) throw ArgumentNullException("type");
    return To(value, type, "$", 0);
}

Any JsonBinder::FromJson(const JsonValue& json, TypeId type) {
    if (!type) throw ArgumentNullException("type");
    return From(json, type, "$", 0);
}

}  // namespace engine::platform
