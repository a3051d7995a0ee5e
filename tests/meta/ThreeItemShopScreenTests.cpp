// The three-item shop over the shipped template: the eight layouts of drawn content and coin offers,
// premium prices doubled on the screen's own copy, free coin offers labelled by the localization,
// affordability after a purchase, the continue button once nothing is left, both ways out, the
// walking-in shop scene and the rewarded mode's rejections.
#include "ChestScreensFixture.h"
#include "engine/core/base/Exceptions.h"
#include "meta/ThreeItemShop/ThreeItemShopRewardSlot.h"
#include "meta/ThreeItemShop/ThreeItemShopScreenBase.h"
#include "meta/ThreeItemShop/ThreeItemShopView.h"

namespace metatest {
namespace {

using Modules::UiKit::ThreeItemShopRewardInfo;
using Modules::UiKit::ThreeItemShopRewardSlot;
using Modules::UiKit::ThreeItemShopScreenBase;
using Modules::UiKit::ThreeItemShopScreenSettings;
using Modules::UiKit::ThreeItemShopView;
using Modules::UiKit::Rewards::Reward;
using Mode = ThreeItemShopRewardSlot::Mode;

// Short name of an offer for comparisons: the id for content, "G" and the amount for coins, "null"
// for no reward. An empty id is what marks coins.
std::string Name(const std::shared_ptr<Reward>& r) {
    if (!r) return "null";
    return r->Id.empty() ? "G" + std::to_string(r->Amount) : r->Id;
}

TEST(ThreeItemShopScreen, TheOffersAreLaidOutByWhatThePoolGave) {
    auto content = [](const char* id) {
        auto r = std::make_shared<Reward>();
        r->Id = id;
        r->Type = Modules::UiKit::Rewards::RewardType::Content;
        return r;
    };
    // The amount equals the index asked for, so "G1" in the table tells that the coins came from
    // index 1.
    const auto g = [](int k) { return Reward::CreateCurrencyReward(k, nullptr); };
    struct Case {
        bool a, b, c;
        std::vector<std::string> offers;
    };
    // Content keeps its order. With two items, the coins of the index that gave nothing go in the
    // middle: A and B give A, G2, B. With one item, it goes last behind the coins of the other
    // two, as in G0, G2, B.
    const std::vector<Case> cases{
        {true, true, true, {"A", "B", "C"}},     {true, true, false, {"A", "G2", "B"}},
        {true, false, true, {"A", "G1", "C"}},   {true, false, false, {"G2", "G1", "A"}},
        {false, true, true, {"B", "G0", "C"}},   {false, true, false, {"G0", "G2", "B"}},
        {false, false, true, {"G0", "G1", "C"}}, {false, false, false, {"G0", "G1", "G2"}},
    };
    for (const Case& c : cases) {
        const auto offers = ThreeItemShopScreenBase::LayOutOffers(
            c.a ? content("A") : nullptr, c.b ? content("B") : nullptr, c.c ? content("C") : nullptr, g);
        std::vector<std::string> names;
        for (const auto& offer : offers) names.push_back(Name(offer));
        EXPECT_EQ(names, c.offers) << c.a << c.b << c.c;
    }
}

// A shop with a purse and a call log. The callbacks capture this fixture, so they may only run
// while it lives. Nothing here refuses a purchase for lack of money: spendMoney just subtracts, so
// the refusal has to come from the screen.
struct ShopFixture : ChestScreensFixture {
    explicit ShopFixture(const ListSpec& lists) : ChestScreensFixture(lists) {}
    int money = 500;
    std::vector<std::string> calls;  // "spend:<price>:<id>", "open:<name>", "close"
    std::shared_ptr<ThreeItemShopScreenSettings> settings = std::make_shared<ThreeItemShopScreenSettings>();

    ThreeItemShopScreenBase* Open(std::vector<int> prices = {100, 200, 300}) {
        // Records are appended to the settings the fixture keeps, so a second Open would leave six
        // of them; call it once per fixture.
        for (int price : prices) settings->rewardInfos.push_back({price, false, nullptr});
        // Index k draws from the list "Slot<k>", which is why the tests name their lists Slot0 to
        // Slot2.
        settings->getRewardsPoolListsSlot = [](int k) { return std::vector<std::string>{"Slot" + std::to_string(k)}; };
        // Indices 0, 1 and 2 give 10, 20 and 30 coins, so the amount shows which one a coin offer
        // came from.
        settings->getRewardForSlot = [](int k) { return Reward::CreateCurrencyReward(10 * (k + 1), nullptr); };
        settings->getMoney = [this] { return money; };
        settings->spendMoney = [this](int price, const std::string& id) {
            money -= price;
            calls.push_back("spend:" + std::to_string(price) + ":" + id);
        };
        settings->onOpen = [this](const std::shared_ptr<Reward>& r) { calls.push_back("open:" + Name(r)); };
        settings->onClose = [this] { calls.push_back("close"); };
        settings->shouldReserveReward = false;
        return Show<ThreeItemShopScreenBase>("ThreeItemShop", settings);
    }
    ThreeItemShopRewardSlot& Slot(ThreeItemShopScreenBase& shop, int i) {
        return *shop.slots.at(static_cast<std::size_t>(i)).Get();
    }
    // A missing popup fails here but only ends this helper, not the test that called it.
    void ClosePopup() {
        ASSERT_NE(ActivePopup(), nullptr);
        Press(ActivePopup()->continueButton);
    }
};

TEST(ThreeItemShopScreen, ContentOnlyForSlotsTwoAndThreeGivesBThenCoinsThenC) {
    ShopFixture f({{"Slot0", {}}, {"Slot1", {"B"}}, {"Slot2", {"C"}}});
    // Slot0 is empty, so the first item in the database is the one from Slot1. The flag is set
    // before the shop opens, since prices are worked out when it does.
    f.database->items.front()->isPremium = true;  // B
    auto* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    std::vector<std::string> names;
    for (const auto& info : shop->Infos()) names.push_back(Name(info.reward));
    // Index 0 drew nothing, so its 10 coins sit between B and C.
    EXPECT_EQ(names, (std::vector<std::string>{"B", "G10", "C"}));
    EXPECT_EQ(f.Slot(*shop, 0).CurrentMode(), Mode::Price);
    // The price goes with the place on screen, not with the list the item was drawn from: B came
    // from Slot1 but stands first, so it costs 2 x 100. The base price of 200 at index 1 would
    // have doubled to 400.
    EXPECT_EQ(f.Slot(*shop, 0).Price(), 200) << "premium: twice the base price";
    EXPECT_EQ(f.Slot(*shop, 1).CurrentMode(), Mode::Free);
    EXPECT_EQ(f.Slot(*shop, 1).Price(), 0);
    EXPECT_EQ(f.Slot(*shop, 2).Price(), 300);
    EXPECT_EQ(f.Slot(*shop, 0).textPriceLabels[0]->Text(), "200");
    EXPECT_TRUE(IsShown(f.Slot(*shop, 0).inventoryItemRoot));
    EXPECT_TRUE(IsShown(f.Slot(*shop, 1).ticketsRoot));
    EXPECT_EQ(f.Slot(*shop, 1).textTicketsReward->Text(), "10");

    EXPECT_EQ(f.settings->rewardInfos[0].price, 100) << "the settings' record keeps its base price";
    // Nothing was bought, so B can be drawn again. Had the first visit written 200 back to the
    // record, this one would show 400.
    shop->Initialize(f.settings, nullptr);  // the next visit draws again from the same records
    EXPECT_EQ(Name(shop->Infos()[0].reward), "B");
    EXPECT_EQ(f.Slot(*shop, 0).Price(), 200) << "doubled once, never compounded";
}

TEST(ThreeItemShopScreen, NoContentGivesThreeFreeOffersWithTheGetLabel) {
    ShopFixture f({{"Slot0", {}}, {"Slot1", {}}, {"Slot2", {}}});
    auto* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    for (int i = 0; i < 3; ++i) {
        auto& slot = f.Slot(*shop, i);
        EXPECT_EQ(slot.CurrentMode(), Mode::Free);
        EXPECT_EQ(slot.textPriceLabels[0]->Text(), "<label_get>");
        // A free offer uses the same button root as a priced one and counts as affordable.
        EXPECT_TRUE(IsShown(slot.priceButtonRoot));
        EXPECT_FALSE(IsShown(slot.notEnoughTicketsRoot));
    }
}

TEST(ThreeItemShopScreen, APurchaseLeavesAnUnaffordableOfferThenContinueOnceNothingIsLeft) {
    // Slot2 is empty, so its 30 coins stand in the middle as a free offer between A at 100 and B
    // at 300.
    ShopFixture f({{"Slot0", {"A"}}, {"Slot1", {"B"}}, {"Slot2", {}}});
    f.money = 350;
    auto* shop = f.Open({100, 300, 300});
    ASSERT_NE(shop, nullptr);
    // A and B drawn, C not: A, G(2), B.
    EXPECT_TRUE(IsShown(f.Slot(*shop, 2).priceButtonRoot)) << "B at 300 is affordable with 350";
    Press(f.Slot(*shop, 0).priceButton);
    // Order matters: the money is taken before the opening is reported.
    EXPECT_EQ(f.calls, (std::vector<std::string>{"spend:100:A", "open:A"}));
    EXPECT_TRUE(f.pool->IsReceived("A"));
    EXPECT_TRUE(f.Has("shown:Unlock:unlock_in_three_item_shop"));
    // The other offers are refreshed by the purchase itself, while the popup is still open: 350 -
    // 100 = 250, which is below 300.
    EXPECT_FALSE(IsShown(f.Slot(*shop, 2).priceButtonRoot));
    EXPECT_TRUE(IsShown(f.Slot(*shop, 2).notEnoughTicketsRoot)) << "250 left for 300";
    Press(f.Slot(*shop, 2).commonButton);
    EXPECT_EQ(f.calls.size(), 2u) << "an unaffordable offer does nothing";
    f.ClosePopup();
    // The free coins can still be opened, so the shop is not finished yet.
    EXPECT_FALSE(IsShown(shop->continueButton));
    Press(f.Slot(*shop, 1).commonButton);
    // Coins of index 2, 10 x (2 + 1), although the offer stands in the middle.
    EXPECT_EQ(f.calls.back(), "open:G30");
    f.ClosePopup();
    // B is still unopened but cannot be paid for, so the shop counts as finished. Its offers stop
    // taking input at once, are gone by 0.35 s, and the continue button is fully opaque by 0.7 s.
    EXPECT_FALSE(shop->slotsCanvasGroup->Interactable());
    f.world.Advance(0.35);
    EXPECT_FALSE(IsShown(shop->slotsCanvasGroup));
    EXPECT_TRUE(IsShown(shop->continueButton));
    f.world.Advance(0.35);
    EXPECT_FLOAT_EQ(shop->continueCanvasGroup->Alpha(), 1.f);
}

TEST(ThreeItemShopScreen, CloseAndContinueBothHideWithCloseOnce) {
    // The first press hides the screen, so each way out needs its own fixture. The second press
    // must add neither another hide nor another "close" call.
    for (bool viaContinue : {false, true}) {
        SCOPED_TRACE(viaContinue ? "continue" : "close");
        ShopFixture f({{"Slot0", {}}, {"Slot1", {}}, {"Slot2", {}}});
        auto* shop = f.Open();
        ASSERT_NE(shop, nullptr);
        const auto& button = viaContinue ? shop->continueButton : shop->buttonClose;
        Press(button);
        Press(button);
        EXPECT_EQ(f.Count("hidden:ThreeItemShop:close"), 1);
        EXPECT_EQ(f.calls, std::vector<std::string>{"close"});
    }
}

TEST(ThreeItemShopScreen, TheShopSceneWalksThePlayerInEachTimeItShows) {
    ShopFixture f({{"Slot0", {}}, {"Slot1", {}}, {"Slot2", {}}});
    auto* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    auto* view = shop->ShopView();
    ASSERT_NE(view, nullptr);
    auto& player = *view->player;
    EXPECT_TRUE(player.GetBool("IsWalking")) << "it walks in when the screen first shows";
    f.world.Advance(0.8);
    // Read only after the walk has ended; during it the player is not yet at its resting place.
    const auto home = player.GetTransform().LocalPosition();
    EXPECT_FALSE(player.GetBool("IsWalking"));
    // Switching the scene object off and on stands in for another showing. The player must be set
    // back by 1 along z at once, before any frame runs.
    view->GetSceneObject().SetActive(false);
    view->GetSceneObject().SetActive(true);
    EXPECT_NEAR(player.GetTransform().LocalPosition().z, home.z - 1.f, 1e-4f);
    EXPECT_TRUE(player.GetBool("IsWalking"));
    f.world.Advance(0.8);
    // Ending at the same z as the first time shows that repeated walks do not drift.
    EXPECT_NEAR(player.GetTransform().LocalPosition().z, home.z, 1e-4f);
    EXPECT_FALSE(player.GetBool("IsWalking"));
}

TEST(ThreeItemShopScreen, ARewardedOfferRejectsPriceOperations) {
    ShopFixture f({{"Slot0", {}}, {"Slot1", {}}, {"Slot2", {}}});
    auto* shop = f.Open();
    ASSERT_NE(shop, nullptr);
    auto& slot = f.Slot(*shop, 0);
    // Turns a free coin offer into a rewarded one. Such an offer has no price, so both price
    // operations throw, yet it still counts as openable.
    slot.InitializeButtonAsRewarded();
    EXPECT_EQ(slot.CurrentMode(), Mode::Ads);
    EXPECT_THROW(slot.UpdatePriceLabels(), engine::InvalidOperationException);
    EXPECT_THROW(slot.OpenForMoney(), engine::InvalidOperationException);
    EXPECT_TRUE(slot.CanBeOpened());
    // The video's answer is delivered by calling the handler directly; a success opens the offer
    // without any money.
    slot.RewardVideoButton_OnRewardedVideoButtonShow(AdActionResultType::Success);
    EXPECT_TRUE(slot.IsOpened());
}

}  // namespace
}  // namespace metatest
