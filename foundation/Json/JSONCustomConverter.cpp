/*
 * Converts date-times, animation curves and curve keys to JSON objects and back. FindConverter
 * picks a shared converter by type or by text marker. Date-times and curves carry their marker
 * inside the object, so a reader can tell what it holds. Keys are written without one, since the
 * curve converter passes each of them straight to the key converter in both directions.
 */
#include "foundation/Json/JSONCustomConverter.h"

#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/text/DateTime.h"
#include "foundation/Json/JsonTypeKind.h"

namespace Ondrel {

namespace {

using engine::Any;
using engine::TypeId;
using engine::TypeOf;
using engine::anim::AnimationCurve;
using engine::anim::Keyframe;

constexpr std::string_view kTypeKey = "__type";

template <class T>
const T& ValueOf(const Any& value) {
    // A null view means the value is not a T, and is turned into a bad cast before the
    // dereference. The returned reference points into `value` and must not outlive it.
    const void* p = TypeOf<T>().Info().View(value);
    if (!p) engine::detail::ThrowBadCast(value, TypeOf<T>());
    return *static_cast<const T*>(p);
}

float FloatEntry(const JsonObject& map, std::string_view key) {
    const Any* entry = map.Find(key);
    // A missing or empty entry reads as 0, so a key object holding only "time": 2 gives a key at
    // time 2 with zero value and tangents.
    if (!entry || !entry->has_value()) return 0.f;
    // any_cast wants the exact type and would throw on a double, so the entry is converted to
    // float first.
    return std::any_cast<float>(ChangeType(*entry, TypeOf<float>()));
}

}  // namespace

bool JSONDateTimeConverter::IsCanBeDeserialized(std::string_view typeMarker) const {
    return typeMarker == "DateTime";
}
bool JSONDateTimeConverter::IsCanBeDeserialized(TypeId type) const {
    return type == TypeOf<engine::DateTime>();
}

Any JSONDateTimeConverter::Serialize(const Any& value) const {
    JsonObject map;
    // This text must equal the one that IsCanBeDeserialized and FindConverter compare with, or the
    // object is not recognised on reading.
    map.AppendNew(std::string(kTypeKey), Any(std::string("DateTime")));
    map.AppendNew("iso", Any(ValueOf<engine::DateTime>(value).ToIsoString()));
    return Any(std::move(map));
}

Any JSONDateTimeConverter::Deserialize(const JsonObject& map) const {
    const Any& iso = map.At("iso");
    // The pointer form of any_cast gives null on a mismatch, which lets the error report both the
    // value found and the type expected.
    const std::string* text = std::any_cast<std::string>(&iso);
    if (!text) engine::detail::ThrowBadCast(iso, TypeOf<std::string>());
    return Any(engine::DateTime::Parse(*text));
}

bool JSONAnimationCurveConverter::IsCanBeDeserialized(std::string_view typeMarker) const {
    return typeMarker == "AnimationCurve";
}
bool JSONAnimationCurveConverter::IsCanBeDeserialized(TypeId type) const {
    return type == TypeOf<AnimationCurve>();
}

Any JSONAnimationCurveConverter::Serialize(const Any& value) const {
    static const JSONKeyFrameConverter keyConverter;
    JsonArray keys;
    // Keys are written in the order the curve lists them; a curve without keys gives an empty
    // array.
    for (const Keyframe& key : ValueOf<AnimationCurve>(value).Keys()) keys.push_back(keyConverter.Serialize(Any(key)));
    JsonObject map;
    map.AppendNew(std::string(kTypeKey), Any(std::string("AnimationCurve")));
    map.AppendNew("keys", Any(std::move(keys)));
    return Any(std::move(map));
}

Any JSONAnimationCurveConverter::Deserialize(const JsonObject& map) const {
    static const JSONKeyFrameConverter keyConverter;
    const Any& keys = map.At("keys");
    AnimationCurve curve;
    // One element that is not an object, such as a bare number, fails the whole curve instead of
    // being skipped.
    const auto add = [&](const Any& element) {
        const JsonObject* keyMap = std::any_cast<JsonObject>(&element);
        if (!keyMap) engine::detail::ThrowBadCast(element, TypeOf<JsonObject>());
        curve.AddKey(std::any_cast<Keyframe>(keyConverter.Deserialize(*keyMap)));
    };
    // The keys may arrive as a JsonArray, the form Serialize writes, or as a plain vector of Any.
    // Both go through `add`, so their elements meet the same checks.
    if (const JsonArray* array = std::any_cast<JsonArray>(&keys)) {
        for (const Any& element : *array) add(element);
    } else if (const auto* list = std::any_cast<std::vector<Any>>(&keys)) {
        for (const Any& element : *list) add(element);
    } else {
        engine::detail::ThrowBadCast(keys, TypeOf<JsonArray>());
    }
    return Any(std::move(curve));
}

// Serialize puts no marker on a key, yet an object that does carry this one is accepted.
bool JSONKeyFrameConverter::IsCanBeDeserialized(std::string_view typeMarker) const {
    return typeMarker == "Keyframe";
}
bool JSONKeyFrameConverter::IsCanBeDeserialized(TypeId type) const {
    return type == TypeOf<Keyframe>();
}

Any JSONKeyFrameConverter::Serialize(const Any& value) const {
    const Keyframe& key = ValueOf<Keyframe>(value);
    JsonObject map;
    // Room for the seven entries appended below, so the map need not grow on the way.
    map.reserve(7);
    map.AppendNew("inTangent", Any(key.inTangent));
    map.AppendNew("outTangent", Any(key.outTangent));
    // The weights and the mode are fixed zeros, not taken from the key. A round trip therefore
    // carries only the time, the value and the two tangents.
    map.AppendNew("inWeight", Any(0.f));
    map.AppendNew("outWeight", Any(0.f));
    map.AppendNew("weightedMode", Any(static_cast<short>(0)));
    map.AppendNew("time", Any(key.time));
    map.AppendNew("value", Any(key.value));
    return Any(std::move(map));
}

Any JSONKeyFrameConverter::Deserialize(const JsonObject& map) const {
    Keyframe key;
    key.inTangent = FloatEntry(map, "inTangent");
    key.outTangent = FloatEntry(map, "outTangent");
    key.time = FloatEntry(map, "time");
    key.value = FloatEntry(map, "value");
    // Weights are not kept, but a mode that does not convert is still bad data.
    if (const Any* mode = map.Find("weightedMode"); mode && mode->has_value()) ChangeType(*mode, TypeOf<short>());
    return Any(key);
}

// The converters are built on the first call and shared afterwards. Callers get a pointer they do
// not own, valid until the program's statics are destroyed, or null when the type has no custom
// converter.
const JSONCustomConverter* FindConverter(TypeId type) {
    static const JSONDateTimeConverter dateTime;
    static const JSONAnimationCurveConverter curve;
    static const JSONKeyFrameConverter keyFrame;
    static const TypeId dateTimeType = TypeOf<engine::DateTime>();
    static const TypeId curveType = TypeOf<AnimationCurve>();
    static const TypeId keyFrameType = TypeOf<Keyframe>();
    if (type == dateTimeType) return &dateTime;
    if (type == curveType) return &curve;
    if (type == keyFrameType) return &keyFrame;
    return nullptr;
}

// Goes through the overload above, so a marker and its type yield the same instance. The match is
// exact and case-sensitive: "datetime" gives null. A new converter needs an entry in both
// overloads to be found either way.
const JSONCustomConverter* FindConverter(std::string_view typeMarker) {
    if (typeMarker == "DateTime") return FindConverter(TypeOf<engine::DateTime>());
    if (typeMarker == "AnimationCurve") return FindConverter(TypeOf<AnimationCurve>());
    if (typeMarker == "Keyframe") return FindConverter(TypeOf<Keyframe>());
    return nullptr;
}

}  // namespace Ondrel
