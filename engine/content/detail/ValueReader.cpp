/*
 * Turns parsed JSON into typed values and stores them in reflected fields. Fill walks an object's
 * authored keys, fetches each field's current value, passes it through Read and writes back what
 * Read produced; Read picks a reader by type, and lists, maps and records call Read or Fill again
 * for their parts. The small readers know nothing of the context and hand back a reason in `why`,
 * which Read turns into a reported problem with its path. ReadContext is the shared state: its ids
 * must be complete before a reference is read. A bad field is reported and skipped, so the rest of
 * the object still loads.
 */
#include "engine/content/detail/ValueReader.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Gradient.h"
#include "engine/core/math/Bounds.h"
#include "engine/core/math/Color.h"
#include "engine/core/math/Quaternion.h"
#include "engine/core/math/Rect.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"
#include "engine/core/math/Vector4.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine::content::detail {

// Library exceptions end here, so callers test the result instead of catching. When the parse
// throws, the assignment never happens and `out` keeps what it held.
bool ParseJson(const std::string& text, Json& out, std::string& error) {
    try {
        out = Json::parse(text);
        return true;
    } catch (const Json::parse_error& e) {
        error = std::string("malformed JSON: ") + e.what();
    } catch (const std::exception& e) {
        error = std::string("malformed JSON: ") + e.what();
    }
    return false;
}

// Keeps messages to one short piece: a text of up to 40 characters is given whole, a longer one is
// cut to 37 plus three dots, which is 40 again. Objects are named rather than dumped.
std::string Describe(const Json& value) {
    if (value.is_object()) return "an object";
    std::string text = value.dump();
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

namespace {

// A reader for one exact type: false with `why` when the JSON does not fit.
using SimpleReader = bool (*)(const Json&, Any&, std::string& why);

// Accepts a number by its value rather than its spelling, so 3 and 3.0 both give 3 while 2.5 is
// refused. All three JSON number forms are brought into one long double so that a single
// whole-number test and a single range test serve each N.
template <class N>
bool ReadInteger(const Json& j, Any& out, std::string& why) {
    if (j.is_boolean() || !j.is_number()) {
        why = "expected a whole number, found " + Describe(j);
        return false;
    }
    long double v;
    // Unsigned is asked first because the library also counts unsigned numbers as integers;
    // reading one above the signed 64-bit maximum as int64 would change its value.
    if (j.is_number_unsigned())
        v = static_cast<long double>(j.get<std::uint64_t>());
    else if (j.is_number_integer())
        v = static_cast<long double>(j.get<std::int64_t>());
    else
        v = j.get<double>();
    if (std::floor(v) != v) {
        why = "expected a whole number, found " + Describe(j);
        return false;
    }
    // The range is tested before the cast, since a cast would otherwise alter the number without a
    // word. For unsigned char, 300 is above 255 and is reported, and -1 is below 0.
    if (v < static_cast<long double>(std::numeric_limits<N>::lowest()) ||
        v > static_cast<long double>(std::numeric_limits<N>::max())) {
        why = "the number " + Describe(j) + " is out of range";
        return false;
    }
    // The Any must hold exactly N: ReadOptional casts it back with any_cast, which throws for a
    // different type, even one of the same size.
    out = static_cast<N>(v);
    return true;
}

// Whole numbers fit too, so 2 is read as 2.0. The value is fetched as a double and then narrowed
// to N, which for float may round it.
template <class N>
bool ReadReal(const Json& j, Any& out, std::string& why) {
    if (j.is_boolean() || !j.is_number()) {
        why = "expected a number, found " + Describe(j);
        return false;
    }
    out = static_cast<N>(j.get<double>());
    return true;
}

// Strict on purpose of type: 0, 1 and "true" are refused, not converted.
bool ReadBool(const Json& j, Any& out, std::string& why) {
    if (!j.is_boolean()) {
        why = "expected true or false, found " + Describe(j);
        return false;
    }
    out = j.get<bool>();
    return true;
}

bool ReadString(const Json& j, Any& out, std::string& why) {
    if (!j.is_string()) {
        why = "expected a string, found " + Describe(j);
        return false;
    }
    out = j.get<std::string>();
    return true;
}

// Numbers from an array ([1, 2, 3]) or an object ({"x": 1, ...}) with the given names; `minCount`
// leading entries are required, the rest keep `values`.
bool ReadFloats(const Json& j, std::initializer_list<const char*> names, size_t minCount, float* values,
                std::string& why) {
    // `values` must have room for as many floats as there are names, filled with defaults by the
    // caller. On failure some entries may already be overwritten, so callers drop the array when
    // this returns false.
    const size_t count = names.size();
    if (j.is_array()) {
        if (j.size() < minCount || j.size() > count) {
            why = "expected " + std::to_string(minCount) + (minCount == count ? "" : " to " + std::to_string(count)) +
                  " numbers, found " + Describe(j);
            return false;
        }
        // An array is positional, so only trailing entries can be left out. With four names and a
        // minimum of 2, [0, 1, 5] sets the first three and the fourth keeps its default.
        for (size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number() || j[i].is_boolean()) {
                why = "expected numbers, found " + Describe(j);
                return false;
            }
            values[i] = j[i].get<float>();
        }
        return true;
    }
    if (j.is_object()) {
        size_t i = 0;
        size_t found = 0;
        for (const char* name : names) {
            auto it = j.find(name);
            if (it != j.end()) {
                if (!it->is_number() || it->is_boolean()) {
                    why = std::string("'") + name + "' must be a number";
                    return false;
                }
                values[i] = it->get<float>();
                ++found;
            } else if (i < minCount) {
                // Only names before `minCount` are required. An object can therefore skip an
                // optional name in the middle, which an array can't do.
                why = std::string("missing '") + name + "'";
                return false;
            }
            ++i;
        }
        // Counting the matches finds misspelt keys without a second list. {"x": 1, "y": 2, "q": 3}
        // read as a Vector3 matches two names but has three keys, so it is refused rather than
        // losing "q".
        if (found != j.size()) {
            why = "unexpected keys in " + j.dump();
            return false;
        }
        return true;
    }
    why = "expected an array of numbers, found " + Describe(j);
    return false;
}

bool ReadVector2(const Json& j, Any& out, std::string& why) {
    float v[2] = {0, 0};
    if (!ReadFloats(j, {"x", "y"}, 2, v, why)) return false;
    out = Vector2(v[0], v[1]);
    return true;
}

// The minimum is 2, so [4, 5] is accepted and gives (4, 5, 0). ReadBounds reads its two parts
// through here and so accepts the same short form.
bool ReadVector3(const Json& j, Any& out, std::string& why) {
    float v[3] = {0, 0, 0};
    if (!ReadFloats(j, {"x", "y", "z"}, 2, v, why)) return false;
    out = Vector3(v[0], v[1], v[2]);
    return true;
}

bool ReadVector4(const Json& j, Any& out, std::string& why) {
    float v[4] = {0, 0, 0, 0};
    if (!ReadFloats(j, {"x", "y", "z", "w"}, 4, v, why)) return false;
    out = Vector4(v[0], v[1], v[2], v[3]);
    return true;
}

// Three numbers are Euler degrees, four are x, y, z, w.
bool ReadQuaternion(const Json& j, Any& out, std::string& why) {
    float v[4] = {0, 0, 0, 1};
    // The form is chosen before reading: an array by its length, an object by whether "w" is
    // there. An array of any other length goes on to the four-number read below, whose message
    // then asks for 4 numbers.
    if ((j.is_array() && j.size() == 3) || (j.is_object() && !j.contains("w"))) {
        if (!ReadFloats(j, {"x", "y", "z"}, 3, v, why)) return false;
        out = Quaternion::Euler(v[0], v[1], v[2]);
        return true;
    }
    if (!ReadFloats(j, {"x", "y", "z", "w"}, 4, v, why)) return false;
    // Authored components are seldom of exact unit length, so they are normalized before use as a
    // rotation.
    out = Quaternion(v[0], v[1], v[2], v[3]).Normalized();
    return true;
}

// Returns 0 to 15, or -1 for a character that is not a hex digit; ReadHexColor relies on the
// negative value to reject the text.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ReadHexColor(const std::string& text, Color32& out) {
    // The length test also guards the loop: with 7 or 9 characters the digits after '#' come in
    // full pairs, so text[i + 1] stays inside the string.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
    // Alpha starts at 255 and is overwritten only by a fourth pair. "#FF8000" gives 15 * 16 + 15 =
    // 255, 8 * 16 + 0 = 128 and 0, with alpha left at 255.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        const int hi = HexDigit(text[i]);
        const int lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0) return false;
        bytes[b] = static_cast<std::uint8_t>(hi * 16 + lo);
    }
    out = Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    return true;
}

// Text goes through Color32 and is converted, while numbers are taken as the float channels
// themselves. Those floats are not limited to 0 to 1, and a missing alpha is 1.
bool ReadColor(const Json& j, Any& out, std::string& why) {
    if (j.is_string()) {
        Color32 c;
        if (!ReadHexColor(j.get<std::string>(), c)) {
            why = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Describe(j);
            return false;
        }
        out = Color(c);
        return true;
    }
    float v[4] = {0, 0, 0, 1};
    if (!ReadFloats(j, {"r", "g", "b", "a"}, 3, v, why)) return false;
    out = Color(v[0], v[1], v[2], v[3]);
    return true;
}

// Here numbers are bytes, not fractions: opaque white is [255, 255, 255], and a missing alpha is
// 255 where ReadColor uses 1.
bool ReadColor32(const Json& j, Any& out, std::string& why) {
    if (j.is_string()) {
        Color32 c;
        if (!ReadHexColor(j.get<std::string>(), c)) {
            why = "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + Describe(j);
            return false;
        }
        out = c;
        return true;
    }
    float v[4] = {0, 0, 0, 255};
    if (!ReadFloats(j, {"r", "g", "b", "a"}, 3, v, why)) return false;
    // This must come before the casts below, because converting a float outside the range of
    // uint8_t is undefined in C++ and a fraction would be cut off. An input of [0.5, 0, 0] is
    // refused here.
    for (float f : v)
        if (f < 0 || f > 255 || std::floor(f) != f) {
            why = "colour bytes are whole numbers from 0 to 255";
            return false;
        }
    out = Color32(static_cast<std::uint8_t>(v[0]), static_cast<std::uint8_t>(v[1]), static_cast<std::uint8_t>(v[2]),
                  static_cast<std::uint8_t>(v[3]));
    return true;
}

bool ReadRect(const Json& j, Any& out, std::string& why) {
    float v[4] = {0, 0, 0, 0};
    if (!ReadFloats(j, {"x", "y", "width", "height"}, 4, v, why)) return false;
    out = Rect(v[0], v[1], v[2], v[3]);
    return true;
}

bool ReadBounds(const Json& j, Any& out, std::string& why) {
    // Both keys are checked first because indexing a const JSON object with a missing key is not
    // allowed by the library. The size test refuses extra keys.
    if (!j.is_object() || !j.contains("center") || !j.contains("size") || j.size() != 2) {
        why = "expected {\"center\": [x, y, z], \"size\": [x, y, z]}";
        return false;
    }
    Any center, size;
    if (!ReadVector3(j["center"], center, why) || !ReadVector3(j["size"], size, why)) return false;
    out = Bounds(std::any_cast<Vector3>(center), std::any_cast<Vector3>(size));
    return true;
}

// Names are matched exactly, so "loop" is refused. `mode` is written only on success, and
// ReadCurve, which leaves it uninitialized, depends on returning at once when this fails.
bool ReadWrapMode(const Json& j, anim::WrapMode& mode, std::string& why) {
    static const std::pair<const char*, anim::WrapMode> kModes[] = {
        {"Clamp", anim::WrapMode::Clamp}, {"Loop", anim::WrapMode::Loop}, {"PingPong", anim::WrapMode::PingPong}};
    if (j.is_string())
        for (const auto& [name, m] : kModes)
            if (j.get<std::string>() == name) {
                mode = m;
                return true;
            }
    why = "a wrap mode is \"Clamp\", \"Loop\" or \"PingPong\", found " + Describe(j);
    return false;
}

// {"keys": [[time, value, (inTangent, outTangent)] or {"time", "value", ...}], "preWrapMode", "postWrapMode"},
// or the list of keys alone.
bool ReadCurve(const Json& j, Any& out, std::string& why) {
    // `keys` points at the list itself in both forms, so one loop reads either. In the bare list
    // form no wrap mode is set and the curve keeps those it was constructed with.
    const Json* keys = &j;
    if (j.is_object()) {
        for (const auto& [k, v] : j.items())
            if (k != "keys" && k != "preWrapMode" && k != "postWrapMode") {
                why = "unexpected key '" + k + "' in a curve";
                return false;
            }
        auto it = j.find("keys");
        if (it == j.end()) {
            why = "a curve needs \"keys\"";
            return false;
        }
        keys = &*it;
    }
    if (!keys->is_array()) {
        why = "curve keys are a list";
        return false;
    }
    std::vector<anim::Keyframe> frames;
    for (const Json& key : *keys) {
        // Time and value are required and tangents default to 0: [0.5, 2] becomes a keyframe at
        // time 0.5 with value 2 and flat tangents.
        float v[4] = {0, 0, 0, 0};
        if (!ReadFloats(key, {"time", "value", "inTangent", "outTangent"}, 2, v, why)) return false;
        frames.emplace_back(v[0], v[1], v[2], v[3]);
    }
    anim::AnimationCurve curve(std::move(frames));
    if (j.is_object()) {
        anim::WrapMode mode;
        if (auto it = j.find("preWrapMode"); it != j.end()) {
            if (!ReadWrapMode(*it, mode, why)) return false;
            curve.SetPreWrapMode(mode);
        }
        if (auto it = j.find("postWrapMode"); it != j.end()) {
            if (!ReadWrapMode(*it, mode, why)) return false;
            curve.SetPostWrapMode(mode);
        }
    }
    out = std::move(curve);
    return true;
}

// {"colorKeys": [{"color", "time"}], "alphaKeys": [{"alpha", "time"}], "mode": "Blend" | "Fixed"}.
bool ReadGradient(const Json& j, Any& out, std::string& why) {
    if (!j.is_object()) {
        why = "expected a gradient object, found " + Describe(j);
        return false;
    }
    std::vector<anim::GradientColorKey> colors;
    std::vector<anim::GradientAlphaKey> alphas;
    anim::Gradient gradient;
    for (const auto& [k, v] : j.items()) {
        if (k == "colorKeys" || k == "alphaKeys") {
            if (!v.is_array()) {
                why = "'" + k + "' is a list";
                return false;
            }
            for (const Json& key : v) {
                // Exactly two entries with "time" among them leaves one other key, whose name is
                // checked below according to the list being read.
                if (!key.is_object() || !key.contains("time") || !key["time"].is_number() || key.size() != 2) {
                    why = "a gradient key is {\"" + std::string(k == "colorKeys" ? "color" : "alpha") +
                          "\": ..., \"time\": t}";
                    return false;
                }
                const float time = key["time"].get<float>();
                if (k == "colorKeys") {
                    Any c;
                    if (!key.contains("color") || !ReadColor(key["color"], c, why)) {
                        // `why` is still empty when "color" is absent, because ReadColor was then
                        // never called. When ReadColor did run and fail, its more exact reason is
                        // kept.
                        if (why.empty()) why = "a colour key needs \"color\"";
                        return false;
                    }
                    colors.push_back({std::any_cast<Color>(c), time});
                } else {
                    if (!key.contains("alpha") || !key["alpha"].is_number()) {
                        why = "an alpha key needs a number \"alpha\"";
                        return false;
                    }
                    alphas.push_back({key["alpha"].get<float>(), time});
                }
            }
        } else if (k == "mode") {
            // Comparing the JSON value with a literal is false for anything but that string, so a
            // number or null ends in the error branch without a type test.
            if (v == "Blend")
                gradient.SetMode(anim::GradientMode::Blend);
            else if (v == "Fixed")
                gradient.SetMode(anim::GradientMode::Fixed);
            else {
                why = "a gradient mode is \"Blend\" or \"Fixed\"";
                return false;
            }
        } else {
            why = "unexpected key '" + k + "' in a gradient";
            return false;
        }
    }
    gradient.SetKeys(std::move(colors), std::move(alphas));
    out = std::move(gradient);
    return true;
}

// Wraps the reader of V: null becomes an empty optional, and anything else must satisfy Inner,
// whose message is passed on unchanged. Inner must be the reader that stores a V, or the any_cast
// throws.
template <class V, SimpleReader Inner>
bool ReadOptional(const Json& j, Any& out, std::string& why) {
    if (j.is_null()) {
        out = std::optional<V>();
        return true;
    }
    Any inner;
    if (!Inner(j, inner, why)) return false;
    out = std::optional<V>(std::any_cast<V>(inner));
    return true;
}

// The table is built on the first call and only read afterwards; C++ makes that first
// initialization thread-safe. Lookup is by exact type, so int and long need their own entries even
// where they are the same size. A reader added here must store exactly the type it is registered
// under.
const std::map<TypeId, SimpleReader>& SimpleReaders() {
    static const std::map<TypeId, SimpleReader> readers = [] {
        std::map<TypeId, SimpleReader> r;
        r[TypeOf<bool>()] = &ReadBool;
        r[TypeOf<signed char>()] = &ReadInteger<signed char>;
        r[TypeOf<unsigned char>()] = &ReadInteger<unsigned char>;
        r[TypeOf<short>()] = &ReadInteger<short>;
        r[TypeOf<unsigned short>()] = &ReadInteger<unsigned short>;
        r[TypeOf<int>()] = &ReadInteger<int>;
        r[TypeOf<unsigned int>()] = &ReadInteger<unsigned int>;
        r[TypeOf<long>()] = &ReadInteger<long>;
        r[TypeOf<unsigned long>()] = &ReadInteger<unsigned long>;
        r[TypeOf<long long>()] = &ReadInteger<long long>;
        r[TypeOf<unsigned long long>()] = &ReadInteger<unsigned long long>;
        r[TypeOf<float>()] = &ReadReal<float>;
        r[TypeOf<double>()] = &ReadReal<double>;
        r[TypeOf<std::string>()] = &ReadString;
        r[TypeOf<Vector2>()] = &ReadVector2;
        r[TypeOf<Vector3>()] = &ReadVector3;
        r[TypeOf<Vector4>()] = &ReadVector4;
        r[TypeOf<Quaternion>()] = &ReadQuaternion;
        r[TypeOf<Color>()] = &ReadColor;
        r[TypeOf<Color32>()] = &ReadColor32;
        r[TypeOf<Rect>()] = &ReadRect;
        r[TypeOf<Bounds>()] = &ReadBounds;
        r[TypeOf<anim::AnimationCurve>()] = &ReadCurve;
        r[TypeOf<anim::Gradient>()] = &ReadGradient;
        r[TypeOf<std::optional<float>>()] = &ReadOptional<float, &ReadReal<float>>;
        r[TypeOf<std::optional<double>>()] = &ReadOptional<double, &ReadReal<double>>;
        r[TypeOf<std::optional<int>>()] = &ReadOptional<int, &ReadInteger<int>>;
        r[TypeOf<std::optional<bool>>()] = &ReadOptional<bool, &ReadBool>;
        r[TypeOf<std::optional<std::string>>()] = &ReadOptional<std::string, &ReadString>;
        return r;
    }();
    return readers;
}

// The key must stand alone. An object that has "ref" or "asset" beside other keys is not a
// reference and goes on to the ordinary readers.
bool IsSingleKey(const Json& j, const char* key) {
    return j.is_object() && j.size() == 1 && j.contains(key);
}

// A name is looked up among the members, while a number goes to Box as it is, without a lookup.
// Unlike ReadInteger, this refuses 2.0, because the JSON number must be written as an integer.
bool ReadEnum(const Json& j, const EnumInfo& e, Any& out, std::string& why) {
    std::int64_t value = 0;
    if (j.is_string()) {
        if (!e.TryParse(j.get<std::string>(), false, value)) {
            why = "'" + j.get<std::string>() + "' is not a member of " + e.Type().FullName();
            return false;
        }
    } else if (j.is_number_integer()) {
        value = j.get<std::int64_t>();
    } else {
        why = "expected a member name of " + e.Type().FullName() + " or a number, found " + Describe(j);
        return false;
    }
    out = e.Box(value);
    return true;
}

// Map keys written as JSON object keys are text: strings as they are, enums by name, numbers parsed.
bool ReadKeyText(const std::string& text, TypeId keyType, Any& out, ReadContext& ctx, const std::string& where) {
    if (keyType == TypeOf<std::string>()) {
        out = text;
        return true;
    }
    // An enum key stays a JSON string, so that ReadEnum finds the member by name. Other key types
    // are parsed as JSON of their own: "12" becomes the number 12 for an int key, and "[1, 2]" an
    // array for a Vector2 key.
    Json parsed = text;
    if (!keyType.Info().IsEnum()) {
        std::string error;
        if (!ParseJson(text, parsed, error)) {
            ctx.Problem(where, "the key '" + text + "' is not a " + keyType.DisplayName());
            return false;
        }
    }
    return ValueReader::Read(parsed, keyType, out, ctx, where);
}

// Starts from an empty collection, so authored content replaces the current elements instead of
// adding to them. An entry that fails is reported and left out while the result is still true;
// false is returned only when the JSON has the wrong overall form.
bool ReadCollection(const Json& j, const TypeInfo& info, Any& value, ReadContext& ctx, const std::string& where) {
    const CollectionShape& shape = *info.Collection();
    Any c = shape.createEmpty();
    if (shape.IsMap()) {
        // Catches what insert throws, so one refused entry costs only itself and the message names
        // its place in the map.
        auto put = [&](Any& k, Any& v, const std::string& at) {
            try {
                shape.insert(c, k, v);
            } catch (const std::exception& e) {
                ctx.Problem(at, e.what());
            }
        };
        if (j.is_object()) {
            for (const auto& [key, item] : j.items()) {
                const std::string at = where + "[" + key + "]";
                Any k, v;
                if (ReadKeyText(key, shape.key, k, ctx, at) && ValueReader::Read(item, shape.element, v, ctx, at))
                    put(k, v, at);
            }
        } else if (j.is_array()) {
            // The pair form allows keys of any JSON kind, since each key goes straight to Read. In
            // the object form above, keys are text and need ReadKeyText.
            for (size_t i = 0; i < j.size(); ++i) {
                const Json& pair = j[i];
                const std::string at = where + "[" + std::to_string(i) + "]";
                const Json* key = nullptr;
                const Json* item = nullptr;
                if (pair.is_array() && pair.size() == 2) {
                    key = &pair[0];
                    item = &pair[1];
                } else if (pair.is_object() && pair.size() == 2 && pair.contains("key") && pair.contains("value")) {
                    key = &pair["key"];
                    item = &pair["value"];
                } else {
                    ctx.Problem(at, "a map entry is [key, value] or {\"key\": k, \"value\": v}");
                    continue;
                }
                Any k, v;
                if (ValueReader::Read(*key, shape.key, k, ctx, at) &&
                    ValueReader::Read(*item, shape.element, v, ctx, at))
                    put(k, v, at);
            }
        } else {
            ctx.Problem(where, "expected a map (an object or a list of pairs), found " + Describe(j));
            return false;
        }
    } else {
        if (!j.is_array()) {
            ctx.Problem(where, "expected a list, found " + Describe(j));
            return false;
        }
        // The index in messages is the authored one. For [1, "x", 3] as ints, "[1]" is reported
        // and append is called for 1 and 3 only.
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string at = where + "[" + std::to_string(i) + "]";
            Any e;
            if (!ValueReader::Read(j[i], shape.element, e, ctx, at)) continue;
            try {
                shape.append(c, e);
            } catch (const std::exception& ex) {
                ctx.Problem(at, ex.what());
            }
        }
    }
    value = std::move(c);
    return true;
}

// A serialized dictionary written as a list of pairs becomes its two lists.
bool PairsToLists(const Json& j, Json& out, ReadContext& ctx, const std::string& where) {
    Json keys = Json::array();
    Json values = Json::array();
    for (size_t i = 0; i < j.size(); ++i) {
        const Json& pair = j[i];
        if (pair.is_array() && pair.size() == 2) {
            keys.push_back(pair[0]);
            values.push_back(pair[1]);
        } else if (pair.is_object() && pair.size() == 2 && pair.contains("key") && pair.contains("value")) {
            keys.push_back(pair["key"]);
            values.push_back(pair["value"]);
        } else {
            ctx.Problem(where + "[" + std::to_string(i) + "]", "a dictionary entry is [key, value]");
            return false;
        }
    }
    out = Json::object();
    out["keysList"] = std::move(keys);
    out["valuesList"] = std::move(values);
    return true;
}

bool ReadRecord(const Json& j, const TypeInfo& info, Any& value, ReadContext& ctx, const std::string& where) {
    const Json* fields = &j;
    // Declared out here because `fields` may point at it until the end of the method.
    Json lists;
    // A list is accepted only for a type that has both of these fields; for other records it falls
    // to the error below.
    if (j.is_array() && info.FindField("keysList") && info.FindField("valuesList")) {
        if (!PairsToLists(j, lists, ctx, where)) return false;
        fields = &lists;
    }
    if (!fields->is_object()) {
        ctx.Problem(where, "expected the fields of " + info.FullName() + " (an object), found " + Describe(j));
        return false;
    }
    // Overlay the current value; without one, build the type's default.
    if (!value.has_value() || !info.View(value)) {
        if (!info.CanCreate()) {
            ctx.Problem(where, info.FullName() + " has no parameterless constructor");
            return false;
        }
        ObjectPtr made = info.Create();
        // Fill reports problems with single fields itself and returns nothing, so a record with
        // some bad fields still counts as read and is stored.
        ValueReader::Fill(made.Get(), made.Type(), *fields, ctx, where);
        value = std::move(made);
        return true;
    }
    // The fields are filled in a copy of the Any, and `value` is replaced only once Fill has
    // returned. The const_cast is allowed because `copy` itself is not const.
    Any copy = value;
    void* target = const_cast<void*>(info.View(copy));
    ValueReader::Fill(target, info.Id(), *fields, ctx, where);
    value = std::move(copy);
    return true;
}

}  // namespace

// SceneObject is matched exactly, whereas a type derived from Component counts through
// IsAssignable. Read uses this to stop such types from being built as records.
bool ValueReader::IsSceneType(TypeId type) {
    return type == TypeOf<scene::SceneObject>() || type == TypeOf<scene::Transform>() ||
           type == TypeOf<scene::Component>() || TypeRegistry::IsAssignable(type, TypeOf<scene::Component>());
}

// The order of the tests matters. Null, references and assets come first because they apply
// whatever the type; the exact-type table comes before reflection, so a Vector3 is not treated as
// a record; scene types are refused before the class case, which would otherwise try to create a
// component from its fields.
bool ValueReader::Read(const Json& j, TypeId type, Any& value, ReadContext& ctx, const std::string& where) {
    if (!type) {
        ctx.Problem(where, "the field has no type");
        return false;
    }
    try {
        if (j.is_null()) {
            // An empty Any with a true result makes Fill go on to Set, so null is an authored
            // value and differs from leaving the key out, which keeps the field as it was.
            value = Any();
            return true;
        }
        if (IsSingleKey(j, "ref")) {
            if (!ctx.allowsReferences) {
                ctx.Problem(where, "references ({\"ref\": id}) are only allowed inside templates");
                return false;
            }
            if (!j["ref"].is_string()) {
                ctx.Problem(where, "a reference id is a string");
                return false;
            }
            const std::string id = j["ref"].get<std::string>();
            auto it = ctx.ids.find(id);
            if (it == ctx.ids.end()) {
                ctx.Problem(where, "no object or component with id '" + id + "' in this template");
                return false;
            }
            // The reference is stored as the base scene::Object, whatever `type` asks for.
            value = Ref<scene::Object>(it->second);
            return true;
        }
        if (IsSingleKey(j, "asset")) {
            if (!j["asset"].is_string()) {
                ctx.Problem(where, "an asset path is a string");
                return false;
            }
            std::string why;
            // The loader receives the wanted type and writes straight into `value`. The fallback
            // message covers both a context without a loader and a loader that gave no reason.
            if (!ctx.loadAsset || !ctx.loadAsset(j["asset"].get<std::string>(), type, value, why)) {
                ctx.Problem(where, why.empty() ? "assets cannot be loaded here" : why);
                return false;
            }
            return true;
        }
        const auto& simple = SimpleReaders();
        if (auto it = simple.find(type); it != simple.end()) {
            std::string why;
            if (!it->second(j, value, why)) {
                ctx.Problem(where, why);
                return false;
            }
            return true;
        }
        const TypeInfo& info = type.Info();
        if (const EnumInfo* e = info.Enum()) {
            std::string why;
            if (!ReadEnum(j, *e, value, why)) {
                ctx.Problem(where, why);
                return false;
            }
            return true;
        }
        if (info.Collection()) return ReadCollection(j, info, value, ctx, where);
        if (IsSceneType(type)) {
            ctx.Problem(where, "a " + info.FullName() + " is given as {\"ref\": id}, {\"asset\": path} or null");
            return false;
        }
        if (info.IsClass() && !info.IsInterface()) return ReadRecord(j, info, value, ctx, where);
        ctx.Problem(where, "values of type " + type.DisplayName() + " cannot be read from content");
    } catch (const std::exception& e) {
        ctx.Problem(where, e.what());
    }
    return false;
}

void ValueReader::Fill(void* object, TypeId type, const Json& fields, ReadContext& ctx, const std::string& where) {
    if (!object || !type) return;
    if (!fields.is_object()) {
        ctx.Problem(where, "\"fields\" must be an object, found " + Describe(fields));
        return;
    }
    const TypeInfo& info = type.Info();
    for (const auto& [name, json] : fields.items()) {
        // Paths grow by one name per level: field "size" inside "box" is reported as "box.size",
        // and a list element adds its index in brackets.
        const std::string at = where.empty() ? name : where + "." + name;
        const FieldInfo* field = info.FindField(name);
        if (!field || field->isStatic) {
            ctx.Problem(at, "no field '" + name + "' on " + info.FullName());
            continue;
        }
        // An inherited field's accessors expect a pointer to the class that declares it, and with
        // multiple inheritance that base may lie at another address than the object.
        void* self = TypeRegistry::Upcast(object, type, field->declaringType);
        if (!self) {
            ctx.Problem(at, "the field's class is not a registered base of " + info.FullName());
            continue;
        }
        try {
            // Fetched first so that a nested record starts from its present content and
            // unmentioned fields survive. If Read fails, Set is skipped and the field keeps its
            // value.
            Any value = field->Get(self);
            if (!Read(json, field->type, value, ctx, at)) continue;
            field->Set(self, value);
        } catch (const std::exception& e) {
            ctx.Problem(at, e.what());
        }
    }
    // Runs after all fields, even if some were reported as bad, but not when `fields` was no
    // object. Nested records finish their own Fill inside Read, so their hooks run before the hook
    // of the object that holds them.
    AfterLoad(object, type, ctx, where);
}

// The hook is optional, and a type without one is left alone. `type` must be valid here, as Fill
// has already made sure. A hook that throws is reported as a problem, and the fields already set
// stay set.
void ValueReader::AfterLoad(void* object, TypeId type, ReadContext& ctx, const std::string& where) {
    const MethodInfo* hook = type.Info().FindMethod("OnAfterLoad", MethodArgument::None);
    if (!hook) return;
    try {
        hook->Invoke(TypeRegistry::Upcast(object, type, hook->declaringType));
    } catch (const std::exception& e) {
        ctx.Problem(where, std::string("OnAfterLoad failed: ") + e.what());
    }
}

}  // namespace engine::content::detail
