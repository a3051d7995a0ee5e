/*
 * Turns each named screen moment into a request for one ad module at one placement. All the public
 * methods go through Request, which finds the manager, hands the callback over and answers by
 * itself when there is no manager.
 */
#include "ui/UiKit/Ads/UiAdsController.h"

#include "foundation/General/Services.h"

namespace Modules::UiKit {

using General::Abstraction::AdActionResultType;
using General::Abstraction::AdModule;

ENGINE_REGISTER_TYPE(UiAdsController) {
    r.Name("Modules.UiKit.UiAdsController").Interface<IUiAdsController>().Constructor<>().StartUp<IUiAdsController>(5);
}

// Registered without a start-up entry, unlike the real controller, so this registration does not
// queue it for creation.
ENGINE_REGISTER_TYPE(FakeUiAdsController) {
    r.Name("Modules.UiKit.FakeUiAdsController").Interface<IUiAdsController>().Constructor<>();
}

std::shared_ptr<General::Abstraction::IAdvertisingManager> UiAdsController::AdvertisingManager() {
    // A null result is not remembered: each later request asks the registry again, so a manager
    // registered after this controller was made is still found.
    if (!advertisingManager) advertisingManager = General::Services::AdvertisingManager();
    return advertisingManager;
}

void UiAdsController::Request(AdModule module, const std::string& placement, Callback callback) {
    if (auto manager = AdvertisingManager()) {
        manager->TryShowAdByModule(module, placement, std::move(callback));
        // Once the manager has the callback, answering is its job; going on would use a callback
        // that was already moved from.
        return;
    }
    // Callers go on whatever the answer, so they must get one.
    if (callback) callback(AdActionResultType::NotAvailable);
}

void UiAdsController::TryShowGalleryScreenShowInterstitial(Callback callback) {
    Request(AdModule::Interstitial, "GalleryOpen", std::move(callback));
}
void UiAdsController::TryShowGalleryScreenHideInterstitial(Callback callback) {
    Request(AdModule::Interstitial, "GalleryClose", std::move(callback));
}
void UiAdsController::TryShowSettingsScreenShowInterstitial(Callback callback) {
    Request(AdModule::Interstitial, "SettingsOpen", std::move(callback));
}
void UiAdsController::TryShowSettingsScreenHideInterstitial(Callback callback) {
    Request(AdModule::Interstitial, "SettingsClose", std::move(callback));
}
void UiAdsController::TryShowBeforeResultInterstitial(Callback callback) {
    Request(AdModule::Interstitial, "BeforeResult", std::move(callback));
}
void UiAdsController::TryShowAfterResultInterstitial(Callback callback) {
    Request(AdModule::Interstitial, "AfterResult", std::move(callback));
}
void UiAdsController::TryShowInGameRestartInterstitial(Callback callback) {
    Request(AdModule::Interstitial, "InGameRestart", std::move(callback));
}
void UiAdsController::TryShowNineChestInterstitial(Callback callback) {
    Request(AdModule::Interstitial, "9ChestInterstitial", std::move(callback));
}
void UiAdsController::TryShowResultRewardVideo(Callback callback) {
    // Shares its placement name with the interstitial shown after the result; only the module
    // tells the two requests apart.
    Request(AdModule::RewardedVideo, "AfterResult", std::move(callback));
}

}  // namespace Modules::UiKit
