#pragma once
// A sound a screen plays by key: the key and, for a key the sound manager does not know yet, the clip
// it is registered with. An empty key plays nothing.
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/SoundContracts.h"

namespace Modules::UiKit {

struct SoundSettings {
    std::string soundKey;
    General::Abstraction::ISoundManager::Clip soundClip;

    bool IsSet() const { return !soundKey.empty(); }
    // Plays through the manager; no manager or no key: nothing. A failing play is logged, never thrown.
    void PlayThrough(General::Abstraction::ISoundManager* manager) const;
};

ENGINE_DECLARE_TYPE(SoundSettings);

}  // namespace Modules::UiKit
