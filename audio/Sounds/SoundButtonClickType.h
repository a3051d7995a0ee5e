#pragma once
// Which sound a button's click plays: none, the click, or the back click (the same key).
#include "engine/core/meta/TypeRegistry.h"

namespace Sprocklet::Sounds {

enum class SoundButtonClickType { None = 0, Click = 1, Back = 2 };

ENGINE_REGISTER_TYPE_INLINE(SoundButtonClickType) {
    r.Name("Sprocklet.Sounds.SoundButtonClickType");
    r.Value("None", SoundButtonClickType::None)
        .Value("Click", SoundButtonClickType::Click)
        .Value("Back", SoundButtonClickType::Back);
}

}  // namespace Sprocklet::Sounds
