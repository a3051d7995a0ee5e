#pragma once
// A developer scene component for the chest room, the single chest and the three-item shop: it stands up
// the UI root and what the screens read (statistics, the UI ad controller, a stand-in ad manager that
// pays every video, the shipped content database and rewards pool), then shows one screen with
// fixture settings whose balances it keeps itself. What the screen pays and how it hides is logged, so
// a scripted headless run can check it.
#include <memory>
#include <string>

#include "engine/content/SerializedComponent.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "showcase/meta/ShowcaseServices.h"
#include "ui/FlowKit/IScreenSettings.h"

namespace Sprocklet::Meta::Dev {

class ChestScreensShowcase : public engine::content::SerializedComponent<ChestScreensShowcase> {
public:
    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    // "ChestRoom", "SingleChest" or "ThreeItemShop".
    std::string item = "ChestRoom";
    int money = 300;
    int keys = 3;
    int bestPrizeOpenIndex = 0;
    // The single chest shows its prize in the popup "Unlock" (else in its panel).
    bool useUnlockPopup = true;

    // What the shown screen reported.
    int coinsPaid = 0;
    int claims = 0;
    int hides = 0;
    std::string hideResult;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    void StartServices();
    std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> MakeSettings();
    void Paid(const std::string& what, int coins);

    std::shared_ptr<ShowcaseQueue> queue;
    Modules::Trellon::Ioc::SubscriptionToken hideToken;
};

ENGINE_DECLARE_TYPE(ChestScreensShowcase);

}  // namespace Sprocklet::Meta::Dev
