/*
 * Puts the stored progress at a chosen level of the pack. ApplyStartLevel takes the levels data
 * from the data hub, ResolveStartLevel turns the text into a place and an id, and SeedStartLevel
 * writes the result to the preferences store. Places refer to the flat order PackOrder gives, so
 * resolving and seeding must use the same pack. When the value does not resolve, nothing is
 * written.
 */
#include "app/StartLevel.h"

#include <algorithm>
#include <set>

#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Prefs/PrefsKeys.h"
#include "ui/FlowKit/RunsCounterState.h"

namespace app {

namespace {

using Sprocklet::Data::LevelsData;
using Sprocklet::Data::ReferenceLevel;
using Vexo::Constants::PrefsKeys;
using Prefs = engine::platform::Preferences;

// Lays the groups end to end: after a group of three levels, the next group's first level is place
// 4. The list owns no level, so use it only while the pack lives.
std::vector<const ReferenceLevel*> PackOrder(const LevelsData& pack) {
    std::vector<const ReferenceLevel*> order;
    for (const auto& group : pack.LevelsGroups())
        for (const auto& level : group.Levels()) order.push_back(&level);
    return order;
}

// Null means the mechanic has no tutorial mark, and the caller skips it. With no default case, a
// compiler can warn when a new mechanic is not handled.
const char* TutorialKey(SpecialMechanicsType mechanic) {
    switch (mechanic) {
        case SpecialMechanicsType::Valve:
            return PrefsKeys::WasValveTutorialCompleted;
        case SpecialMechanicsType::Pin:
            return PrefsKeys::WasPinTutorialCompleted;
        case SpecialMechanicsType::Sand:
            return PrefsKeys::WasSandTutorialCompleted;
        case SpecialMechanicsType::None:
        case SpecialMechanicsType::Mud:
            break;
    }
    return nullptr;
}

}  // namespace

// Plain digits are a place, anything else is an id. error is written only on failure.
std::optional<StartLevelChoice> ResolveStartLevel(const LevelsData& pack, const std::string& value,
                                                  std::string& error) {
    const auto order = PackOrder(pack);
    if (order.empty()) {
        error = "cannot start at level " + value + ": the level pack holds no level";
        return std::nullopt;
    }
    // all_of is true for an empty string, so emptiness is tested first; an empty value goes to the
    // id search.
    const bool numeric =
        !value.empty() && std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (numeric) {
        // Leading zeros are not counted: "007" has one digit that matters and gives 7, "000" has
        // none and gives 0. At most nine such digits reach stol, which fits even a 32-bit long, so
        // it cannot throw for range; longer values become -1 and are refused below.
        const size_t digits = value.find_first_not_of('0');
        // More digits than any pack has levels is past it as well.
        const long number = digits == std::string::npos ? 0 : value.size() - digits > 9 ? -1 : std::stol(value);
        if (number < 1 || number > static_cast<long>(order.size())) {
            error = "cannot start at level " + value + ": the pack has levels 1 to " + std::to_string(order.size());
            return std::nullopt;
        }
        return StartLevelChoice{static_cast<int>(number), order[static_cast<size_t>(number - 1)]->Id()};
    }
    // If two levels share an id, the first in pack order is chosen.
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i]->Id() == value) return StartLevelChoice{static_cast<int>(i + 1), value};
    error = "cannot start at level " + value + ": the pack has no level with that id (ids look like \"" +
            order.front()->Id() + "\")";
    return std::nullopt;
}

// choice must come from ResolveStartLevel on this pack: its number indexes the order without a
// further check. Completion marks are only set here, so choosing an earlier level leaves existing
// marks in place.
void SeedStartLevel(const LevelsData& pack, const StartLevelChoice& choice) {
    const int stored = Prefs::GetInt(PrefsKeys::CurrentLevel, 0);
    if (stored > 0 && stored != choice.number)
        engine::Log::Info("Start level: the stored level " + std::to_string(stored) + " is replaced by " +
                          std::to_string(choice.number) + " (" + choice.id + ").");
    Prefs::SetInt(PrefsKeys::CurrentLevel, choice.number);
    using Modules::UiKit::FlowKit::RunsCounterState;
    // Raises the counter to 1 but keeps a higher count.
    if (Prefs::GetInt(RunsCounterState::RUNS_KEY, 0) < 1) Prefs::SetInt(RunsCounterState::RUNS_KEY, 1);
    if (choice.number > 1) {
        Prefs::SetInt(PrefsKeys::WasFirstSegmentCompletedKey, 1);
        const auto order = PackOrder(pack);
        std::set<std::string> done;
        // For place 4 this visits indexes 0 to 2, the levels before the chosen one. The chosen
        // level's own mechanic is marked only if an earlier level uses it too. The set writes each
        // key once.
        for (int i = 0; i < choice.number - 1; ++i)
            if (const char* key = TutorialKey(order[static_cast<size_t>(i)]->specialMechanicsType)) done.insert(key);
        for (const std::string& key : done) Prefs::SetInt(key, 1);
    }
    engine::Log::Info("Start level: the game opens at level " + std::to_string(choice.number) + " (" + choice.id +
                      ").");
}

bool ApplyStartLevel(const std::string& value, std::string& error) {
    auto hub = Sprocklet::Data::DataHub::Instance();
    const auto pack = hub ? hub->Levels() : nullptr;
    if (!pack) {
        error = "cannot start at level " + value + ": the game has no levels data";
        return false;
    }
    const auto choice = ResolveStartLevel(*pack, value, error);
    if (!choice) return false;
    SeedStartLevel(*pack, *choice);
    return true;
}

}  // namespace app
