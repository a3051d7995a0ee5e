/*
 * Registers the three settings records and their fields under their full names; they are plain
 * structs, so unlike the kit's components they name no base type.
 */
#include "ui/UiKit/Helpers/HelperSettings.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(AnimationSettings) {
    r.Name("Modules.UiKit.AnimationSettings");
    r.Field("triggerName", &AnimationSettings::triggerName).Field("animationDelay", &AnimationSettings::animationDelay);
}

ENGINE_REGISTER_TYPE(ParticlesSettings) {
    r.Name("Modules.UiKit.ParticlesSettings");
    r.Field("effect", &ParticlesSettings::effect).Field("particleDelay", &ParticlesSettings::particleDelay);
}

ENGINE_REGISTER_TYPE(SoundSettings) {
    r.Name("Modules.UiKit.SoundSettings");
    r.Field("soundKey", &SoundSettings::soundKey).Field("soundClip", &SoundSettings::soundClip);
}

}  // namespace Modules::UiKit
