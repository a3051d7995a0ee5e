/*
 * Keeps one shared slot for the clip list and searches a list by name; Instance hands out the slot
 * by reference, so a caller can assign the asset through it.
 */
#include "ui/UiKit/Sounds/UiSoundStorage.h"

#include "engine/core/base/FrameHooks.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(UiSoundStorage) {
    r.Name("Modules.UiKit.UiSoundStorage").Field("audioClips", &UiSoundStorage::audioClips);
}

namespace {
struct StorageSlot {
    std::shared_ptr<UiSoundStorage> instance;
};
}  // namespace

std::shared_ptr<UiSoundStorage>& UiSoundStorage::Instance() {
    return engine::Systems::Get<StorageSlot>().instance;
}

std::shared_ptr<engine::audio::AudioClip> UiSoundStorage::GetSound(const std::string& audioClipName) const {
    // Null entries are skipped, and list order decides between clips of equal name.
    for (const auto& clip : audioClips)
        if (clip && clip->Name() == audioClipName) return clip;
    return nullptr;
}

}  // namespace Modules::UiKit
