/*
 * Follows the choice of a skin by reward id through the services. The id is looked up in a small
 * content database, the item found there gives a kind and a skin name, and a valid choice has
 * three effects: a lobby event, a stored skin name and a call to the rewards pool. The fixture
 * records the event and the pool call, and the tests read the name from the store. A choice that
 * fails must leave all three untouched and log one error.
 */
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "ServicesTestWorld.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "services/Hub/ServicesHub.h"
#include "services/Rewards/IContentDatabase.h"
#include "services/Shop/ISkinContentItem.h"

using engine::platform::Preferences;
using Vexo::Services::InventoryItemType;
using Vexo::Services::ServicesHub;

namespace ServicesTest {

// Carries both interfaces because the database hands items out as IContentItem, while the kind,
// the skin name and the default flag belong to ISkinContentItem.
struct SkinItem : Modules::UiKit::IContentItem, Vexo::Services::ISkinContentItem {
    // The parameters share their names with the members. In the initializers the inner name is the
    // parameter, so each move takes from the argument and not from the member being set.
    SkinItem(std::string id, InventoryItemType type, std::string skin, bool isDefault)
        : id(std::move(id)), type(type), skin(std::move(skin)), isDefault(isDefault) {}
    const std::string& Id() const override { return id; }
    const std::string& DisplayName() const override { return id; }
    bool IsPremium() const override { return false; }
    std::shared_ptr<engine::render::Sprite> GetIcon() const override { return nullptr; }
    std::shared_ptr<engine::render::Sprite> GetInactiveIcon() const override { return nullptr; }
    std::shared_ptr<engine::scene::SceneObject> GetPreviewObject() const override { return nullptr; }
    InventoryItemType GetItemType() const override { return type; }
    const std::string& SkinTypeName() const override { return skin; }
    bool IsDefault() const override { return isDefault; }
    std::string id;
    InventoryItemType type;
    std::string skin;
    bool isDefault;
};

// Returns the first item whose id matches, or null for an unknown id, which is the case the id
// "nobody" relies on.
struct Database : Modules::UiKit::IContentDatabase {
    std::shared_ptr<Modules::UiKit::IContentItem> Get(const std::string& id) override {
        for (const auto& item : items)
            if (item->id == id) return item;
        return nullptr;
    }
    // Kept as SkinItem so that the lookup can compare the id field directly; the pointer converts
    // to the interface on return.
    std::vector<std::shared_ptr<SkinItem>> items;
};

ENGINE_REGISTER_TYPE_INLINE(Database) {
    r.Interface<Modules::UiKit::IContentDatabase>();
}

using Selection = std::tuple<std::string, std::string, std::string, int>;

class SkinSelectionTest : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        // Both registrations have to follow the base SetUp, which resets the engine systems.
        pool = RegisterRewardsPool();
        database = std::make_shared<Database>();
        // The first two items have skin names their enums know. The other three exist in the
        // database but fail at the name, so they get past the id lookup and test the later step.
        database->items = {
            std::make_shared<SkinItem>("connector_default", InventoryItemType::Connector, "Default", true),
            std::make_shared<SkinItem>("pet_owl", InventoryItemType::Pet, "Owl", false),
            std::make_shared<SkinItem>("plumber_bad", InventoryItemType::Plumber, "Wizard", false),
            std::make_shared<SkinItem>("plumber_unnamed", InventoryItemType::Plumber, "4", false),
            std::make_shared<SkinItem>("pet_bad", InventoryItemType::Pet, "owl", false)};
        Modules::General::Services::CreateServiceSingleton<Modules::UiKit::IContentDatabase, Database>(database);
        // Subscribes on the hub's own bus, because the skins under test also come from the hub and
        // announce their choices there.
        ServicesHub::Instance().GameEventService()->LobbyEvents().SkinSelected.Add(
            engine::Owner::Global(),
            [this](const std::string& id, const std::string& category, const std::string& reason, int price) {
                selections.emplace_back(id, category, reason, price);
            });
    }
    Vexo::Services::Skins& Skins() { return ServicesHub::Instance().PlayerDataService()->Skins(); }

    std::shared_ptr<RecordingRewardsPool> pool;
    std::shared_ptr<Database> database;
    std::vector<Selection> selections;
};

TEST_F(SkinSelectionTest, SelectionIsAnnouncedStoredAndToldToThePool) {
    Skins().SetSkinByRewardId("connector_default", "");
    Skins().SetSkinByRewardId("pet_owl", "");
    // Choosing the pet that is already selected is not skipped: it is announced again, and the
    // pool is told a third time.
    Skins().SetSkinByRewardId("pet_owl", "roulette");
    // An empty reason is filled in from the item: "free" for a default item, "owned" for the rest.
    // A given reason, here "roulette", is passed on as it is.
    EXPECT_EQ(selections, (std::vector<Selection>{{"connector_default", "connector", "free", 0},
                                                  {"pet_owl", "pet", "owned", 0},
                                                  {"pet_owl", "pet", "roulette", 0}}));
    // The store receives the skin name, not the reward id: "connector_default" is saved as
    // "Default".
    EXPECT_EQ(Preferences::GetString("connector_skin", ""), "Default");
    EXPECT_EQ(Preferences::GetString("pet_skin", ""), "Owl");
    ASSERT_EQ(pool->selected.size(), 3u);
    // The pool, in contrast, gets the reward id, along with a list name that depends on the item's
    // kind.
    EXPECT_EQ(pool->selected[0], std::make_pair(std::string("AllConnectors"), std::string("connector_default")));
    EXPECT_EQ(pool->selected[1], std::make_pair(std::string("AllPets"), std::string("pet_owl")));
}

TEST_F(SkinSelectionTest, UnknownIdsAndSkinNamesChangeNothing) {
    // A valid choice comes first so that there is a stored pet to preserve. The recorders are then
    // cleared, and whatever they hold later comes from the failing ids.
    Skins().SetSkinByRewardId("pet_owl", "");
    pool->selected.clear();
    selections.clear();
    // An unknown id, a name the enumeration lacks, a number without a name, a name in the wrong case.
    for (const char* id : {"nobody", "plumber_bad", "plumber_unnamed", "pet_bad"}) {
        // A new capture for each id, so the count of one applies to that id alone.
        engine::CaptureLog log;
        Skins().SetSkinByRewardId(id, "chest_room");
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << id;
        EXPECT_TRUE(selections.empty()) << id << ": no event";
        EXPECT_TRUE(pool->selected.empty()) << id << ": the pool is not told";
        // Checks for the key itself, because two of the ids are plumber items and no plumber skin
        // was ever stored. The text "4" is refused since 4 has no name, although a stored "20"
        // reads as Harley.
        EXPECT_FALSE(Preferences::HasKey("plumber_skin")) << id;
        EXPECT_EQ(Preferences::GetString("pet_skin", ""), "Owl") << id;
    }
}

}  // namespace ServicesTest
