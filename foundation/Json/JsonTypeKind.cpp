/*
 * Sorts registered types into the kinds the JSON code tells apart, and converts a loosely typed
 * value to a wanted type by that kind. ChangeType asks TraitsOf for the target's traits, which are
 * computed once per thread and type and then answered from two thread-local caches. The kind
 * selects a helper, and the numeric helpers read either a string or a number widened to double.
 * Text that does not parse raises FormatException, while a null or a number out of range raises
 * InvalidCastException.
 */
#include "foundation/Json/JsonTypeKind.h"

#include <cmath>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/core/text/NumberFormat.h"
#include "engine/core/text/NumberParse.h"
#include "engine/core/text/Strings.h"
#include "foundation/Json/JSONCustomConverter.h"

namespace Ondrel {

namespace {

using engine::Any;
using engine::TypeId;
using engine::TypeOf;

// Types are matched by identity, not by width: long and long long have separate kinds even where
// both are 64 bits, so that a conversion returns exactly the type asked for. A primitive missing
// from the table gives Other.
JsonTypeKind PrimitiveKind(TypeId t) {
    struct Entry {
        TypeId id;
        JsonTypeKind kind;
    };
    static const Entry table[] = {
        {TypeOf<bool>(), JsonTypeKind::Bool},
        {TypeOf<char>(), JsonTypeKind::Char},
        {TypeOf<char16_t>(), JsonTypeKind::Char},
        {TypeOf<signed char>(), JsonTypeKind::Int8},
        {TypeOf<unsigned char>(), JsonTypeKind::UInt8},
        {TypeOf<short>(), JsonTypeKind::Int16},
        {TypeOf<unsigned short>(), JsonTypeKind::UInt16},
        {TypeOf<int>(), JsonTypeKind::Int32},
        {TypeOf<unsigned int>(), JsonTypeKind::UInt32},
        {TypeOf<long>(), JsonTypeKind::Int64},
        {TypeOf<unsigned long>(), JsonTypeKind::UInt64},
        {TypeOf<long long>(), JsonTypeKind::LongLong},
        {TypeOf<unsigned long long>(), JsonTypeKind::ULongLong},
        {TypeOf<float>(), JsonTypeKind::Float},
        {TypeOf<double>(), JsonTypeKind::Double},
    };
    for (const Entry& e : table)
        if (e.id == t) return e.kind;
    return JsonTypeKind::Other;
}

// The first matching test decides the kind, so the order counts: std::string and Guid are settled
// before the registry is asked about enums, collections and classes. A null type returns the
// default traits with no info, which is why ChangeType tests info before using it.
JsonTypeTraits Compute(TypeId type) {
    JsonTypeTraits traits;
    if (!type) return traits;
    const engine::TypeInfo& info = type.Info();
    traits.info = &info;
    traits.converter = FindConverter(type);
    if (type == TypeOf<Any>()) {
        traits.kind = JsonTypeKind::Object;
    } else if (type == TypeOf<std::string>()) {
        traits.kind = JsonTypeKind::String;
    } else if (type == TypeOf<engine::Guid>()) {
        traits.kind = JsonTypeKind::Guid;
    } else if (info.Enum()) {
        traits.kind = JsonTypeKind::Enum;
    } else if (const engine::CollectionShape* shape = info.Collection()) {
        traits.kind = shape->IsMap() ? JsonTypeKind::Map : JsonTypeKind::Sequence;
    } else if (info.Kind() == engine::TypeKind::Primitive) {
        traits.kind = PrimitiveKind(type);
    } else if (info.Kind() == engine::TypeKind::Class && info.CanCreate()) {
        // A class that cannot be created matches no branch and keeps the kind that JsonTypeTraits
        // starts with.
        traits.kind = JsonTypeKind::Class;
    }
    if (traits.kind == JsonTypeKind::Class || traits.kind == JsonTypeKind::Other) {
        // Only instance fields are listed, as pointers to the registry's field descriptions rather
        // than copies.
        for (const engine::FieldInfo* field : info.AllFields())
            if (!field->isStatic) traits.instanceFields.push_back(field);
    }
    return traits;
}

// Numbers held in a value, widened; false when the value holds none.
bool AsDouble(const Any& v, double& out) {
    // Each type is tested exactly because any_cast does not convert between number types. The
    // character types char and char16_t are absent, so they do not count as numbers. Whole numbers
    // beyond 2^53 take the nearest double: 9007199254740993 becomes 9007199254740992. When the
    // answer is false, out is left untouched.
    const std::type_info& t = v.type();
    if (t == typeid(int))
        out = std::any_cast<int>(v);
    else if (t == typeid(float))
        out = std::any_cast<float>(v);
    else if (t == typeid(double))
        out = std::any_cast<double>(v);
    else if (t == typeid(long))
        out = static_cast<double>(std::any_cast<long>(v));
    else if (t == typeid(long long))
        out = static_cast<double>(std::any_cast<long long>(v));
    else if (t == typeid(unsigned int))
        out = std::any_cast<unsigned int>(v);
    else if (t == typeid(unsigned long))
        out = static_cast<double>(std::any_cast<unsigned long>(v));
    else if (t == typeid(unsigned long long))
        out = static_cast<double>(std::any_cast<unsigned long long>(v));
    else if (t == typeid(short))
        out = std::any_cast<short>(v);
    else if (t == typeid(unsigned short))
        out = std::any_cast<unsigned short>(v);
    else if (t == typeid(signed char))
        out = std::any_cast<signed char>(v);
    else if (t == typeid(unsigned char))
        out = std::any_cast<unsigned char>(v);
    else if (t == typeid(bool))
        out = std::any_cast<bool>(v) ? 1 : 0;
    else
        return false;
    return true;
}

[[noreturn]] void ThrowCast(const Any& value, TypeId target) {
    engine::detail::ThrowBadCast(value, target);
}

// Text is parsed as a 64-bit integer without passing through double, so large whole numbers keep
// all their digits. Other values are widened by AsDouble and rounded first.
template <class T>
Any ToInteger(const Any& value, TypeId target) {
    if (const std::string* s = std::any_cast<std::string>(&value)) {
        std::int64_t wide = 0;
        if (!engine::TryParseInteger<std::int64_t>(*s, wide))
            throw engine::FormatException("Input string was not in a correct format.");
        // The lower bound is compared signed and the upper one unsigned, the latter for positive
        // numbers only, because a negative number cast to unsigned would look huge. For unsigned
        // char, -1 fails the first test and 300 fails the second against 255.
        if (wide < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (wide > 0 && static_cast<unsigned long long>(wide) > std::numeric_limits<T>::max()))
            throw engine::InvalidCastException("Value was either too large or too small for " + target.DisplayName() +
                                               ".");
        return Any(static_cast<T>(wide));
    }
    double d = 0;
    if (!AsDouble(value, d)) ThrowCast(value, target);
    // Fractions round half to even, as the platform's conversion does.
    const double rounded = std::nearbyint(d);
    // The condition is a negated "in range" so that NaN, for which both comparisons are false,
    // throws too. For unsigned char, 255.4 rounds to 255 and passes, while 255.5 rounds to 256 and
    // throws.
    if (!(rounded >= static_cast<double>(std::numeric_limits<T>::min()) &&
          rounded <= static_cast<double>(std::numeric_limits<T>::max())))
        throw engine::InvalidCastException("Value was either too large or too small for " + target.DisplayName() + ".");
    return Any(static_cast<T>(rounded));
}

// Both paths go through double and narrow at the end, so a float target keeps only float
// precision: 16777217 becomes 16777216.
template <class F>
Any ToFloating(const Any& value, TypeId target) {
    if (const std::string* s = std::any_cast<std::string>(&value)) {
        double d = 0;
        if (!engine::TryParseDouble(*s, d)) throw engine::FormatException("Input string was not in a correct format.");
        return Any(static_cast<F>(d));
    }
    double d = 0;
    if (!AsDouble(value, d)) ThrowCast(value, target);
    return Any(static_cast<F>(d));
}

std::string ToText(const Any& value, TypeId target) {
    const std::type_info& t = value.type();
    if (t == typeid(std::string)) return std::any_cast<std::string>(value);
    // This must precede AsDouble, which counts a bool as a number and would lead to "1" or "0".
    // ChangeType ignores case when reading a Boolean, so these words convert back.
    if (t == typeid(bool)) return std::any_cast<bool>(value) ? "True" : "False";
    if (t == typeid(float)) return engine::FormatNumber(std::any_cast<float>(value));
    if (t == typeid(double)) return engine::FormatNumber(std::any_cast<double>(value));
    if (t == typeid(char)) return std::string(1, std::any_cast<char>(value));
    if (t == typeid(engine::Guid)) return std::any_cast<engine::Guid>(value).ToString();
    double d = 0;
    if (AsDouble(value, d)) {
        // 64-bit integers are printed from their own type, since d may already have been rounded.
        if (t == typeid(unsigned long) || t == typeid(unsigned long long))
            return std::to_string(t == typeid(unsigned long) ? std::any_cast<unsigned long>(value)
                                                             : std::any_cast<unsigned long long>(value));
        if (t == typeid(long) || t == typeid(long long))
            return std::to_string(t == typeid(long) ? std::any_cast<long>(value) : std::any_cast<long long>(value));
        // Only integers of int size or smaller are left here, and a double holds those exactly.
        return std::to_string(static_cast<long long>(d));
    }
    if (value.has_value()) {
        // The enum is found by the type the value holds, not by target, which is the string type
        // here.
        const TypeId type = engine::TypeRegistry::FindByNative(t);
        if (type && type.Info().Enum()) return type.Info().Enum()->ToString(type.Info().Enum()->Unbox(value));
    }
    ThrowCast(value, target);
}

}  // namespace

// The reference stays valid until the calling thread ends: unordered_map does not move its
// elements when it grows, and nothing is erased. Both tables belong to the thread, so no lock is
// needed.
const JsonTypeTraits& TraitsOf(TypeId type) {
    // A direct-mapped front for the few types one document uses, over the full per-thread table.
    struct Slot {
        const engine::TypeInfo* info = nullptr;
        const JsonTypeTraits* traits = nullptr;
    };
    thread_local Slot recent[64];
    thread_local std::unordered_map<TypeId, JsonTypeTraits> cache;
    // The low six bits pick the slot, so indices 6 and 70 share one. The later type then replaces
    // the earlier in the slot, while both remain in the full table.
    Slot& slot = recent[type.Index() & 63];
    // An unused slot has a null info, which would equal that of a null type, so traits is tested
    // as well.
    if (slot.traits && slot.info == type.InfoOrNull()) return *slot.traits;
    auto it = cache.find(type);
    if (it == cache.end()) it = cache.emplace(type, Compute(type)).first;
    slot = {type.InfoOrNull(), &it->second};
    return it->second;
}

Any ChangeType(const Any& value, TypeId target) {
    if (!value.has_value()) {
        // Only string and Any targets accept null; every other target throws, classes and
        // collections included.
        if (target == TypeOf<std::string>() || target == TypeOf<Any>()) return {};
        throw engine::InvalidCastException("Null object cannot be converted to a value type.");
    }
    const JsonTypeTraits& traits = TraitsOf(target);
    // A value the target's type can already view is returned as it is. For maps, sequences,
    // classes, enums and GUIDs this is the only way to succeed, because the switch sends them to
    // the default case. A GUID given as text therefore throws.
    if (traits.info && traits.info->View(value) && traits.kind != JsonTypeKind::Object) return value;
    switch (traits.kind) {
        case JsonTypeKind::Object:
            return value;
        case JsonTypeKind::String:
            return Any(ToText(value, target));
        case JsonTypeKind::Bool: {
            if (const std::string* s = std::any_cast<std::string>(&value)) {
                // Text must be one of the two words, apart from surrounding space and case: " TRUE
                // " gives true, but the string "1" throws, whereas the number 1 gives true below.
                const std::string t = engine::Trim(*s);
                if (engine::EqualsIgnoreCase(t, "true")) return Any(true);
                if (engine::EqualsIgnoreCase(t, "false")) return Any(false);
                throw engine::FormatException("String '" + *s + "' was not recognized as a valid Boolean.");
            }
            double d = 0;
            if (!AsDouble(value, d)) ThrowCast(value, target);
            return Any(d != 0);
        }
        case JsonTypeKind::Int8:
            return ToInteger<signed char>(value, target);
        case JsonTypeKind::UInt8:
            return ToInteger<unsigned char>(value, target);
        case JsonTypeKind::Int16:
            return ToInteger<short>(value, target);
        case JsonTypeKind::UInt16:
            return ToInteger<unsigned short>(value, target);
        case JsonTypeKind::Int32:
            return ToInteger<int>(value, target);
        case JsonTypeKind::UInt32:
            return ToInteger<unsigned int>(value, target);
        case JsonTypeKind::Int64:
            return ToInteger<long>(value, target);
        case JsonTypeKind::UInt64:
            return ToInteger<unsigned long>(value, target);
        case JsonTypeKind::LongLong:
            return ToInteger<long long>(value, target);
        case JsonTypeKind::ULongLong:
            return ToInteger<unsigned long long>(value, target);
        case JsonTypeKind::Float:
            return ToFloating<float>(value, target);
        case JsonTypeKind::Double:
            return ToFloating<double>(value, target);
        case JsonTypeKind::Char:
            // Only a string of exactly one byte becomes a char. Empty or longer text, numbers and
            // a char16_t target all end in ThrowCast.
            if (const std::string* s = std::any_cast<std::string>(&value);
                s && s->size() == 1 && target == TypeOf<char>())
                return Any((*s)[0]);
            ThrowCast(value, target);
        default:
            ThrowCast(value, target);
    }
}

}  // namespace Ondrel
