// The game's chest-room and single-chest settings over the hub's services and the shipped data: the
// list rotation they share, the coin prizes and fallbacks, and how each claim pays; then the room
// with the game's settings, pinning the coin booking and the double received mark of a won item.
#include <set>

#include "ChestScreensFixture.h"
#include "foundation/Statistics/StatisticsManager.h"
#include "meta/Chests/ChestItem.h"
#include "meta/Chests/CustomChestRoomSettings.h"
#include "meta/Chests/CustomSingleChestSettings.h"
#include "meta/Chests/UiScreenChestRoom.h"
#include "services/Chests/IChestsService.h"
#include "services/Events/IGameEventService.h"
#include "services/Hub/ServicesHub.h"

namespace metatest {
namespace {

using Modules::UiKit::Rewards::Reward;
using Modules::UiKit::Rewards::RewardType;
using Sprocklet::Meta::CustomChestRoomSettings;
using Sprocklet::Meta::CustomSingleChestSettings;
using Vexo::Services::ServicesHub;

// The six lists of the content database; the three chest lists hold A, B and C.
ListSpec SixLists() {
    ListSpec lists;
    const std::vector<std::string> others{"D", "E", "F"};
    // Counts the lists outside the chest rotation, which get D, E and F in turn; the remainder
    // would start again at D for a fourth.
    int other = 0;
    // Created just to read the list names, so the specification follows the database's own names
    // and order.
    const CustomContentDatabase database;
    for (const auto& list : database.AllRewardLists()) {
        if (list == "DefaultPlumbers")
            lists.push_back({list, {"A"}});
        else if (list == "DefaultConnectors")
            lists.push_back({list, {"B"}});
        else if (list == "DefaultPets")
            lists.push_back({list, {"C"}});
        else
            lists.push_back({list, {others[static_cast<std::size_t>(other++ % 3)]}});
    }
    return lists;
}

struct SettingsFixture : ChestScreensFixture {
    SettingsFixture() : ChestScreensFixture(SixLists()) {
        statistics.AddService<Modules::General::StatisticsManager>().Apply();
        auto& hub = ServicesHub::Instance();
        // Records each money change as category and item. The amounts are left out, so tests
        // compare balances for those.
        Sprocklet::Services::Events::CurrencyEvents::MoneyChanged().Add(
            engine::Owner::Global(), [this](int, int, const std::string& category, const std::string& item) {
                bookings.push_back(category + "/" + item);
            });
        // Records a selected skin as its id and the reason, which tells a room claim from a
        // single-chest claim.
        hub.GameEventService()->LobbyEvents().SkinSelected.Add(
            engine::Owner::Global(), [this](const std::string& id, const std::string&, const std::string& reason, int) {
                skins.push_back(id + "/" + reason);
            });
    }
    CustomChestRoomSettings Room() {
        auto& hub = ServicesHub::Instance();
        return CustomChestRoomSettings(hub.Chests(), hub.CurrencyService());
    }
    static int StoredIndex() { return ServicesHub::Instance().PlayerDataService()->CurrentChestsListIndex(); }
    static void Store(int index) { ServicesHub::Instance().PlayerDataService()->SetCurrentChestsListIndex(index); }

    Modules::General::InitializationQueue::InitializationQueue statistics;
    std::vector<std::string> bookings;
    std::vector<std::string> skins;
};

TEST(ChestSettings, TheListRotationSkipsFullListsAndKeepsItsPlace) {
    struct Case {
        const char* name;
        int stored;
        std::vector<std::string> received;
        std::string list;
        int storedAfter;
    };
    // The rotation runs Plumbers 0, Connectors 1, Pets 2, and the search starts one place after
    // the stored index. Stored 1 with C and A received tries 2 (full), wraps to 0 (full) and
    // settles on 1. When the three are full but other lists are not, the search comes back to its
    // start: stored 0 gives 1. With everything received the first list is returned and the stored
    // index stays as it was. The damaged -7 acts like a first visit.
    const std::vector<Case> cases{
        {"first visit", -1, {}, "DefaultPlumbers", 0},
        {"next", 0, {}, "DefaultConnectors", 1},
        {"wraps", 2, {}, "DefaultPlumbers", 0},
        {"full list skipped", -1, {"A"}, "DefaultConnectors", 1},
        {"two full lists skipped", 1, {"C", "A"}, "DefaultConnectors", 1},
        {"all three full: the start", 0, {"A", "B", "C"}, "DefaultConnectors", 1},
        {"everything received: the first, unstored", 1, {"A", "B", "C", "D", "E", "F"}, "DefaultPlumbers", 1},
        {"a damaged index", -7, {}, "DefaultPlumbers", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingsFixture f;
        // The index and the received marks must be in place before the settings are created and
        // read, since both decide which list comes up.
        SettingsFixture::Store(c.stored);
        for (const auto& id : c.received) f.pool->MarkAsReceived(id);
        auto room = f.Room();
        EXPECT_EQ(room.RewardsPoolLists(), std::vector<std::string>{c.list});
        EXPECT_EQ(SettingsFixture::StoredIndex(), c.storedAfter);
        // Shares the stored index with the room, so the list it gets depends on where the room
        // left off; just the number of lists is checked.
        CustomSingleChestSettings single(nullptr);
        EXPECT_EQ(single.RewardPoolLists().size(), 1u) << "the single chest turns the same rotation";
    }
}

TEST(ChestSettings, TheRoomOffersEightDistinctShippedCoinPrizesWithTheCoinIcon) {
    SettingsFixture f;
    auto room = f.Room();
    const auto prizes = room.CurrencyRewards();
    // Eight coin prizes and the best prize fill the room's nine chests.
    ASSERT_EQ(prizes.size(), 8u);
    std::set<int> amounts;
    for (const auto& prize : prizes) {
        EXPECT_EQ(prize->Type, RewardType::Currency);
        EXPECT_TRUE(prize->Icon) << "the shop data's coin icon";
        amounts.insert(prize->Amount);
    }
    // A set drops duplicates, so a size of 8 proves that no amount occurs twice.
    EXPECT_EQ(amounts.size(), 8u);
    // The vectors hold shared pointers and compare by address, so they differ even where the
    // amounts are equal. Code that needs stable prize objects has to read the list once and keep
    // it.
    EXPECT_NE(room.CurrencyRewards(), prizes) << "built anew on every read";
    EXPECT_EQ(room.GetCurrencyForBestReward()()->Amount, 500) << "the premium-slot coins";
    // The index varies within the nine places, so just its range is checked; tests that need a
    // certain chest to win set it themselves.
    const int best = room.BestPrizeOpenIndex();
    EXPECT_TRUE(best >= 0 && best <= 8) << best;
    room.SetBestPrizeOpenIndex(2);
    EXPECT_EQ(room.BestPrizeOpenIndex(), 2);
    EXPECT_TRUE(room.ShouldSkipReservedReward());
    EXPECT_FALSE(room.ShouldReserveReward());
}

TEST(ChestSettings, KeysAndMoneyGoThroughTheCurrencies) {
    SettingsFixture f;
    auto room = f.Room();
    auto currency = ServicesHub::Instance().CurrencyService();
    // The balance goes 2, then 1 after -1, then 4 after +3. The getters hand out callbacks, hence
    // the double call, and each call reads the current balance instead of a copy taken earlier.
    currency->EarnKeys(2);
    EXPECT_EQ(room.GetKeys()(), 2);
    room.AddKeys()(-1);
    EXPECT_EQ(currency->GetKeys(), 1);
    room.AddKeys()(3);
    EXPECT_EQ(room.GetKeys()(), 4);
    EXPECT_EQ(room.GetMoney()(), currency->GetMoney());
}

TEST(ChestSettings, EachClaimPaysAsItsScreenSays) {
    SettingsFixture f;
    auto room = f.Room();
    CustomSingleChestSettings single(nullptr);
    auto currency = ServicesHub::Instance().CurrencyService();
    // The starting balance is whatever the services give, so the check is on the difference: 40
    // from the room and 25 from the single chest make 65.
    const int before = currency->GetMoney();
    room.OnClaimedCallback()(Reward::CreateCurrencyReward(40, nullptr));
    single.OnClaimedCallback()(Reward::CreateCurrencyReward(25, nullptr));
    EXPECT_EQ(currency->GetMoney(), before + 65);
    // The room books its coins under the single_chest category too, with the fixed item
    // coins_chest, while the single chest puts the amount into the item name: 25 becomes coins_25.
    // Statistics that group by these strings depend on the exact text.
    EXPECT_EQ(f.bookings, (std::vector<std::string>{"single_chest/coins_chest", "single_chest/coins_25"}));

    auto a = Reward::CreateFromContentItem(*f.database->Get("A"));
    auto b = Reward::CreateFromContentItem(*f.database->Get("B"));
    // A content prize is paid by marking it as received in the pool and selecting it as the skin;
    // the reason names the screen that paid it.
    room.OnClaimedCallback()(a);
    single.OnClaimedCallback()(b);
    EXPECT_TRUE(f.pool->IsReceived("A"));
    EXPECT_TRUE(f.pool->IsReceived("B"));
    EXPECT_EQ(f.skins, (std::vector<std::string>{"A/chest_room", "B/single_chest"}));
}

TEST(ChestSettings, TheSingleChestsFixedValues) {
    SettingsFixture f;
    CustomSingleChestSettings single(nullptr);
    // The order matters as well as the names, because the stored rotation index points into this
    // list.
    EXPECT_EQ(CustomSingleChestSettings::rewardLists,
              (std::vector<std::string>{"DefaultPlumbers", "DefaultConnectors", "DefaultPets"}));
    EXPECT_EQ(single.Placement(), "SingleChestReward");
    EXPECT_EQ(single.GiftName(), "SKIN");
    EXPECT_TRUE(single.ShouldUseUnlockPopup());
    EXPECT_FALSE(single.OnGiftOpenStart());
    EXPECT_EQ(single.GetCurrencyForReward()()->Amount, 100) << "the shop's ad reward";
    EXPECT_TRUE(single.ShouldSkipReservedReward());
    EXPECT_FALSE(single.ShouldReserveReward());
}

TEST(ChestSettings, HidingReleasesThePoolsCachedDraws) {
    SettingsFixture f;
    auto room = f.Room();
    CustomSingleChestSettings single(nullptr);
    // The two hide callbacks have different signatures, so each is wrapped in a plain call to let
    // one loop check both.
    for (auto hide : {std::function<void()>([&] { room.OnScreenHide()(); }),
                      std::function<void()>([&] { single.OnScreenHide()(false); })}) {
        // A draw has to be in the cache first, or the check after the hide would pass without
        // proving anything. It is drawn under the single-chest placement for both rounds, so the
        // room's hide releases draws made for another placement too.
        f.pool->GetNextReward("single_chest", ListIds{"DefaultPlumbers"}, true, false);
        ASSERT_FALSE(f.pool->CachedRewards().empty());
        hide();
        EXPECT_TRUE(f.pool->CachedRewards().empty());
    }
}

TEST(ChestSettings, TheRoomWithTheGamesSettingsBooksCoinsAndMarksTheWonItemTwice) {
    SettingsFixture f;
    auto& hub = ServicesHub::Instance();
    // Two keys open exactly two chests. With the best prize at index 1, chest 4 pays coins and
    // chest 5 pays the item.
    hub.CurrencyService()->EarnKeys(2);
    auto settings = std::make_shared<CustomChestRoomSettings>(hub.Chests(), hub.CurrencyService());
    settings->SetBestPrizeOpenIndex(1);
    auto* room = f.Show<Modules::UiKit::UiScreenChestRoom>("ChestRoom", settings);
    ASSERT_NE(room, nullptr);
    f.world.Advance(1.2);
    EXPECT_EQ(f.log->Count(engine::LogLevel::Error), 0u) << testing::PrintToString(f.Errors());
    for (int i : {4, 5}) {
        Press(room->Chests()[static_cast<std::size_t>(i)]->button);
        f.world.Advance(1.05);
    }
    EXPECT_EQ(room->BestPrize()->Id, "A");
    // One entry for two claims: the coins are booked as money, the won item is not.
    EXPECT_EQ(f.bookings, std::vector<std::string>{"single_chest/coins_chest"});
    // The room marks a won item itself, and these settings mark it again in their claim callback.
    // With settings that do not mark, the same win leaves one mark, so a change on either side
    // alters this count.
    EXPECT_EQ(f.ReceivedMarks("A"), 2) << "marked by the settings' claim and by the room";
    EXPECT_EQ(f.skins, std::vector<std::string>{"A/chest_room"});
    EXPECT_EQ(hub.CurrencyService()->GetKeys(), 0);
    ASSERT_NE(f.ActivePopup(), nullptr);
    // Seven chests are still closed, so the automatic hide does not apply. The popup is dismissed
    // first, and then the no-thanks button ends the visit.
    Press(f.ActivePopup()->continueButton);
    Press(room->rewardVideoAdvertisingButton->skipButton);
    EXPECT_TRUE(f.Has("hidden:ChestRoom:close"));
}

}  // namespace
}  // namespace metatest
