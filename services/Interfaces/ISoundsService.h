#pragma once
// The game's sound facade: plays sounds by key through the sound manager when one exists. The
// audio subsystem implements it; a missing manager or handle makes every call a no-op.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::General::Abstraction {
class IAudioSourceWrapper;
}

namespace Vexo::Services {

class ISoundsService {
public:
    using AudioHandle = std::shared_ptr<Modules::General::Abstraction::IAudioSourceWrapper>;

    virtual ~ISoundsService() = default;

    virtual bool IsMusicEnabled() const = 0;
    virtual void SetIsMusicEnabled(bool value) = 0;
    virtual bool IsSoundEnabled() const = 0;
    virtual void SetIsSoundEnabled(bool value) = 0;
    // The playing sound's handle, or null without a sound manager.
    virtual AudioHandle Play(const std::string& key, std::function<void()> finishPlayCallback = {}) = 0;
    virtual void Pause(const AudioHandle& audioSourceWrapper) = 0;
    virtual void Unpause(const AudioHandle& audioSourceWrapper) = 0;
    virtual void Stop(const AudioHandle& audioSourceWrapper) = 0;
    virtual void PauseMusic() = 0;
    virtual void UnpauseMusic() = 0;
    virtual void MuteAll(const std::string& reason) = 0;
    virtual void UnmuteAll(const std::string& reason) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(ISoundsService) {
    r.Name("Vexo.Services.ISoundsService").AsInterface();
}

}  // namespace Vexo::Services
