/*
 * Builds the table of sound categories and keys once and answers queries from it. SoundTypes makes
 * the table on its first call, with two small helpers for numbered and joined lists; the two
 * getters read it and return copies, so callers can change their lists without touching the table.
 */
#include "ui/UiKit/Sounds/UiSoundTypes.h"

namespace Modules::UiKit {

namespace {
// Both ends are included and numbers below ten get a leading zero: ("Buy", 1, 3) gives Buy01,
// Buy02, Buy03. A from above to gives an empty list.
std::vector<std::string> Numbered(const std::string& prefix, int from, int to) {
    std::vector<std::string> keys;
    for (int i = from; i <= to; ++i) keys.push_back(prefix + (i < 10 ? "0" : "") + std::to_string(i));
    return keys;
}
std::vector<std::string> Concat(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}
}  // namespace

const std::map<std::string, std::vector<std::string>>& UiSoundTypes::SoundTypes() {
    // The map sorts by category name, so GetSoundTypes answers Shining before Win whatever the
    // order written here. Keys keep their written order: Win is WinBells01, PopupLevelCompleted,
    // TotalLevelCompleted, then WinBells02 to 05 and WinSmall01 to 03.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"Achievement", Numbered("Achievement", 1, 6)},
        {"Buy", Numbered("Buy", 1, 3)},
        {"ChestOpen", {"Unlocked", "ChestOpen01", "ChestOpen02"}},
        {"Click",
         {"Click", "Click01", "Click02", "Click03", "Click04Switch", "Click05Digital", "Click06No", "Click06Yes",
          "Click07", "Click08", "Click09No", "Click09Yes", "Click10", "Click11"}},
        {"Coins", {"Money", "Coins01", "Coins02"}},
        {"Counter", {"CounterLoop", "CounterOneShot"}},
        {"Gems", Concat({Numbered("Gems", 1, 4), {"Gold"}})},
        {"Lose", Numbered("Lose", 1, 6)},
        {"Win", Concat({{"WinBells01", "PopupLevelCompleted", "TotalLevelCompleted"},
                        Numbered("WinBells", 2, 5),
                        Numbered("WinSmall", 1, 3)})},
        {"Shining", {"ShiningDown", "ShiningExplosion", "ShiningLoop", "ShiningUp"}},
        {"Star", Numbered("Star", 1, 3)},
        {"Popup",
         {"Whoosh01Close", "Whoosh01Open", "Whoosh02LongClose", "Whoosh02LongOpen", "Whoosh03ShortClose",
          "Whoosh03ShortOpen"}},
    };
    return table;
}

std::vector<std::string> UiSoundTypes::GetSoundTypes() {
    std::vector<std::string> types;
    for (const auto& [type, keys] : SoundTypes()) types.push_back(type);
    return types;
}

std::vector<std::string> UiSoundTypes::GetSoundsList(const std::string& soundType) {
    auto it = SoundTypes().find(soundType);
    return it == SoundTypes().end() ? std::vector<std::string>{} : it->second;
}

}  // namespace Modules::UiKit
