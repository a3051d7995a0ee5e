// The preferences value decoders: whatever a damaged or foreign store holds under a key, read back
// as every type the game asks for. The first byte picks how the value is stored.
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/prefs/Preferences.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "fuzz/FuzzSupport.h"
#include "services/Prefs/CustomPlayerPrefsService.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::platform::Preferences;
    using Modules::General::HelperClasses::CustomPlayerPrefs;
    // An empty input has no selector byte to read, and size - 1 below would wrap around to a huge
    // length.
    if (size == 0) return 0;
    engine::CaptureLog quiet;
    Preferences::UseMemory();
    const std::string key = "k";
    const std::string rest = fuzz::Text(data + 1, size - 1);
    // The remainder picks the stored type: 0 an integer, 1 a float, 2 a string. A first byte of 97
    // gives 1, so the bytes after it are stored as a float.
    switch (data[0] % 3) {
        case 0: {
            int32_t i = 0;
            // Copies at most four bytes; with a shorter rest the remaining bytes of i keep their
            // zeros, and an empty rest stores 0.
            std::memcpy(&i, rest.data(), std::min(rest.size(), sizeof i));
            Preferences::SetInt(key, i);
            break;
        }
        case 1: {
            float f = 0.f;
            // The raw bits are taken as they come, so NaN and the infinities can be stored too.
            std::memcpy(&f, rest.data(), std::min(rest.size(), sizeof f));
            Preferences::SetFloat(key, f);
            break;
        }
        default:
            // The text was built from a pointer and a length, so it may hold zero bytes or be
            // empty.
            Preferences::SetString(key, rest);
    }
    (void)CustomPlayerPrefs::GetBool(key);
    (void)CustomPlayerPrefs::GetInt(key);
    (void)CustomPlayerPrefs::GetFloat(key);
    (void)CustomPlayerPrefs::GetString(key);
    (void)CustomPlayerPrefs::GetDouble(key);
    (void)CustomPlayerPrefs::GetDateTime(key);
    (void)CustomPlayerPrefs::GetObjectValue<std::vector<int>>(key);
    (void)CustomPlayerPrefs::GetObjectValue<std::map<std::string, std::string>>(key);
    Vexo::Services::CustomPlayerPrefsService service;
    (void)service.GetLong(key, 0);
    (void)service.GetString(key, nullptr);
    return 0;
}
