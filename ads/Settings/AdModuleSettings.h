/*
 * Holds tunable values for ads, with defaults that apply until something overwrites them.
 * AdModuleSettings carries what the module kinds share, and each subclass only states its module.
 * VideoSettings stands apart from that hierarchy and has no module of its own.
 */
#pragma once
// Settings records kept for ad modules. Nothing in the game reads them; a network may.
#include <vector>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/AdEnums.h"

namespace Modules::Advertising {

using General::Abstraction::AdActionResultType;
using General::Abstraction::AdModule;

class AdModuleSettings {
public:
    struct AdCloseStatusHotKey {
        int hotkey = 27;  // Escape
        AdActionResultType closeResultType = AdActionResultType::Success;
    };

    virtual ~AdModuleSettings() = default;
    int FirstLoadDelay() const { return firstLoadDelay; }
    int ReloadDelay() const { return reloadDelay; }
    const std::vector<AdCloseStatusHotKey>& HotKeys() const { return hotKeys; }
    // Pure virtual, so the base cannot be created alone and each concrete record must name its
    // module.
    virtual AdModule ModuleType() const = 0;

    // The fields are public because the type registration names them directly; the getters give
    // read-only access to the same values.
    int firstLoadDelay = 1;
    int reloadDelay = 2;
    // The list starts with one entry, not empty: key 27 closing with Success.
    std::vector<AdCloseStatusHotKey> hotKeys{AdCloseStatusHotKey{}};
};

class InterstitialSettings : public AdModuleSettings {
public:
    AdModule ModuleType() const override { return AdModule::Interstitial; }
};

class RewardedVideoSettings : public AdModuleSettings {
public:
    AdModule ModuleType() const override { return AdModule::RewardedVideo; }
};

class VideoSettings {
public:
    float FullScreenAdDuration() const { return fullScreenAdDuration; }
    float InterstitialCloseButtonDelay() const { return interstitialCloseButtonDelay; }
    bool ShouldUseUnscaledDeltaTime() const { return shouldUseUnscaledDeltaTime; }

    float fullScreenAdDuration = 15.f;
    float interstitialCloseButtonDelay = 5.f;
    bool shouldUseUnscaledDeltaTime = false;
};

// An editor marker on settings fields naming the ad module they belong to.
struct ModuleAttribute {
    explicit ModuleAttribute(AdModule adModule) : AdModuleType(adModule) {}
    AdModule AdModuleType;
};

ENGINE_DECLARE_TYPE(AdModuleSettings::AdCloseStatusHotKey);
ENGINE_DECLARE_TYPE(AdModuleSettings);
ENGINE_DECLARE_TYPE(InterstitialSettings);
ENGINE_DECLARE_TYPE(RewardedVideoSettings);
ENGINE_DECLARE_TYPE(VideoSettings);

}  // namespace Modules::Advertising
