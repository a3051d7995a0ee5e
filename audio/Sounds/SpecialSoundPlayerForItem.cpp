/*
 * Chooses a key once, starts it and keeps the returned handle so that disabling can stop that same
 * sound. Playback is tied to the first frame, not to enabling.
 */
#include "audio/Sounds/SpecialSoundPlayerForItem.h"

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "services/Hub/ServicesHub.h"

void SpecialSoundPlayerForItem::OnFirstFrame() {
    std::string key = soundKey;
    if (isRandomSounds) {
        if (randomSounds.empty()) {
            engine::Log::Error("SpecialSoundPlayerForItem on '" + GetSceneObject().Name() +
                               "': random sounds are on but the list is empty");
            // Leaves sound as a default handle, which OnDisable still passes to Stop.
            return;
        }
        // Replaces soundKey, which is ignored in random mode. With three keys the call is Range(0,
        // 3), for indexes 0 to 2.
        key = randomSounds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(randomSounds.size())))];
    }
    sound = Vexo::Services::ServicesHub::Instance().Sounds()->Play(key);
}

void SpecialSoundPlayerForItem::OnDisable() {
    Vexo::Services::ServicesHub::Instance().Sounds()->Stop(sound);
}

ENGINE_REGISTER_TYPE(SpecialSoundPlayerForItem) {
    r.Name("SpecialSoundPlayerForItem")
        .Base<engine::scene::Component>()
        .Field("soundKey", &SpecialSoundPlayerForItem::soundKey)
        .Field("isRandomSounds", &SpecialSoundPlayerForItem::isRandomSounds)
        .Field("randomSounds", &SpecialSoundPlayerForItem::randomSounds);
}
