/*
 * Gives showcases a common start in two calls. The first fills one queue with the services that
 * are not running yet, applies it and returns it to the caller. The second fetches the UI root and
 * makes it ready for the reward screens. The order matters: the root is found through
 * `UiManager::Instance()`, so it has to be running before the second call.
 */
#include "showcase/meta/ShowcaseServices.h"

#include "audio/Sound/SoundManager.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "meta/Common/RewardScreenTemplates.h"
#include "showcase/ui/ShowcaseAdvertisingManager.h"
#include "ui/UiKit/Ads/UiAdsController.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Money/MoneyWidget.h"

namespace Sprocklet::Meta::Dev {

using Modules::General::Services;

std::shared_ptr<ShowcaseQueue> StartShowcaseServices(std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint,
                                                     std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint,
                                                     const std::function<void(ShowcaseQueue&)>& more) {
    using Modules::UiKit::Dev::ShowcaseAdvertisingManager;
    // Registered ahead of the queue, so services started by Apply can already find an ad manager.
    if (!Services::AdvertisingManager())
        Services::CreateService<Modules::General::Abstraction::IAdvertisingManager, ShowcaseAdvertisingManager>(
            std::make_shared<ShowcaseAdvertisingManager>())
            .AsSingleton();
    auto queue = std::make_shared<ShowcaseQueue>();
    if (!Services::StatisticsManager()) queue->AddService<Modules::General::StatisticsManager>();
    if (!Services::GetService<Modules::UiKit::IUiAdsController>()) queue->AddService<Modules::UiKit::UiAdsController>();
    if (soundManagerBlueprint && !Services::SoundManager())
        queue->AddService<Modules::Sound::SoundManager>(soundManagerBlueprint);
    if (uiRootBlueprint && !Modules::UiKit::UiManager::Instance())
        queue->AddService<Modules::UiKit::UiManager>(uiRootBlueprint);
    // The caller's services are queued after the shared ones and before Apply, so they belong to
    // the same start. The test is needed because `more` is empty by default, and calling an empty
    // function throws.
    if (more) more(*queue);
    // Has to be in place before Apply, or a failure during the start would go unreported.
    queue->SetOnError(
        [](const engine::ObjectPtr& service, Modules::General::ServicesInitialization::InitializationStatus) {
            engine::Log::Error("Showcase: a service failed to start: " + service.Type().FullName());
        });
    queue->Apply();
    return queue;
}

Modules::UiKit::UiManager* ShowcaseRoot(const std::string& item, int money) {
    auto* root = Modules::UiKit::UiManager::Instance();
    if (!root) {
        engine::Log::Error("Showcase: no UI root is running; '" + item + "' is not shown.");
        return nullptr;
    }
    Modules::UiKit::AddRewardScreenTemplates(*root);
    // A root without a money widget is accepted, and the counter is then skipped.
    if (auto* widget = root->MoneyWidget()) widget->Initialize(money);
    return root;
}

}  // namespace Sprocklet::Meta::Dev
