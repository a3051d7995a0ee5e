#pragma once
// The runner's --start-level: the stored progress put at a level of the pack before the game starts,
// so the run opens on the menu with that level next. It is the player's explicit ask, so it replaces
// the stored level of a folder that already has progress; balances, inventory and consent stay.
#include <optional>
#include <string>

namespace Sprocklet::Data {
class LevelsData;
}

namespace app {

struct StartLevelChoice {
    int number = 0;  // 1-based place in the pack's order: the value the store keeps as the level
    std::string id;
};

// The level the value names: a place in the pack counted from 1, or a level's id. Empty, with the
// reason in `error`, for 0, a place past the pack, an id the pack does not hold or an empty pack.
std::optional<StartLevelChoice> ResolveStartLevel(const Sprocklet::Data::LevelsData& pack, const std::string& value,
                                                  std::string& error);

// Writes the chosen level into the preferences store, with what a player who got there has done:
// at least one run behind (the flow opens on the menu, not straight in the level), and for a level
// past the first the first segment and the tutorials of the mechanics of the levels before it.
void SeedStartLevel(const Sprocklet::Data::LevelsData& pack, const StartLevelChoice& choice);

// The runner's step: resolves the value against the game's levels data and seeds the store of the
// persistent data folder. False, with the reason in `error`, when the value names no level.
bool ApplyStartLevel(const std::string& value, std::string& error);

}  // namespace app
