/*
 * Turns JSON text into values, giving each call its own parser over the caller's text once absent
 * text has been answered with an empty result. The GUID table goes through the same typed reading
 * and then takes the map out of the result. The two converter tables are filled from FindConverter
 * on first use and do not change afterwards.
 */
#include "foundation/Json/Json.h"

#include <map>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/text/DateTime.h"

namespace Ondrel {

std::map<std::string, std::string> Json::ReadGuidTable(const std::string& text) {
    using Table = std::map<std::string, std::string>;
    engine::Any value = Deserialize(std::optional<std::string_view>(text), engine::TypeOf<Table>());
    // The pointer form of any_cast gives null instead of throwing, so an empty result or a value
    // of another type reaches the FormatException below.
    if (Table* table = std::any_cast<Table>(&value)) return std::move(*table);
    throw engine::FormatException("the text is not an object of GUIDs and paths");
}

engine::Any Json::Deserialize(std::optional<std::string_view> text, engine::TypeId type) {
    if (!text) return {};
    JSONParser parser(*text);
    return parser.Parse(type);
}

JsonValue Json::Parse(std::optional<std::string_view> text) {
    if (!text) return {};
    JSONParser parser(*text);
    return parser.ParseDocument();
}

engine::Any Json::Deserialize(const char* text, engine::TypeId type) {
    // This test must come first: a string_view cannot be built from a null pointer, since it
    // measures the text up to its terminator.
    if (!text) return {};
    return Deserialize(std::optional<std::string_view>(text), type);
}

const std::vector<std::pair<engine::TypeId, const JSONCustomConverter*>>& Json::JsonConverters() {
    // A function-local static is initialised once, even when several threads make the first call
    // together.
    static const std::vector<std::pair<engine::TypeId, const JSONCustomConverter*>> table = [] {
        std::vector<std::pair<engine::TypeId, const JSONCustomConverter*>> t;
        for (engine::TypeId type : {engine::TypeOf<engine::DateTime>(), engine::TypeOf<engine::anim::AnimationCurve>(),
                                    engine::TypeOf<engine::anim::Keyframe>()})
            t.emplace_back(type, FindConverter(type));
        return t;
    }();
    return table;
}

const std::vector<std::pair<std::string, const JSONCustomConverter*>>& Json::JsonConvertersString() {
    static const std::vector<std::pair<std::string, const JSONCustomConverter*>> table = [] {
        std::vector<std::pair<std::string, const JSONCustomConverter*>> t;
        for (const char* marker : {"DateTime", "AnimationCurve", "Keyframe"})
            t.emplace_back(marker, FindConverter(std::string_view(marker)));
        return t;
    }();
    return table;
}

}  // namespace Ondrel
