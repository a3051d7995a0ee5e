/*
 * Registers the component under its type name and base, without any fields.
 */
#include "audio/Obsolete/SoundsSettings.h"

namespace Modules::Obsolete::Sound {

ENGINE_REGISTER_TYPE(SoundsSettings) {
    r.Name("Modules.Obsolete.Sound.SoundsSettings").Base<engine::scene::Component>();
}

}  // namespace Modules::Obsolete::Sound
