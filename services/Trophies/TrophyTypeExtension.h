/*
 * Gives callers one shared list of the trophies to loop over.
 */
#pragma once
// Every trophy but None, in declaration order.
#include <vector>

#include "services/Trophies/TrophyType.h"

namespace Sprocklet::Trophies {

struct TrophyTypeExtension {
    static const std::vector<TrophyType>& AllTypesExceptNone() {
        // Built on the first call and kept afterwards, so the returned reference stays valid; a
        // new trophy must be added here by hand.
        static const std::vector<TrophyType> types{TrophyType::Bonus_Kitchen, TrophyType::Bonus_Pirates,
                                                   TrophyType::Boss_Phone, TrophyType::Boss_Diamond,
                                                   TrophyType::Boss_Safe};
        return types;
    }
};

}  // namespace Sprocklet::Trophies
