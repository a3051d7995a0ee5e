#pragma once
// IUiAdsController over the ad manager: each moment asks for its module at its placement and passes
// the caller's callback through. Made by the start-up queue (order 5) with no ad manager; it takes the
// registered one on first use. Without any, the caller still gets an answer: NotAvailable.
#include <memory>
#include <string>

#include "foundation/Abstraction/Contracts.h"
#include "ui/UiKit/Ads/IUiAdsController.h"

namespace Modules::UiKit {

class UiAdsController : public IUiAdsController {
public:
    UiAdsController() = default;
    explicit UiAdsController(std::shared_ptr<General::Abstraction::IAdvertisingManager> manager)
        : advertisingManager(std::move(manager)) {}

    // The given manager, else the registered one (kept once found); null without one.
    std::shared_ptr<General::Abstraction::IAdvertisingManager> AdvertisingManager();

    void TryShowGalleryScreenShowInterstitial(Callback callback) override;
    void TryShowGalleryScreenHideInterstitial(Callback callback) override;
    void TryShowSettingsScreenShowInterstitial(Callback callback) override;
    void TryShowSettingsScreenHideInterstitial(Callback callback) override;
    void TryShowBeforeResultInterstitial(Callback callback) override;
    void TryShowAfterResultInterstitial(Callback callback) override;
    void TryShowInGameRestartInterstitial(Callback callback) override;
    void TryShowNineChestInterstitial(Callback callback) override;
    void TryShowResultRewardVideo(Callback callback) override;

private:
    void Request(General::Abstraction::AdModule module, const std::string& placement, Callback callback);

    std::shared_ptr<General::Abstraction::IAdvertisingManager> advertisingManager;
};

// Answers every moment with NotAvailable at once.
class FakeUiAdsController : public IUiAdsController {
public:
    void TryShowGalleryScreenShowInterstitial(Callback callback) override { Answer(callback); }
    void TryShowGalleryScreenHideInterstitial(Callback callback) override { Answer(callback); }
    void TryShowSettingsScreenShowInterstitial(Callback callback) override { Answer(callback); }
    void TryShowSettingsScreenHideInterstitial(Callback callback) override { Answer(callback); }
    void TryShowBeforeResultInterstitial(Callback callback) override { Answer(callback); }
    void TryShowAfterResultInterstitial(Callback callback) override { Answer(callback); }
    void TryShowInGameRestartInterstitial(Callback callback) override { Answer(callback); }
    void TryShowNineChestInterstitial(Callback callback) override { Answer(callback); }
    void TryShowResultRewardVideo(Callback callback) override { Answer(callback); }
    void CustomUpdate(float /*deltaTime*/) {}

private:
    static void Answer(const Callback& callback) {
        if (callback) callback(General::Abstraction::AdActionResultType::NotAvailable);
    }
};

ENGINE_DECLARE_TYPE(UiAdsController);
ENGINE_DECLARE_TYPE(FakeUiAdsController);

}  // namespace Modules::UiKit
