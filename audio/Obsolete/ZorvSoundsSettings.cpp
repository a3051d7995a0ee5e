/*
 * Describes the settings type to the type registry, tying each of its three float members to a
 * field name.
 */
#include "audio/Obsolete/ZorvSoundsSettings.h"

namespace Modules::Obsolete::Sound {

ENGINE_REGISTER_TYPE(ZorvSoundsSettings) {
    r.Name("Modules.Obsolete.Sound.ZorvSoundsSettings")
        .Field("maxBufferSize", &ZorvSoundsSettings::maxBufferSize)
        .Field("clipsSizeToUnload", &ZorvSoundsSettings::clipsSizeToUnload)
        .Field("delayToUnloadClip", &ZorvSoundsSettings::delayToUnloadClip);
}

}  // namespace Modules::Obsolete::Sound
