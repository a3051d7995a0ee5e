#pragma once
// What a cart reads of the segment it rolls in, on its first frame: the running level's theme (none
// when no level runs, and the cart then takes nothing) and the characters it cheers while it fills.
// The segment that owns the carts implements it and hands itself to its carts controller.
#include <memory>
#include <optional>

#include "services/Themes/ThemeType.h"

namespace Sprocklet::Characters::CharacterStates {
class SegmentCharactersState;
}

class ICartSegment {
public:
    virtual ~ICartSegment() = default;

    virtual std::optional<Vexo::Services::ThemeType> CartTheme() const = 0;
    virtual std::weak_ptr<Sprocklet::Characters::CharacterStates::SegmentCharactersState> CartCharactersState()
        const = 0;
};
