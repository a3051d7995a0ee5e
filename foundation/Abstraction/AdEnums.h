#pragma once
// The ad, privacy and tracking enumerations shared by the game, its screens and the ad framework.
#include <cstdint>

#include "engine/core/meta/TypeRegistry.h"

namespace Modules::General::Abstraction {

enum class AdModule : int32_t { None = 0, RewardedVideo = 1, Interstitial = 2, Banner = 4 };
constexpr AdModule operator|(AdModule a, AdModule b) {
    return static_cast<AdModule>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr AdModule operator&(AdModule a, AdModule b) {
    return static_cast<AdModule>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(AdModule value, AdModule flag) {
    return (value & flag) == flag;
}

// The answer to every ad request.
enum class AdActionResultType { Error = 0, Success = 1, Skip = 2, NoInternet = 3, NotAvailable = 4 };
// The value's name; `unknown` for a value outside the enumeration (callers log different texts for it).
const char* ToString(AdActionResultType result, const char* unknown);
// How a rewarded placement behaves at the current level.
enum class RewardedVideoShowingAdsState { None = 0, Rewarded = 1, FreeReward = 2 };
enum class UserAuthorizationStatus { NotDetermined = 0, Restricted = 1, Denied = 2, Authorized = 3 };

ENGINE_REGISTER_TYPE_INLINE(AdModule) {
    r.Name("Modules.General.Abstraction.AdModule")
        .Flags()
        .Value("None", AdModule::None)
        .Value("RewardedVideo", AdModule::RewardedVideo)
        .Value("Interstitial", AdModule::Interstitial)
        .Value("Banner", AdModule::Banner);
}
ENGINE_REGISTER_TYPE_INLINE(AdActionResultType) {
    r.Name("Modules.General.Abstraction.AdActionResultType")
        .Value("Error", AdActionResultType::Error)
        .Value("Success", AdActionResultType::Success)
        .Value("Skip", AdActionResultType::Skip)
        .Value("NoInternet", AdActionResultType::NoInternet)
        .Value("NotAvailable", AdActionResultType::NotAvailable);
}
ENGINE_REGISTER_TYPE_INLINE(RewardedVideoShowingAdsState) {
    r.Name("Modules.General.Abstraction.RewardedVideoShowingAdsState")
        .Value("None", RewardedVideoShowingAdsState::None)
        .Value("Rewarded", RewardedVideoShowingAdsState::Rewarded)
        .Value("FreeReward", RewardedVideoShowingAdsState::FreeReward);
}
ENGINE_REGISTER_TYPE_INLINE(UserAuthorizationStatus) {
    r.Name("Modules.General.Abstraction.UserAuthorizationStatus")
        .Value("NotDetermined", UserAuthorizationStatus::NotDetermined)
        .Value("Restricted", UserAuthorizationStatus::Restricted)
        .Value("Denied", UserAuthorizationStatus::Denied)
        .Value("Authorized", UserAuthorizationStatus::Authorized);
}

}  // namespace Modules::General::Abstraction
