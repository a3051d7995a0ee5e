// The stored unlock state of items and locations, and the unlock service's order over it.
#include "BuilderFixture.h"

namespace buildertest {
namespace {

using engine::platform::Preferences;

// Two items in unlock order, A at 10 with three variants and B at 5 with one. B is the cheaper, so
// a test can tell "next in order" from "first affordable". SetUp does not register the services;
// tests that need them call RegisterServices themselves.
class UnlockTest : public BuilderWorld {
protected:
    void SetUp() override {
        BuilderWorld::SetUp();
        WriteBuilderData(R"("itemsUnlockOrder": )" + Items({{"A", 10, {"a1", "a2", "a3"}}, {"B", 5, {"b1"}}}) +
                         R"(, "locationIds": ["home", "park", "pier"], "locationIdsUnlockedByDefault": ["home"])");
    }
    BuilderUnlockService& Unlock() { return *service->unlock; }
};

TEST_F(UnlockTest, ItemVariantFlagsInVariantOrder) {
    // Each item and variant pair has a preference of its own, such as builder_item_unlocked_A_a2.
    // This local storage and the service agree because both go by those preferences.
    ItemsUnlockStorage storage;
    EXPECT_TRUE(storage.GetUnlockedVariantIds("A").empty());
    storage.UnlockVariantId("A", "a2");
    EXPECT_EQ(Preferences::GetInt("builder_item_unlocked_A_a2"), 1);
    EXPECT_EQ(storage.GetUnlockedVariantIds("A"), (std::vector<std::string>{"a2"}));
    // The flags are set in the order a2, a3, a1, so a list kept in order of unlocking would fail
    // the check below.
    storage.UnlockVariantId("A", "a3");
    storage.UnlockVariantId("A", "a1");
    EXPECT_EQ(storage.GetUnlockedVariantIds("A"), (std::vector<std::string>{"a1", "a2", "a3"}));
    EXPECT_EQ(Unlock().GetUnlockedVariantId("A"), "a1") << "the first flagged one in variant order";
    EXPECT_EQ(Unlock().GetUnlockedVariantId("B"), "");
    // An id missing from the data is an error, unlike a known item with nothing unlocked, which
    // gives an empty list.
    EXPECT_THROW(storage.GetUnlockedVariantIds("Z"), engine::InvalidOperationException);
}

TEST_F(UnlockTest, LocationsOpenByDefaultOrByTheirFlag) {
    // The two queries differ on purpose of use: ask IsLocationUnlocked whether a location is open,
    // since the stored list leaves out those open by default.
    LocationsUnlockStorage storage;
    EXPECT_TRUE(Unlock().IsLocationUnlocked("home")) << "open by default without a key";
    EXPECT_TRUE(storage.GetUnlockedLocationIds().empty()) << "yet not listed as unlocked";
    EXPECT_FALSE(Unlock().IsLocationUnlocked("park"));

    storage.UnlockLocation("pier");
    storage.UnlockLocation("park");
    EXPECT_EQ(Preferences::GetInt("builder_location_unlocked_park"), 1);
    EXPECT_EQ(storage.GetUnlockedLocationIds(), (std::vector<std::string>{"park", "pier"})) << "data order";
    EXPECT_TRUE(Unlock().IsLocationUnlocked("park"));
}

TEST_F(UnlockTest, QueueCountsTheKeyWhateverItHolds) {
    // A stored 0 still counts as queued, because only the key's presence matters. Leaving the
    // queue therefore has to delete the key.
    Preferences::SetInt("builder_location_queued_park", 0);
    EXPECT_TRUE(Unlock().IsLocationQueued("park"));
    const int flushes = store->FlushCount();
    // Despite its name, this call takes the location out of the queue; QueueLocationUnlock puts it
    // in.
    Unlock().EnqueueLocationUnlock("park");
    EXPECT_FALSE(Unlock().IsLocationQueued("park"));
    EXPECT_GT(store->FlushCount(), flushes) << "the deletion saves the store";

    Unlock().QueueLocationUnlock("pier");
    EXPECT_TRUE(Unlock().IsLocationQueued("pier"));
    Unlock().UnlockLocation("pier");
    EXPECT_FALSE(Unlock().IsLocationQueued("pier")) << "unlocking takes it out of the queue";
    EXPECT_TRUE(Unlock().IsLocationUnlocked("pier"));
}

TEST_F(UnlockTest, ItemsAreOfferedStrictlyInOrderWhenAffordable) {
    RegisterServices();
    // Seven stars would pay for B at 5 but not for A at 10, and A still blocks the line. The price
    // query ignores the balance and reports A's 10.
    stars = 7;
    EXPECT_EQ(Unlock().GetNextUnlockItemData(), nullptr) << "A cannot be paid and B is not considered";
    EXPECT_EQ(Unlock().GetNextUnlockPrice(), 10);
    stars = 10;
    ASSERT_NE(Unlock().GetNextUnlockItemData(), nullptr);
    EXPECT_EQ(Unlock().GetNextUnlockItemData()->Id(), "A");

    Unlock().UnlockItem("A", "a3", "free", 10);
    ASSERT_NE(Unlock().GetNextUnlockItemData(), nullptr);
    EXPECT_EQ(Unlock().GetNextUnlockItemData()->Id(), "B") << "any variant counts as built";
    EXPECT_EQ(Unlock().GetNextUnlockPrice(), 5);
    Unlock().UnlockItem("A", "a1", "free", 10);
    EXPECT_EQ(Unlock().GetNextUnlockItemData()->Id(), "B") << "a second variant of A changes nothing";
    EXPECT_EQ(service->GetNextUnlockPrice(), 5);

    Unlock().UnlockItem("B", "b1", "ads", 5);
    // A null item alone is ambiguous, as it also means "cannot be paid yet". The price of -1 marks
    // the end of the order.
    EXPECT_EQ(Unlock().GetNextUnlockItemData(), nullptr);
    EXPECT_EQ(Unlock().GetNextUnlockPrice(), -1);
}

TEST_F(UnlockTest, UnlockItemRecordsPlaysAndRaisesOnceWithoutPaying) {
    RegisterServices();
    int spent = 0;
    // A charge made inside UnlockItem would show up here; paying is left to the caller.
    settings->SetSpendMoney([&](int price, const std::string&) { spent += price; });
    std::vector<BuilderEvents::ItemUnlockInfo> raised;
    service->events->ItemUnlocked.Add(engine::Owner::Global(), [&](const BuilderEvents::ItemUnlockInfo& info) {
        // Checked inside the handler, because once UnlockItem has returned, the order of recording
        // and raising can no longer be seen.
        EXPECT_EQ(Preferences::GetInt("builder_item_unlocked_B_b1"), 1) << "recorded before the event";
        raised.push_back(info);
    });

    // The price 42 differs from B's 5 in the data, so the event is seen to carry the caller's
    // number.
    Unlock().UnlockItem("B", "b1", "ads", 42);
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].itemId, "B");
    EXPECT_EQ(raised[0].variantId, "b1");
    EXPECT_EQ(raised[0].reason, "ads");
    EXPECT_EQ(raised[0].price, 42);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"building_unlock"}));
    EXPECT_EQ(spent, 0);
}

TEST_F(UnlockTest, WithoutARegisteredServiceNothingIsOfferedOrHalfRecorded) {
    EXPECT_THROW(Unlock().GetNextUnlockItemData(), engine::InvalidOperationException);
    EXPECT_EQ(Unlock().GetNextUnlockPrice(), 10) << "the price needs no settings";
    // The failure must come before the flag is written. Otherwise the variant would stay recorded
    // as unlocked although its event was never raised.
    EXPECT_THROW(Unlock().UnlockItem("A", "a1", "free", 10), engine::InvalidOperationException);
    EXPECT_FALSE(Preferences::HasKey("builder_item_unlocked_A_a1"));

    RegisterServices();
    // The second gap: the service is registered but has no settings. It must fail just as early,
    // again leaving no flag.
    service->settings = nullptr;
    EXPECT_THROW(Unlock().UnlockItem("A", "a1", "free", 10), engine::InvalidOperationException);
    EXPECT_FALSE(Preferences::HasKey("builder_item_unlocked_A_a1"));
    service->settings = std::make_shared<BuilderSettings>();
    EXPECT_THROW(Unlock().GetNextUnlockItemData(), engine::InvalidOperationException) << "no currency test";
}

}  // namespace
}  // namespace buildertest
