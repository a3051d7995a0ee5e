#pragma once
// Device facts and a stable hashed device id, kept under "deviceIdKey" across runs.
#include <functional>
#include <string>

#include "engine/platform/tasks/Task.h"

namespace Modules::General::HelperClasses {

class DeviceInfo {
public:
    static constexpr const char* DeviceIdKey = "deviceIdKey";
    static constexpr const char* DeviceIdHashSalt = "m8kqv3nf5hjw2xyl6tpcrd9gsb4ae7uo";

    // The engine's per-installation identifier.
    static std::string UUID();
    static std::string OperationSystemVersion();
    // Hands the id to `callback` (which may be empty): the cached one, else the stored one, else a
    // new SHA-1 of the lower-cased device identifier with the salt, which is then stored.
    static void RequestDeviceId(const std::function<void(const std::string&)>& callback);
    // The id as a task; `delay` (milliseconds) would pace a wait, but the id is always there at once.
    static engine::platform::Task<std::string> RequestDeviceIdAsync(int delay = 100);
};

}  // namespace Modules::General::HelperClasses
