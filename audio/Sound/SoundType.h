#pragma once
// Which player switch governs a sound: the effects switch or the music switch.
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::Sound {

enum class SoundType { Common = 0, Music = 1 };

ENGINE_REGISTER_TYPE_INLINE(SoundType) {
    r.Name("Modules.Sound.SoundType");
    r.Value("Common", SoundType::Common).Value("Music", SoundType::Music);
}

}  // namespace Modules::Sound
