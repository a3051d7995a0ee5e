/*
 * Keeps the process-wide device in a function-local static, made as a DesktopDevice on first use,
 * with reads and swaps under one mutex.
 */
#include <mutex>

#include "engine/platform/device/DesktopDevice.h"
#include "engine/platform/device/IDevice.h"

namespace engine::platform {
namespace {

std::mutex& DeviceMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<IDevice>& Slot() {
    static std::shared_ptr<IDevice> device = std::make_shared<DesktopDevice>();
    return device;
}

}  // namespace

IDevice& Device::Current() {
    // The temporary owner ends here, so the reference lasts only while the slot or another
    // shared_ptr holds the device.
    return *CurrentShared();
}

std::shared_ptr<IDevice> Device::CurrentShared() {
    std::lock_guard lock(DeviceMutex());
    return Slot();
}

void Device::Set(std::shared_ptr<IDevice> device) {
    std::lock_guard lock(DeviceMutex());
    Slot() = device ? std::move(device) : std::make_shared<DesktopDevice>();
}

}  // namespace engine::platform
