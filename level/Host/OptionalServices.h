#pragma once
// Game services the level plays through when they are there: a missing sound, haptics or currency
// service makes the call a no-op instead of an error.
#include <memory>

#include "foundation/Ioc/ServiceProviderExtension.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Game {

template <class T>
std::shared_ptr<T> OptionalHubService() {
    return Modules::Trellon::Ioc::GetService<T>(Vexo::Services::ServicesHub::Instance().Container());
}

inline std::shared_ptr<Vexo::Services::ISoundsService> OptionalSounds() {
    return OptionalHubService<Vexo::Services::ISoundsService>();
}

inline Vexo::Services::ISoundsService::AudioHandle PlaySound(const std::string& key,
                                                             std::function<void()> onFinish = {}) {
    auto sounds = OptionalSounds();
    return sounds ? sounds->Play(key, std::move(onFinish)) : nullptr;
}

inline void PlayHaptic(Vexo::Services::HapticType type) {
    if (auto vibration = OptionalHubService<Vexo::Services::IVibrationService>()) vibration->PlayVibration(type);
}

}  // namespace Sprocklet::Game
