#pragma once
// A data asset listing UI sound clips, found by clip name.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit {

class UiSoundStorage {
public:
    // Nothing sets it in this game; it stays null unless a caller does.
    static std::shared_ptr<UiSoundStorage>& Instance();

    // The first clip of that name (ordinal), or null.
    std::shared_ptr<engine::audio::AudioClip> GetSound(const std::string& audioClipName) const;

    std::vector<std::shared_ptr<engine::audio::AudioClip>> audioClips;
};

ENGINE_DECLARE_TYPE(UiSoundStorage);

}  // namespace Modules::UiKit
