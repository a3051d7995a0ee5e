/*
 * Registers the parameter-set type with SoundObject as its base and no fields of its own.
 */
#include "audio/Obsolete/SoundSettings.h"

namespace Modules::Obsolete::Sound {

ENGINE_REGISTER_TYPE(SoundSettings) {
    r.Name("Modules.Obsolete.Sound.SoundSettings").Base<SoundObject>();
}

}  // namespace Modules::Obsolete::Sound
