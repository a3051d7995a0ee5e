#pragma once
// The game's sound facade: forwards to the sound manager singleton, and does nothing (answering null)
// for the handle operations once the manager is gone.
#include <memory>

#include "engine/core/meta/TypeRegistry.h"

#include "services/Events/IGameEventService.h"
#include "services/Interfaces/ISoundsService.h"
#include "services/Prefs/IPrefsService.h"

namespace Vexo::Services {

class SoundsServiceImpl : public ISoundsService {
public:
    // The event service is not kept.
    SoundsServiceImpl(std::shared_ptr<IPrefsService> prefsService,
                      std::shared_ptr<Sprocklet::Services::Events::IGameEventService> gameEventService);

    bool IsMusicEnabled() const override;
    void SetIsMusicEnabled(bool value) override;
    bool IsSoundEnabled() const override;
    void SetIsSoundEnabled(bool value) override;
    AudioHandle Play(const std::string& key, std::function<void()> finishPlayCallback = {}) override;
    void Pause(const AudioHandle& audioSourceWrapper) override;
    void Unpause(const AudioHandle& audioSourceWrapper) override;
    void Stop(const AudioHandle& audioSourceWrapper) override;
    void PauseMusic() override;
    // Restores the music switch the player chose (kept by the statistics service).
    void UnpauseMusic() override;
    void MuteAll(const std::string& reason) override;
    void UnmuteAll(const std::string& reason) override;

private:
    std::shared_ptr<IPrefsService> prefsService;
};

ENGINE_DECLARE_TYPE(SoundsServiceImpl);

}  // namespace Vexo::Services
