/*
 * Starts the services, then shows the chest room, the single chest or the three-item shop with
 * settings made of callbacks over this component's own money and keys. Payments from all three
 * screens come back through Paid, which raises the balance and the claim count that the hide log
 * prints. The callbacks that touch the component hold an engine::Ref and check it first, so a
 * screen that outlives it reads a balance of 0 and its payments are dropped. Services must be
 * started before the UI root is asked for, and the hide event is subscribed to before the screen
 * is shown.
 */
#include "showcase/meta/Chests/ChestScreensShowcase.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "meta/Chests/IChestRoomSettings.h"
#include "meta/Chests/ISingleChestSettings.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "meta/ThreeItemShop/IThreeItemShopScreenSettings.h"
#include "showcase/meta/ShowcaseServices.h"
#include "ui/UiKit/Managers/UiItemEvents.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "util/Localization/LocalizationAdapter.h"

namespace Sprocklet::Meta::Dev {

using Modules::General::Services;
using Modules::UiKit::Rewards::Reward;
using RewardPtr = std::shared_ptr<Reward>;

// The game's localization as the composition root offers it.
class ShowcaseLocalization : public Assets::Scripts::Services::Localization::LocalizationAdapter<
                                 Modules::General::Abstraction::ILocalizationManager> {
public:
    ShowcaseLocalization() : LocalizationAdapter(nullptr) {}
};

ENGINE_REGISTER_TYPE_INLINE(ShowcaseLocalization) {
    r.Name("Sprocklet.Meta.Dev.ShowcaseLocalization").Interface<Modules::General::Abstraction::ILocalizationManager>();
}

// The counters coinsPaid, claims and hides and the text hideResult are not registered: they are
// results of the run, not authored data.
ENGINE_REGISTER_TYPE(ChestScreensShowcase) {
    using C = ChestScreensShowcase;
    r.Name("Sprocklet.Meta.Dev.ChestScreensShowcase").Base<engine::scene::Component>().Constructor<>();
    r.Field("uiRootBlueprint", &C::uiRootBlueprint)
        .Field("soundManagerBlueprint", &C::soundManagerBlueprint)
        .Field("item", &C::item)
        .Field("money", &C::money)
        .Field("keys", &C::keys)
        .Field("bestPrizeOpenIndex", &C::bestPrizeOpenIndex)
        .Field("useUnlockPopup", &C::useUnlockPopup);
}

void ChestScreensShowcase::OnDestroy() {
    // The token is empty when the first frame never came or stopped early for want of a UI root.
    if (hideToken) Modules::Trellon::Ioc::EventDispatcher::Unsubscribe(hideToken);
}

void ChestScreensShowcase::StartServices() {
    using engine::content::ContentManager;
    // The callback adds the content database and then the rewards pool to the shared queue, each
    // only if no such service runs. An asset that does not load is left out and the start goes on
    // without it.
    queue = StartShowcaseServices(uiRootBlueprint, soundManagerBlueprint, [](ShowcaseQueue& more) {
        if (!Services::GetService<Modules::UiKit::IContentDatabase>())
            if (auto database = ContentManager::Load<CustomContentDatabase>("Data/Meta/Data_ContentDatabase"))
                more.AddService<CustomContentDatabase>(database);
        if (!Modules::UiKit::Rewards::RewardsPool::Service())
            if (auto pool = ContentManager::Load<CustomRewardsPool>("Data/Meta/Data_RewardsPool"))
                more.AddService<CustomRewardsPool>(pool);
    });
    // As the composition root does after its queue: texts by key through the game's localization.
    if (!Services::LocalizationManager())
        Services::CreateService<Modules::General::Abstraction::ILocalizationManager, ShowcaseLocalization>(
            std::make_shared<ShowcaseLocalization>())
            .AsSingleton();
}

// An item prize comes with 0 coins, so it counts as a claim but leaves both sums alone. Spending
// lowers money and not coinsPaid, which therefore stays the total paid out.
void ChestScreensShowcase::Paid(const std::string& what, int coins) {
    money += coins;
    coinsPaid += coins;
    ++claims;
    engine::Log::Info("Showcase: paid " + what + ".");
}

// The item name picks the settings type. The shop is the fallback, so a name other than the two
// tested here gets shop settings.
std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> ChestScreensShowcase::MakeSettings() {
    auto coin = engine::content::ContentManager::Load<engine::render::Sprite>("Textures/Meta/Chests/icon_coin");
    engine::Ref<ChestScreensShowcase> self(this);
    // Makes a new reward on each call; the icon is loaded once and shared by all of them.
    auto coins = [coin](int amount) { return Reward::CreateCurrencyReward(amount, coin); };
    // Sorts prizes for Paid: currency is passed on with its amount, anything else is logged by its
    // id with 0 coins. A null prize is ignored and not counted as a claim.
    auto pay = [self](const RewardPtr& prize) {
        if (!self || !prize) return;
        if (prize->Type == Modules::UiKit::Rewards::RewardType::Currency)
            self->Paid(std::to_string(prize->Amount) + " coins", prize->Amount);
        else
            self->Paid("'" + prize->Id + "'", 0);
    };
    // Reads the field at the time of the call, so the screen sees each payment or purchase at
    // once.
    auto getMoney = [self] { return self ? self->money : 0; };
    if (item == Modules::UiKit::UiScreenType::ChestRoom) {
        auto s = std::make_shared<Modules::UiKit::ChestRoomSettings>();
        // Eight separate coin rewards, from 10 to 50 coins.
        for (int amount : {10, 15, 20, 25, 30, 35, 40, 50}) s->currencyRewards.push_back(coins(amount));
        s->rewardsPoolLists = {"DefaultPlumbers"};
        s->bestPrizeOpenIndex = bestPrizeOpenIndex;
        // 500 coins, ten times the largest of the ordinary coin rewards above.
        s->getCurrencyForBestReward = [coins] { return coins(500); };
        s->getMoney = getMoney;
        s->getKeys = [self] { return self ? self->keys : 0; };
        s->addKeys = [self](int n) {
            if (self) self->keys += n;
        };
        s->onClaimedCallback = pay;
        s->shouldReserveReward = false;
        return s;
    }
    if (item == Modules::UiKit::UiScreenType::SingleChest) {
        auto s = std::make_shared<Modules::UiKit::SingleChestSettings>();
        s->shouldUseUnlockPopup = useUnlockPopup;
        s->rewardPoolLists = {"DefaultPlumbers"};
        s->getCurrencyForReward = [coins] { return coins(100); };
        s->onClaimedCallback = pay;
        s->shouldReserveReward = false;
        return s;
    }
    auto s = std::make_shared<Modules::UiKit::ThreeItemShopScreenSettings>();
    // With the default 300 coins either of the first two offers can be paid for, but not both (150
    // + 250 = 400), and the third needs more coins first.
    for (int price : {150, 250, 400}) s->rewardInfos.push_back({price, false, nullptr});
    // The middle offer draws from no list, so the shop shows a free coin offer between two items.
    s->getRewardsPoolListsSlot = [](int k) {
        if (k == 1) return std::vector<std::string>{};
        return std::vector<std::string>{k == 0 ? "DefaultPlumbers" : "DefaultPets"};
    };
    // Slots count from 0, so they give 50, 100 and 150 coins; the middle slot, which has no list,
    // comes to 100.
    s->getRewardForSlot = [coins](int k) { return coins(50 * (k + 1)); };
    s->getMoney = getMoney;
    s->spendMoney = [self](int price, const std::string& id) {
        if (!self) return;
        // The price is taken off as given: a purchase at 150 from 300 leaves 150, which getMoney
        // reports from then on.
        self->money -= price;
        engine::Log::Info("Showcase: spent " + std::to_string(price) + " coins on '" + id + "'.");
    };
    // The shop hands over its prizes through onOpen where the chests use onClaimedCallback; the
    // same function serves both.
    s->onOpen = pay;
    s->shouldReserveReward = false;
    return s;
}

void ChestScreensShowcase::OnFirstFrame() {
    StartServices();
    // Without a root the method stops before subscribing, so OnDestroy has nothing to undo.
    auto* root = ShowcaseRoot(item, money);
    if (!root) return;
    engine::Ref<ChestScreensShowcase> self(this);
    // Subscribed before Show, so that even a hide during the showing is caught. The handler does
    // not look at which screen hides: each event it receives raises hides and replaces hideResult.
    hideToken = Modules::Trellon::Ioc::EventDispatcher::Subscribe<Modules::UiKit::ScreenHideStarted>(
        GetOwner(), [self](const Modules::UiKit::ScreenHideStarted& e) {
            if (!self) return;
            ++self->hides;
            self->hideResult = e.Result;
            engine::Log::Info("Showcase: '" + e.Definition.Id() + "' hides with '" + e.Result + "' after " +
                              std::to_string(self->claims) + " claims.");
        });
    root->Show(item, "showcase", MakeSettings(), nullptr);
    engine::Log::Info("Showcase: showing '" + item + "'.");
}

}  // namespace Sprocklet::Meta::Dev
