/*
 * Passes on device facts and supplies a hashed device id, looked up in the cached slot, then in
 * storage, and made only when both are empty.
 */
#include "foundation/Runtime/DeviceInfo.h"

#include "engine/core/base/FrameHooks.h"
#include "engine/core/text/Unicode.h"
#include "engine/platform/device/IDevice.h"
#include "foundation/Runtime/HashUtilities.h"
#include "foundation/Storage/StorageUtility.h"

namespace Modules::General::HelperClasses {

namespace {
struct DeviceIdSlot {
    std::string deviceId;
};
std::string& CachedId() {
    return engine::Systems::Get<DeviceIdSlot>().deviceId;
}
using Storage = Utilities::StorageUtility::StorageUtility;
}  // namespace

std::string DeviceInfo::UUID() {
    return engine::platform::Device::Current().DeviceUniqueIdentifier();
}

std::string DeviceInfo::OperationSystemVersion() {
    return engine::platform::Device::Current().OperatingSystem();
}

void DeviceInfo::RequestDeviceId(const std::function<void(const std::string&)>& callback) {
    // This is a reference into the slot, so the assignments below also fill the cache that
    // RequestDeviceIdAsync reads.
    std::string& deviceId = CachedId();
    if (deviceId.empty()) deviceId = Storage::Instance().Load(DeviceIdKey);
    if (deviceId.empty()) {
        // Lower-casing first gives identifiers that differ only in letter case the same id. A
        // change to the input or salt affects only installations with no stored id.
        deviceId = Utilities::HashUtilities::Sha1Hash(engine::ToLowerInvariant(UUID()), DeviceIdHashSalt);
        Storage::Instance().Save(DeviceIdKey, deviceId);
    }
    if (callback) callback(deviceId);
}

engine::platform::Task<std::string> DeviceInfo::RequestDeviceIdAsync(int /*delay*/) {
    // The id is read or made synchronously here, so the task is complete at once.
    if (CachedId().empty()) RequestDeviceId({});
    return engine::platform::Task<>::FromResult(CachedId());
}

}  // namespace Modules::General::HelperClasses
