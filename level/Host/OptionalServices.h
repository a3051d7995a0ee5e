#pragma once
// Game services the level plays through when they are there: a missing sound, haptics or currency
// service makes the call a no-op instead of an error.
#include <memory>

#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Game {

inline Vexo::Services::ISoundsService::AudioHandle PlaySound(const std::string& key,
                                                             std::function<void()> onFinish = {}) {
    auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>();
    return sounds ? sounds->Play(key, std::move(onFinish)) : nullptr;
}

inline void PlayHaptic(Vexo::Services::HapticType type) {
    if (auto vibration = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IVibrationService>())
        vibration->PlayVibration(type);
}

}  // namespace Sprocklet::Game
