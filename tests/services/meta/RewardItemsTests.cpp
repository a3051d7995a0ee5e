// Reward items and the per-type reward rotation.
#include "ShopFixture.h"

#include <algorithm>
#include <limits>

#include "services/Currency/ICurrencyService.h"
#include "services/Events/CurrencyEvents.h"
#include "services/Prefs/PrefsKeys.h"
#include "services/Rewards/CurrencyRewardItems.h"
#include "services/Rewards/RewardItemsController.h"
#include "services/Rewards/SkinRewardItemAssets.h"

namespace pickertest {
// Names with the exclusions in any case, an alias of a value, and declared out of numeric order.
enum class Skin { Zeta = 9, None = 0, BonusCap = 3, OldKITCHEN = 4, Plain = 2, Pirates2 = 5, Isles = 6, Alias = 2 };
// The picker test at the end reads these names and values through the type's registration. Values
// are registered in the order of the declaration, not by number, so an ascending result there
// proves that the picker sorts. Alias repeats the value of Plain and must not add a second 2.
ENGINE_REGISTER_TYPE_INLINE(Skin) {
    using enum Skin;
    r.Name("Tests.PickerSkin").Value("Zeta", Zeta).Value("None", None).Value("BonusCap", BonusCap);
    r.Value("OldKITCHEN", OldKITCHEN).Value("Plain", Plain).Value("Pirates2", Pirates2).Value("Isles", Isles);
    r.Value("Alias", Alias);
}
}  // namespace pickertest

namespace shoptest {
namespace {

using PlumberSkinType = Sprocklet::Upgrade::PlumberSkinType;
using RotationTest = ShopFixture;

// The order must match the plumber reward list of the fixture, since the tests below speak of
// items by their position in it.
const PlumberSkinType kPlumbers[] = {PlumberSkinType::Mario, PlumberSkinType::PlumberGirl, PlumberSkinType::Chemist,
                                     PlumberSkinType::Homeless, PlumberSkinType::Lumberjack};

// The index of a plumber item in the reward list, -1 for null.
int IndexOf(const Vexo::Services::RewardItemsController::RewardItemPtr& item) {
    // Null is a valid answer of the rotation and maps to -1; a skin not in the array gives -2, so
    // the two cannot be confused in a failure.
    if (!item) return -1;
    const auto skin = item->CreateInventoryItem()->AsPlumberSkin();
    // The bound is the length of kPlumbers and has to change with it.
    for (int i = 0; i < 5; ++i)
        if (kPlumbers[i] == skin) return i;
    return -2;
}

int StoredCursor() {
    // The default of -99 is no possible position, so a cursor that was never written shows up as
    // such.
    return Preferences::GetInt("reward_plumber_index", -99);
}

// The cursor holds the item given last and is advanced before the draw. A fresh store counts as
// standing on item 0, so item 1 comes first and item 0 only after the wrap. Each draw stores its
// position at once.
TEST_F(RotationTest, AFreshStoreRotatesFromTheSecondItem) {
    auto shop = MakeShop();
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i) {
        drawn.push_back(IndexOf(shop->RewardItemsController().GetNextRewardItem(InventoryItemType::Plumber)));
        EXPECT_EQ(StoredCursor(), drawn.back());
    }
    EXPECT_EQ(drawn, (std::vector<int>{1, 2, 3, 4, 0, 1}));
}

// The search starts one past the cursor and goes round the five items at most once. It passes over
// owned ones and the one reserved as the special gift.
TEST_F(RotationTest, OwnedAndReservedItemsArePassedOver) {
    struct Case {
        std::vector<int> owned;
        int cursor;
        int reserved;
        int expected;
        int storedCursor;
    };
    // In the first row the search from 2 finds 2 and 3 owned and gives 4. When only the reserved
    // item is left it is given, but the cursor stays at 1. The largest int leaves 2 when divided
    // by 5, so its next index is 3; adding 1 to it as an int would overflow.
    const Case cases[] = {
        {{2, 3}, 1, -1, 4, 4},
        {{0, 1, 2, 3, 4}, 1, -1, -1, 1},  // a full lap ends on the item before the start
        {{}, 1, 2, 3, 3},                 // the reserved gift is never drawn by the rotation...
        {{0, 1, 3, 4}, 1, 2, 2, 1},       // ...unless nothing else is left
        {{}, 1, 7, 3, 3},                 // a reservation past the end of a shortened list is reduced (7 -> 2)
        {{0, 1, 3, 4}, 1, 7, 2, 1},
        {{}, std::numeric_limits<int>::max(), -1, 3, 3},  // the next index is computed without wrapping
    };
    for (const Case& c : cases) {
        // Run again by hand for each row, because the items unlocked by one row must not be owned
        // in the next.
        SetUp();
        auto shop = MakeShop();
        for (int i : c.owned) ASSERT_TRUE(shop->TryUnlockItem(kPlumbers[i], false));
        // Cursor and reservation are written after the shop exists, so the draw has to read them
        // from the preferences at that moment.
        Preferences::SetInt("reward_plumber_index", c.cursor);
        Preferences::SetInt("special_reward_plumber_index", c.reserved);
        EXPECT_EQ(IndexOf(shop->RewardItemsController().GetNextRewardItem(InventoryItemType::Plumber)), c.expected)
            << "reserved " << c.reserved << ", owned " << c.owned.size();
        EXPECT_EQ(StoredCursor(), c.storedCursor);
    }
}

// The special gift stays the same item until it is owned, so asking twice gives 1 both times. The
// normal rotation then steps over the reserved 1 and gives 2.
TEST_F(RotationTest, SpecialItemReservesTheNextOne) {
    auto shop = MakeShop();
    auto& controller = shop->RewardItemsController();
    EXPECT_EQ(IndexOf(controller.GetSpecialRewardItem(InventoryItemType::Plumber)), 1);
    EXPECT_EQ(controller.GetSpecialRewardItemIndex(InventoryItemType::Plumber), 1);
    EXPECT_EQ(IndexOf(controller.GetSpecialRewardItem(InventoryItemType::Plumber)), 1) << "kept while not owned";
    EXPECT_EQ(IndexOf(controller.GetNextRewardItem(InventoryItemType::Plumber)), 2);
}

TEST_F(RotationTest, EmptyListsGiveNothing) {
    // The list is emptied before the shop is made. Both draws must return null and not take a
    // remainder by a length of zero.
    shopData->rewardItems.Set(InventoryItemType::Pet, {});
    auto shop = MakeShop();
    EXPECT_EQ(shop->RewardItemsController().GetNextRewardItem(InventoryItemType::Pet), nullptr);
    EXPECT_EQ(shop->RewardItemsController().GetSpecialRewardItem(InventoryItemType::Pet), nullptr);
    EXPECT_EQ(shop->RewardItemsController().GetMaxGiftProgress(), 0) << "no gift sequence";
}

TEST_F(RotationTest, RewardItemsGiveWhatTheyHold) {
    auto shop = MakeShop();
    std::vector<std::string> changes;
    Sprocklet::Services::Events::CurrencyEvents::MoneyChanged().Add(
        engine::Owner::Global(), [&](int now, int before, const std::string& category, const std::string& id) {
            // The event passes the new total first; the text turns them round, so "0>50" reads as
            // before and after.
            changes.push_back(std::to_string(before) + ">" + std::to_string(now) + " " + category + "/" + id);
        });
    Sprocklet::Data::Shop::RewardItem::CoinsRewardItem coins(50);
    Sprocklet::Data::Shop::RewardItem::TicketsRewardItem tickets(7);
    EXPECT_TRUE(coins.TryGive());
    EXPECT_TRUE(tickets.TryGive());
    // Tickets are paid into the same balance as coins, so the second change starts from 50 and
    // ends at 57. Only the category and id tell the two apart.
    EXPECT_EQ(changes, (std::vector<std::string>{"0>50 single_chest/coins_chest", "50>57 ticket/ticket"}));
    EXPECT_EQ(coins.GetRewardName(), "coins_50");
    EXPECT_EQ(tickets.GetRewardName(), "tickets_7");

    auto skin = shopData->GetRewardItems(InventoryItemType::Plumber).front();
    EXPECT_EQ(skin->RewardAmount(), 1);
    EXPECT_EQ(skin->GetRewardName(), "Plumber");
    // The first give unlocks the skin and the player wears it afterwards, as the last check shows.
    // The second returns false, so a caller can tell that nothing was given.
    EXPECT_TRUE(skin->TryGive());
    EXPECT_FALSE(skin->TryGive()) << "owned now";
    EXPECT_EQ(ServicesHub::Instance().PlayerDataService()->Skins().PlumberSkin(), PlumberSkinType::Mario);
}

TEST_F(RotationTest, SkinIconsComeFromTheShopIconPaths) {
    // Sprites of the fixture's root: the shop icon of Mario and the not-yet-owned look of the Dove.
    const auto root = std::filesystem::path(ContentRoot()) / "Textures";
    // Only two of the four pictures asked for below will exist, one in each folder, so a getter
    // that looked in the wrong folder would fail.
    std::filesystem::create_directories(root / "Shop");
    std::filesystem::create_directories(root / "Result");
    // Overwriting lets the copy succeed when the file is already there; without that option
    // copy_file reports an error.
    std::filesystem::copy_file(std::filesystem::path(GAME_SOURCE_DIR) / "content/Tests/Render/Swatch.png",
                               root / "Shop/Shop_Icons_Plumber_Mario.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(std::filesystem::path(GAME_SOURCE_DIR) / "content/Tests/Render/Swatch.png",
                               root / "Result/Result_Icons_Pet_Dove.png",
                               std::filesystem::copy_options::overwrite_existing);
    using namespace Sprocklet::Data::Shop::RewardItem;
    // The reward list holds pointers to a base type, so the icon getters need the cast; it gives
    // null if an entry is of another class.
    auto mario =
        std::dynamic_pointer_cast<PlumberSkinRewardItemAsset>(shopData->GetRewardItems(InventoryItemType::Plumber)[0]);
    auto dove = std::dynamic_pointer_cast<PetRewardItemAsset>(shopData->GetRewardItems(InventoryItemType::Pet)[0]);
    ASSERT_TRUE(mario && dove);
    // Each item finds the one picture it has, and the getter for the absent picture returns null.
    EXPECT_NE(mario->GetIcon(), nullptr);
    EXPECT_EQ(mario->GetIconUnknown(), nullptr);
    EXPECT_EQ(dove->GetIcon(), nullptr);
    EXPECT_NE(dove->GetIconUnknown(), nullptr);
}

}  // namespace
}  // namespace shoptest

namespace {
using Sprocklet::Data::Shop::RewardItem::ConnectorRewardItemAsset;
using Sprocklet::Data::Shop::RewardItem::PetRewardItemAsset;
using Sprocklet::Data::Shop::RewardItem::PlumberSkinRewardItemAsset;
using Sprocklet::Data::Shop::RewardItem::RewardItemTypesPicker;
using Vexo::Services::InventoryItemType;

// The choices come from the registered values of each skin enum. The sizes are exact, so adding or
// removing a skin in one of these enums means changing the number here as well.
TEST(RewardItemTypesPicker, SkinChoicesLeaveOutExclusionsAndStartingSkins) {
    const auto plumbers = PlumberSkinRewardItemAsset::GetPlumberSkinTypes();
    ASSERT_EQ(plumbers.size(), 20u);
    EXPECT_EQ(plumbers.front(), Sprocklet::Upgrade::PlumberSkinType::Mario) << "None and the starting Plumber go";
    EXPECT_EQ(plumbers.back(), Sprocklet::Upgrade::PlumberSkinType::Catgirl);
    // The enums compare by their numeric value, so this checks the order of the values and not of
    // the names.
    EXPECT_TRUE(std::is_sorted(plumbers.begin(), plumbers.end()));
    const auto connectors = ConnectorRewardItemAsset::GetConnectorSkinTypes();
    ASSERT_EQ(connectors.size(), 22u);
    EXPECT_EQ(connectors.front(), Sprocklet::Upgrade::ConnectorType::Box) << "None and the starting Default go";
    const auto pets = PetRewardItemAsset::GetPetSkinTypes();
    ASSERT_EQ(pets.size(), 18u);
    EXPECT_EQ(pets.front(), Sprocklet::Upgrade::PetType::Dove);

    // Any item type: ascending, each value once, names holding an exclusion in any case left out.
    EXPECT_EQ(RewardItemTypesPicker::GetAvailableTypes(engine::TypeOf<pickertest::Skin>(), InventoryItemType::None),
              (std::vector<std::int64_t>{2, 9}));
    // A type that is no enum has no values to choose from and gives an empty list.
    EXPECT_TRUE(RewardItemTypesPicker::GetAvailableTypes(engine::TypeOf<int>(), InventoryItemType::Pet).empty());
}
}  // namespace
