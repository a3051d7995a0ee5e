/*
 * Starts the shared showcase services with the content database and rewards pool, then shows the
 * power meter with settings whose callbacks read and raise this component's money. Two event
 * subscriptions, made before the screen is shown, log the finished hits and the hiding, and
 * OnDestroy ends them. The claims counter ties the parts together: each payment raises it and the
 * hide log prints it. Callbacks that touch the component hold an engine::Ref and check it, because
 * the settings are shared with the screen and may outlive it.
 */
#include "showcase/meta/PowerMeter/PowerMeterShowcase.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/render/Sprite.h"
#include "foundation/General/Services.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/PowerMeter/PowerMeterMessages.h"
#include "meta/PowerMeter/PowerMeterSettings.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "ui/UiKit/Ids/UiScreenType.h"
#include "ui/UiKit/Managers/UiItemEvents.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace Sprocklet::Meta::Dev {

using Modules::General::Services;
using Modules::Trellon::Ioc::EventDispatcher;
using Modules::UiKit::PowerMeter::PowerMeterSettings;
using Modules::UiKit::Rewards::Reward;

// The claims counter is not registered, since it is a result of the run and not authored data.
ENGINE_REGISTER_TYPE(PowerMeterShowcase) {
    using C = PowerMeterShowcase;
    r.Name("Sprocklet.Meta.Dev.PowerMeterShowcase").Base<engine::scene::Component>().Constructor<>();
    r.Field("uiRootBlueprint", &C::uiRootBlueprint)
        .Field("soundManagerBlueprint", &C::soundManagerBlueprint)
        .Field("money", &C::money)
        .Field("coinReward", &C::coinReward);
}

// Both tokens are empty if the first frame found no UI root, so each is tested before it is given
// back.
void PowerMeterShowcase::OnDestroy() {
    if (hideToken) EventDispatcher::Unsubscribe(hideToken);
    if (finishToken) EventDispatcher::Unsubscribe(finishToken);
}

std::shared_ptr<PowerMeterSettings> PowerMeterShowcase::MakeSettings() {
    // Loaded once; the sprite is shared by the fixed reward and by those made later for the other
    // slots.
    auto coin = engine::content::ContentManager::Load<engine::render::Sprite>("Textures/Meta/Chests/icon_coin");
    engine::Ref<PowerMeterShowcase> self(this);
    auto s = std::make_shared<PowerMeterSettings>();
    s->currencyReward = Reward::CreateCurrencyReward(coinReward, coin);
    // Slot 0 draws from the plumbers and any other number from the pets, so no slot is left
    // without a list.
    s->getRewardPoolListsSlot = [](int poolSlot) {
        return std::vector<std::string>{poolSlot == 0 ? "DefaultPlumbers" : "DefaultPets"};
    };
    // The amount grows with the slot: 100 coins for slot 1, 200 for slot 2, 300 for slot 3. Slot 0
    // would come to 0 here; its coins are those of currencyReward above.
    s->getRewardForSlot = [coin](int meterSlot) { return Reward::CreateCurrencyReward(100 * meterSlot, coin); };
    s->getMoney = [self] { return self ? self->money : 0; };
    // A null reward is dropped before it counts. Any other raises claims, but only currency
    // changes the balance: 50 coins on 300 make 350, while an item leaves 300.
    s->onRewardGet = [self](const std::shared_ptr<Reward>& reward) {
        if (!self || !reward) return;
        ++self->claims;
        if (reward->Type == Modules::UiKit::Rewards::RewardType::Currency) {
            self->money += reward->Amount;
            engine::Log::Info("Showcase: paid " + std::to_string(reward->Amount) + " coins.");
        } else {
            engine::Log::Info("Showcase: paid '" + reward->Id + "'.");
        }
    };
    // Captures nothing, so it can log even after the component is gone.
    s->onScreenHide = [] { engine::Log::Info("Showcase: the power meter told its hiding."); };
    // The showcase keeps the pool as it found it.
    s->shouldReserveReward = false;
    return s;
}

void PowerMeterShowcase::OnFirstFrame() {
    using engine::content::ContentManager;
    // The screen name is fixed, unlike in the showcases that read it from an authored field.
    const std::string item = Modules::UiKit::UiScreenType::PowerMeter;
    // Each content service is added only if none is running and its asset loads; a failed load
    // leaves it out and the start goes on.
    queue = StartShowcaseServices(uiRootBlueprint, soundManagerBlueprint, [](ShowcaseQueue& more) {
        if (!Services::GetService<Modules::UiKit::IContentDatabase>())
            if (auto database = ContentManager::Load<CustomContentDatabase>("Data/Meta/Data_ContentDatabase"))
                more.AddService<CustomContentDatabase>(database);
        if (!Modules::UiKit::Rewards::RewardsPool::Service())
            if (auto pool = ContentManager::Load<CustomRewardsPool>("Data/Meta/Data_RewardsPool"))
                more.AddService<CustomRewardsPool>(pool);
    });
    auto* root = ShowcaseRoot(item, money);
    // Leaves before any subscription is made, so both tokens stay empty.
    if (!root) return;
    engine::Ref<PowerMeterShowcase> self(this);
    // Subscribed ahead of Show, so an early hide is not missed. The handler needs the component
    // for its claim count and stays silent once that is gone.
    hideToken = EventDispatcher::Subscribe<Modules::UiKit::ScreenHideStarted>(
        GetOwner(), [self](const Modules::UiKit::ScreenHideStarted& e) {
            if (self)
                engine::Log::Info("Showcase: '" + e.Definition.Id() + "' hides with '" + e.Result + "' after " +
                                  std::to_string(self->claims) + " claims.");
        });
    // Uses only the event's own data, so it needs no Ref to the component.
    finishToken = EventDispatcher::Subscribe<Modules::UiKit::PowerMeter::PowerMeterOnHitFinish>(
        GetOwner(), [](const Modules::UiKit::PowerMeter::PowerMeterOnHitFinish& e) {
            engine::Log::Info("Showcase: hit " + std::to_string(e.hitCount) + " reached its slot.");
        });
    root->Show(item, "showcase", MakeSettings(), nullptr);
    engine::Log::Info("Showcase: showing '" + item + "'.");
}

}  // namespace Sprocklet::Meta::Dev
