#pragma once
// The platform's system-language enumeration in the type registry (names and fixed numbers), so
// authored localization tables can name languages. Include it wherever the registry sees the type.
#include "engine/core/meta/TypeRegistry.h"
#include "engine/platform/device/SystemLanguage.h"

template <>
struct engine::TypeRegistration<engine::platform::SystemLanguage> {
    static void Register(engine::TypeBuilder<engine::platform::SystemLanguage>& r) {
        using engine::platform::SystemLanguage;
        r.Name("SystemLanguage");
        for (int i = 0; i <= static_cast<int>(SystemLanguage::Hindi); ++i) {
            const auto language = static_cast<SystemLanguage>(i);
            r.Value(engine::platform::ToString(language), language);
        }
    }
};
