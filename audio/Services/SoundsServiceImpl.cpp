/*
 * Looks the sound manager up anew on each call and forwards to it, keeping no manager pointer
 * between calls, so a manager destroyed during the run is noticed at the next call. Without one,
 * the switches read as off, Play returns a null handle and the other operations do nothing. Music
 * pausing has no state of its own here: it uses the manager's music switch, and resuming sets that
 * switch from the statistics service.
 */
#include "audio/Services/SoundsServiceImpl.h"

#include "audio/Sound/SoundManager.h"
#include "foundation/General/Services.h"

namespace Vexo::Services {

using Modules::Sound::SoundManager;

namespace {
// The singleton, made empty on first use; null once it was destroyed.
SoundManager* Manager() {
    return SoundManager::Instance();
}
}  // namespace

SoundsServiceImpl::SoundsServiceImpl(std::shared_ptr<IPrefsService> prefs,
                                     std::shared_ptr<Sprocklet::Services::Events::IGameEventService>)
    : prefsService(std::move(prefs)) {}

bool SoundsServiceImpl::IsMusicEnabled() const {
    SoundManager* manager = Manager();
    return manager && manager->IsMusicEnabled();
}

void SoundsServiceImpl::SetIsMusicEnabled(bool value) {
    if (SoundManager* manager = Manager()) manager->SetIsMusicEnabled(value);
}

bool SoundsServiceImpl::IsSoundEnabled() const {
    SoundManager* manager = Manager();
    return manager && manager->IsSoundEnabled();
}

void SoundsServiceImpl::SetIsSoundEnabled(bool value) {
    if (SoundManager* manager = Manager()) manager->SetIsSoundEnabled(value);
}

ISoundsService::AudioHandle SoundsServiceImpl::Play(const std::string& key, std::function<void()> finishPlayCallback) {
    SoundManager* manager = Manager();
    if (!manager) return nullptr;
    // Adapts two callback shapes: the manager passes the handle, while callers take no argument.
    // The test is needed because the callback defaults to empty, and calling an empty
    // std::function throws std::bad_function_call.
    return manager->Play(key, [callback = std::move(finishPlayCallback)](const AudioHandle&) {
        if (callback) callback();
    });
}

void SoundsServiceImpl::Pause(const AudioHandle& audioSourceWrapper) {
    if (SoundManager* manager = Manager()) manager->Pause(audioSourceWrapper);
}

void SoundsServiceImpl::Unpause(const AudioHandle& audioSourceWrapper) {
    if (SoundManager* manager = Manager()) manager->Unpause(audioSourceWrapper);
}

void SoundsServiceImpl::Stop(const AudioHandle& audioSourceWrapper) {
    if (SoundManager* manager = Manager()) manager->Stop(audioSourceWrapper);
}

void SoundsServiceImpl::PauseMusic() {
    if (SoundManager* manager = Manager()) manager->SetIsMusicEnabled(false);
}

void SoundsServiceImpl::UnpauseMusic() {
    SoundManager* manager = Manager();
    if (!manager) return;
    auto statistics = manager->StatisticsService();
    // With the player's music switch off, this call keeps music off; without a statistics service
    // it turns music on.
    manager->SetIsMusicEnabled(statistics ? statistics->IsMusicEnabled() : true);
}

void SoundsServiceImpl::MuteAll(const std::string& reason) {
    if (SoundManager* manager = Manager()) manager->MuteAll(reason);
}

void SoundsServiceImpl::UnmuteAll(const std::string& reason) {
    if (SoundManager* manager = Manager()) manager->UnmuteAll(reason);
}

ENGINE_REGISTER_TYPE(SoundsServiceImpl) {
    r.Name("Vexo.Services.SoundsServiceImpl").Interface<ISoundsService>();
    r.Constructor<std::shared_ptr<IPrefsService>, std::shared_ptr<Sprocklet::Services::Events::IGameEventService>>();
}

}  // namespace Vexo::Services
