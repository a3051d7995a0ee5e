/*
 * Defines the enums for plumber skins, hose connectors and pets, and one for how a skin was come
 * by, and registers their members with the type registry under text names. The registered names
 * are written out apart from the enumerators, so a new member needs both an enumerator and a Value
 * entry.
 */
#pragma once
// The player's cosmetic items: plumber skins, hose-connector skins and pets. Stored by member name
// and used in resource paths, so the names are binding text.
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Upgrade {

// No members for 4 and 14 to 17.
enum class PlumberSkinType {
    // Zero is None, so a value-initialised variable holds no skin rather than a real one.
    None = 0,
    Plumber = 1,
    Mario = 2,
    PlumberGirl = 3,
    // The explicit number matters after a gap: without it Chemist would follow PlumberGirl as 4.
    Chemist = 5,
    Homeless = 6,
    Lumberjack = 7,
    Ninja = 8,
    Murrey = 9,
    SuperPlumber = 10,
    Robber = 11,
    Fireman = 12,
    Security = 13,
    Clown = 18,
    Potter = 19,
    Harley = 20,
    Joker = 21,
    Buzz = 22,
    Aqua = 23,
    Fallout = 24,
    Croft = 25,
    Catgirl = 26,
};

// Numbers are private to each enum: Mario is 16 here but 2 among the plumber skins, so a bare
// number means nothing without its item type.
enum class ConnectorType {
    None = 0,
    Default = 1,
    Box = 2,
    Chest = 3,
    Diamond = 4,
    Frog = 5,
    Burger = 6,
    Robot = 7,
    Tower = 8,
    Brain = 9,
    Cake = 10,
    Candy = 11,
    Cone = 12,
    Crown = 13,
    Ghost = 14,
    Helm = 15,
    Mario = 16,
    Octopus = 17,
    Watermelon = 18,
    // The digit in the name is not the value: Default2 is 19 and Default6 is 23.
    Default2 = 19,
    Default3 = 20,
    Default4 = 21,
    Default5 = 22,
    Default6 = 23,
};

enum class PetType {
    None = 0,
    Dove = 1,
    Parrot = 2,
    Fish = 3,
    Bat = 4,
    Drone = 5,
    Pony = 6,
    Angel = 7,
    Dragon = 8,
    Ghost = 9,
    Butterfly = 10,
    Crab = 11,
    Devil = 12,
    Genie = 13,
    Mermaid = 14,
    Owl = 15,
    SeaHorse = 16,
    Shark = 17,
    Yoda = 18,
};

// The using-declaration is local to each registration body, so names found in two enums, such as
// Mario and Ghost, do not clash.
ENGINE_REGISTER_TYPE_INLINE(PlumberSkinType) {
    using enum PlumberSkinType;
    r.Name("Sprocklet.Upgrade.PlumberSkinType");
    r.Value("None", None).Value("Plumber", Plumber).Value("Mario", Mario).Value("PlumberGirl", PlumberGirl);
    r.Value("Chemist", Chemist).Value("Homeless", Homeless).Value("Lumberjack", Lumberjack).Value("Ninja", Ninja);
    r.Value("Murrey", Murrey).Value("SuperPlumber", SuperPlumber).Value("Robber", Robber).Value("Fireman", Fireman);
    r.Value("Security", Security).Value("Clown", Clown).Value("Potter", Potter).Value("Harley", Harley);
    r.Value("Joker", Joker).Value("Buzz", Buzz).Value("Aqua", Aqua).Value("Fallout", Fallout);
    r.Value("Croft", Croft).Value("Catgirl", Catgirl);
}

// Covers the 24 members from None to Default6; the numbers come from the enumerators, only the
// texts are repeated.
ENGINE_REGISTER_TYPE_INLINE(ConnectorType) {
    using enum ConnectorType;
    r.Name("Sprocklet.Upgrade.ConnectorType");
    r.Value("None", None).Value("Default", Default).Value("Box", Box).Value("Chest", Chest);
    r.Value("Diamond", Diamond).Value("Frog", Frog).Value("Burger", Burger).Value("Robot", Robot);
    r.Value("Tower", Tower).Value("Brain", Brain).Value("Cake", Cake).Value("Candy", Candy);
    r.Value("Cone", Cone).Value("Crown", Crown).Value("Ghost", Ghost).Value("Helm", Helm);
    r.Value("Mario", Mario).Value("Octopus", Octopus).Value("Watermelon", Watermelon).Value("Default2", Default2);
    r.Value("Default3", Default3).Value("Default4", Default4).Value("Default5", Default5).Value("Default6", Default6);
}

ENGINE_REGISTER_TYPE_INLINE(PetType) {
    using enum PetType;
    r.Name("Sprocklet.Upgrade.PetType");
    r.Value("None", None).Value("Dove", Dove).Value("Parrot", Parrot).Value("Fish", Fish);
    r.Value("Bat", Bat).Value("Drone", Drone).Value("Pony", Pony).Value("Angel", Angel);
    r.Value("Dragon", Dragon).Value("Ghost", Ghost).Value("Butterfly", Butterfly).Value("Crab", Crab);
    r.Value("Devil", Devil).Value("Genie", Genie).Value("Mermaid", Mermaid).Value("Owl", Owl);
    r.Value("SeaHorse", SeaHorse).Value("Shark", Shark).Value("Yoda", Yoda);
}

}  // namespace Sprocklet::Upgrade

namespace Vexo::Services {

// How a selected skin was come by, as the selection event reports it (lower-cased).
enum class SkinUnlockType { Free = 0, Owned = 1 };

// Skins::SetSkinByRewardId falls back to this enum's name when its caller gives no reason.
ENGINE_REGISTER_TYPE_INLINE(SkinUnlockType) {
    r.Name("Vexo.Services.SkinUnlockType").Value("Free", SkinUnlockType::Free).Value("Owned", SkinUnlockType::Owned);
}

}  // namespace Vexo::Services
