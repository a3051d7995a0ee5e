/*
 * Turns enumeration values into text through one table per enumeration and a shared linear search.
 * The ToString overloads differ only in the table they pass.
 */
#include "util/Quindle/StaticType.h"

#include <utility>

namespace Quindle {
namespace {

// N is deduced from the table, so added rows need no change here. Message::DestroyStatic gives
// "DestroyStatic", while a StaticType of 5 matches no row and gives "5".
template <class E, size_t N>
std::string NameIn(const std::pair<E, const char*> (&names)[N], E value) {
    for (const auto& [v, name] : names)
        if (v == value) return name;
    return std::to_string(static_cast<std::int32_t>(value));
}

// Keep the rows in step with the enumeration in the header: an enumerator without a row still
// compiles but prints as its number.
constexpr std::pair<StaticType, const char*> kStaticTypes[] = {
    {StaticType::None, "None"},
    {StaticType::Localization, "Localization"},
    {StaticType::GameManager, "GameManager"},
    {StaticType::StaticPattern, "StaticPattern"},
    {StaticType::Files, "Files"},
    {StaticType::ResourcesLoader, "ResourcesLoader"},
    {StaticType::Analytics, "Analytics"},
};

constexpr std::pair<Message, const char*> kMessages[] = {
    {Message::None, "None"},
    {Message::TranslateAll, "TranslateAll"},
    {Message::DestroyStatic, "DestroyStatic"},
    {Message::StaticInicialized, "StaticInicialized"},
};

constexpr std::pair<FileType, const char*> kFileTypes[] = {
    {FileType::None, "None"},
    {FileType::Profile, "Profile"},
    {FileType::Localization, "Localization"},
    {FileType::Debug, "Debug"},
};

}  // namespace

std::string ToString(StaticType type) {
    return NameIn(kStaticTypes, type);
}
std::string ToString(Message message) {
    return NameIn(kMessages, message);
}
std::string ToString(FileType type) {
    return NameIn(kFileTypes, type);
}

}  // namespace Quindle
