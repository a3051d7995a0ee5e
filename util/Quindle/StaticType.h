#pragma once
// Kinds of static services (the key of the static container) and the numbered messages that
// services and their listeners exchange.
#include <cstdint>
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Quindle {

enum class StaticType : std::int32_t {
    None = 0,
    Localization = 10,
    GameManager = 17,
    StaticPattern = 23,
    Files = 61,
    ResourcesLoader = 68,
    Analytics = 601,
};

enum class Message : std::int32_t {
    None = -1,
    TranslateAll = 37,
    DestroyStatic = 164,
    StaticInicialized = 50002,
};

// The enumeration name, or the number for a value without one.
std::string ToString(StaticType type);
std::string ToString(Message message);

enum class FileType : std::int32_t { None = 0, Profile = 1, Localization = 2, Debug = 3 };
std::string ToString(FileType type);

ENGINE_REGISTER_TYPE_INLINE(FileType) {
    r.Name("Quindle.FileType");
    r.Value("None", FileType::None).Value("Profile", FileType::Profile);
    r.Value("Localization", FileType::Localization).Value("Debug", FileType::Debug);
}

enum class TextParameter : std::int32_t { Color = 0, Size = 1, Style = 2 };

// When an automatic instantiator runs: never, when it wakes, or on its first frame.
enum class Method : std::int32_t { None = 0, Awake = 1, Start = 2 };

ENGINE_REGISTER_TYPE_INLINE(Method) {
    r.Name("Quindle.Method").Value("None", Method::None).Value("Awake", Method::Awake).Value("Start", Method::Start);
}

}  // namespace Quindle
