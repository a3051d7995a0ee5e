/*
 * Starts whichever UI services are absent, then shows the one item named by the component's
 * fields. On the first frame the services go through the queue, and the item is chosen next: the
 * loader is instantiated directly, the main menu gets its own settings, and other ids go to the UI
 * root. Callbacks from the shown item add to public counters that a scripted run can read.
 */
#include "showcase/ui/UiShowcase.h"

#include "audio/Sound/SoundManager.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/General/Services.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "showcase/ui/ShowcaseAdvertisingManager.h"
#include "showcase/ui/ShowcaseSplash.h"
#include "ui/UiKit/Ads/UiAdsController.h"
#include "ui/UiKit/MainMenu/MainMenuSettings.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Popups/NoInternetPopupBase.h"
#include "ui/UiKit/Popups/PopupMessageSettings.h"
#include "ui/UiKit/Screens/LoaderScreen.h"
#include "ui/UiKit/Scroll/HorizontalScroll.h"

namespace Modules::UiKit::Dev {

// Clones copy the fields listed here. The counters and the queue are left out, so a clone starts
// with zero counts and no queue of its own.
ENGINE_REGISTER_TYPE(UiShowcase) {
    r.Name("Modules.UiKit.Dev.UiShowcase").Base<engine::scene::Component>();
    r.Field("uiRootBlueprint", &UiShowcase::uiRootBlueprint)
        .Field("soundManagerBlueprint", &UiShowcase::soundManagerBlueprint)
        .Field("loaderBlueprint", &UiShowcase::loaderBlueprint)
        .Field("item", &UiShowcase::item)
        .Field("showReason", &UiShowcase::showReason)
        .Field("message", &UiShowcase::message)
        .Field("money", &UiShowcase::money)
        .Field("rewardedButton", &UiShowcase::rewardedButton)
        .Field("rewardedPlacement", &UiShowcase::rewardedPlacement)
        .Field("progressMapData", &UiShowcase::progressMapData)
        .Field("keys", &UiShowcase::keys)
        .Field("scrollPages", &UiShowcase::scrollPages);
}

// The order matters: ShowItem looks for the UI root that StartServices brings up.
void UiShowcase::OnFirstFrame() {
    StartServices();
    ShowItem();
}

void UiShowcase::StartServices() {
    using General::InitializationQueue::InitializationQueue;
    // Registered directly and ahead of the queue, so the ad manager is already there when the
    // queued services start.
    if (!General::Services::AdvertisingManager())
        General::Services::CreateService<General::Abstraction::IAdvertisingManager, ShowcaseAdvertisingManager>(
            std::make_shared<ShowcaseAdvertisingManager>())
            .AsSingleton();
    queue = std::make_shared<InitializationQueue>();
    // Each service is added only if none is running, which lets this piece share a scene with
    // others that start the same services.
    if (!General::Services::StatisticsManager()) queue->AddService<General::StatisticsManager>();
    if (!General::Services::GetService<IUiAdsController>()) queue->AddService<UiAdsController>();
    if (soundManagerBlueprint && !General::Services::SoundManager())
        queue->AddService<Sound::SoundManager>(soundManagerBlueprint);
    if (uiRootBlueprint && !UiManager::Instance()) queue->AddService<UiManager>(uiRootBlueprint);
    // Set before Apply, because a service can fail while Apply is still running.
    queue->SetOnError([](const engine::ObjectPtr& service, General::ServicesInitialization::InitializationStatus) {
        engine::Log::Error("Showcase: a service failed to start: " + service.Type().FullName());
    });
    queue->Apply();
}

void UiShowcase::ShowItem() {
    if (auto* button = rewardedButton.Get()) {
        engine::Ref<UiShowcase> self(this);
        // Subscribed before Initialize so that a state reported during setup is counted as well.
        button->OnRewardedVideoButtonShow.Add(
            GetOwner(),
            engine::Delegate<void(RewardedVideoButton::ShowingAdsState, SingleRewardedVideoButton::AdActionResultType,
                                  float)>(
                [self](RewardedVideoButton::ShowingAdsState, SingleRewardedVideoButton::AdActionResultType, float) {
                    if (self) ++self->rewards;
                }));
        button->Initialize(rewardedPlacement);
    }
    // The loader is handled before the root is looked up, so it can be shown with no UI root
    // running.
    if (item == LoaderItem) {
        if (!loaderBlueprint) {
            engine::Log::Error("Showcase: no loader template to show.");
            return;
        }
        auto* loader = engine::scene::Instantiate(loaderBlueprint.get()).GetComponent<LoaderScreen>();
        if (!loader) {
            engine::Log::Error("Showcase: the loader template has no loader screen.");
            return;
        }
        // The splash source must be in place before Show, or the loader would come up without the
        // drawn picture.
        loader->SetSplashHelper(std::make_shared<ShowcaseSplash>());
        loader->Show();
        return;
    }
    auto* root = UiManager::Instance();
    if (!root) {
        engine::Log::Error("Showcase: no UI root is running; '" + item + "' is not shown.");
        return;
    }
    // The balance is set before the item appears, so the widget does not start from an old amount.
    if (auto* widget = root->MoneyWidget()) widget->Initialize(money);
    engine::Ref<UiShowcase> self(this);
    std::shared_ptr<FlowKit::IScreenSettings> settings;
    if (item == UiPopupType::Message) {
        auto messageSettings = std::make_shared<PopupMessageSettings>();
        // An empty key is not passed on, which leaves the settings' own default message in place.
        if (!message.empty()) messageSettings->SetMessage(message);
        messageSettings->SetHideCallback([self] {
            if (self) ++self->continues;
        });
        settings = messageSettings;
    }
    // The menu needs callbacks and scroll pages that the general path does not supply, so it
    // leaves here with its own Show call.
    if (item == UiScreenType::Main) {
        ShowMainMenu();
        return;
    }
    root->Show(item, showReason, settings, nullptr);
    // The popup can be found only once Show has made it active. The cast picks out no-internet
    // popups by type, so other popups and screens are left alone.
    if (auto* popups = root->PopupManager())
        if (auto* noInternet = dynamic_cast<NoInternetPopupBase*>(popups->ActiveItem()))
            noInternet->Initialize([self] {
                if (self) ++self->retries;
            });
    engine::Log::Info("Showcase: showing '" + item + "'.");
}

// Expects a running UI root, which ShowItem has checked. Money and keys are read through the
// callbacks at the time of the query, so changing the fields later changes the answers.
void UiShowcase::ShowMainMenu() {
    engine::Ref<UiShowcase> self(this);
    auto settings = std::make_shared<MainMenuSettings>();
    settings->SetOnPlayClicked([self] {
        if (!self) return;
        ++self->plays;
        engine::Log::Info("Showcase: play clicked (" + std::to_string(self->plays) + ").");
    });
    settings->SetGetCurrencyAmount([self] { return self ? self->money : 0; });
    settings->SetKeysCount([self] { return self ? self->keys : 0; });
    settings->SetProgressMapDelegate(progressMapData);
    UiManager::Instance()->Show(item, showReason, settings, nullptr);
    auto* screens = UiManager::Instance()->ScreenManager();
    auto* screen = screens ? screens->ActiveItem() : nullptr;
    auto* scroll = screen ? screen->GetComponentInChildren<HorizontalScroll>() : nullptr;
    // Zero pages leaves the template's scroll untouched. The scroll is searched for after Show
    // because it belongs to the active screen.
    if (scroll && scrollPages > 0) {
        scroll->Initialize(scrollPages);
        // Initialize must come first, since the loop indexes one child per page. With scrollPages
        // = 3 the labels read Page 1 to Page 3, and a page without a label is skipped.
        for (int i = 0; i < scrollPages; ++i)
            if (auto* label = scroll->Childs()[static_cast<size_t>(i)]->GetComponentInChildren<engine::ui::RichLabel>())
                label->SetText("Page " + std::to_string(i + 1));
    }
    engine::Log::Info("Showcase: showing '" + item + "'.");
}

}  // namespace Modules::UiKit::Dev
