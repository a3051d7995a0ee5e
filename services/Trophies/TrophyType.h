#pragma once
// The trophies of the bonus and boss levels; each has its own storage keys.
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Trophies {

enum class TrophyType {
    None = 0,
    Bonus_Kitchen = 1,
    Bonus_Pirates = 100,
    Boss_Phone = 200,
    Boss_Diamond = 300,
    Boss_Safe = 400
};

ENGINE_REGISTER_TYPE_INLINE(TrophyType) {
    using enum TrophyType;
    r.Name("Sprocklet.Trophies.TrophyType");
    r.Value("None", None).Value("Bonus_Kitchen", Bonus_Kitchen).Value("Bonus_Pirates", Bonus_Pirates);
    r.Value("Boss_Phone", Boss_Phone).Value("Boss_Diamond", Boss_Diamond).Value("Boss_Safe", Boss_Safe);
}

}  // namespace Sprocklet::Trophies
