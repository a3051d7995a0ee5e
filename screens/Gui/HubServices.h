#pragma once
// The game services the screens' widgets reach through the hub, looked up without throwing: a
// missing sound or vibration service is optional, so the caller skips that part.
#include <memory>

#include "services/Hub/ServicesHub.h"

namespace Vexo::Gui::HubServices {

template <class T>
std::shared_ptr<T> Find() {
    return Modules::Trellon::Ioc::GetService<T>(Vexo::Services::ServicesHub::Instance().Container());
}

inline std::shared_ptr<Vexo::Services::IVibrationService> Vibration() {
    return Find<Vexo::Services::IVibrationService>();
}
inline std::shared_ptr<Vexo::Services::ISoundsService> Sounds() {
    return Find<Vexo::Services::ISoundsService>();
}
inline std::shared_ptr<Vexo::Services::ICurrencyService> Currency() {
    return Find<Vexo::Services::ICurrencyService>();
}

}  // namespace Vexo::Gui::HubServices
