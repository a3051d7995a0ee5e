#pragma once
// A developer scene component for the power meter: it stands up what the reward showcases share plus
// the shipped content database and rewards pool, then shows the kit's "PowerMeter" screen with fixture
// settings whose coin balance it keeps itself. Each finished hit, each payment and the hiding are
// logged, so a scripted headless run can check them.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "showcase/meta/ShowcaseServices.h"

namespace Modules::UiKit::PowerMeter {
class PowerMeterSettings;
}

namespace Sprocklet::Meta::Dev {

class PowerMeterShowcase : public engine::content::SerializedComponent<PowerMeterShowcase> {
public:
    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    int money = 300;
    // The coins of meter slot 0.
    int coinReward = 50;

    int claims = 0;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Modules::UiKit::PowerMeter::PowerMeterSettings> MakeSettings();

    std::shared_ptr<ShowcaseQueue> queue;
    Modules::Trellon::Ioc::SubscriptionToken hideToken;
    Modules::Trellon::Ioc::SubscriptionToken finishToken;
};

ENGINE_DECLARE_TYPE(PowerMeterShowcase);

}  // namespace Sprocklet::Meta::Dev
