/*
 * Lets a screen id travel as plain text or as a typed key. The constants convert implicitly to
 * ScreenDefinition, whose IdString feeds the comparison and hash code in ItemDefinition.
 */
#pragma once
// The ids of the full screens, and the key that wraps one for the managers' tables and the items.
#include <string>

#include "ui/UiKit/Ids/ItemDefinition.h"

namespace Modules::UiKit {

class UiScreenType {
public:
    // Keys sort by their text and not by this list: Builder comes before Main although Main is
    // declared first.
    static constexpr const char* Main = "Main";
    static constexpr const char* Ingame = "Ingame";
    static constexpr const char* ResultLose = "ResultLose";
    static constexpr const char* ResultWin = "ResultWin";
    static constexpr const char* ResultProgress = "ResultProgress";
    static constexpr const char* ChestRoom = "ChestRoom";
    static constexpr const char* SingleChest = "SingleChest";
    static constexpr const char* Collections = "Collections";
    static constexpr const char* Skins = "Skins";
    static constexpr const char* Shelter = "Shelter";
    static constexpr const char* ResultUnlock = "ResultUnlock";
    static constexpr const char* ThreeItemShop = "ThreeItemShop";
    static constexpr const char* PowerMeter = "PowerMeter";
    // Ids match as whole strings, so this one never equals PowerMeter.
    static constexpr const char* PowerMeter3D = "PowerMeter3D";
    static constexpr const char* Roulette = "Roulette";
    static constexpr const char* Builder = "Builder";
    static constexpr const char* Gallery = "Gallery";

    class ScreenDefinition : public ItemDefinition<ScreenDefinition> {
    public:
        ScreenDefinition() = default;
        ScreenDefinition(std::string id) : screenType(std::move(id)) {}
        // Needed beside the string constructor: a constant would otherwise take two user-defined
        // conversions to become a key, and the language applies just one implicitly. Null gives
        // the empty id.
        ScreenDefinition(const char* id) : screenType(id ? id : "") {}
        const std::string& IdString() const { return screenType; }

        std::string screenType;
    };
};

ENGINE_DECLARE_TYPE(UiScreenType::ScreenDefinition);

}  // namespace Modules::UiKit

// Must be visible wherever an unordered container is keyed by ScreenDefinition, hence its place in
// this header, outside the kit's namespace.
template <>
struct std::hash<Modules::UiKit::UiScreenType::ScreenDefinition> {
    size_t operator()(const Modules::UiKit::UiScreenType::ScreenDefinition& key) const { return key.GetHashCode(); }
};
