#pragma once
// The fixed ad requests the kit's screens make at fixed moments, named by moment rather than by
// placement. Every operation answers through its callback (which may be empty).
#include <functional>

#include "engine/core/meta/TypeRegistry.h"
#include "foundation/Abstraction/AdEnums.h"

namespace Modules::UiKit {

class IUiAdsController {
public:
    using Callback = std::function<void(General::Abstraction::AdActionResultType)>;

    virtual ~IUiAdsController() = default;
    virtual void TryShowGalleryScreenShowInterstitial(Callback callback) = 0;
    virtual void TryShowGalleryScreenHideInterstitial(Callback callback) = 0;
    virtual void TryShowSettingsScreenShowInterstitial(Callback callback) = 0;
    virtual void TryShowSettingsScreenHideInterstitial(Callback callback) = 0;
    virtual void TryShowBeforeResultInterstitial(Callback callback) = 0;
    virtual void TryShowAfterResultInterstitial(Callback callback) = 0;
    virtual void TryShowInGameRestartInterstitial(Callback callback) = 0;
    virtual void TryShowNineChestInterstitial(Callback callback) = 0;
    virtual void TryShowResultRewardVideo(Callback callback) = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IUiAdsController) {
    r.Name("Modules.UiKit.IUiAdsController").AsInterface();
}

}  // namespace Modules::UiKit
