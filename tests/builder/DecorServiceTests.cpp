// The decor list, the stored decor flags and the new-decor badge.
#include "WorldFixture.h"
#include "builder/Decor/DecorItem.h"
#include "builder/Decor/DecorObject.h"

namespace buildertest {
namespace {

using engine::platform::Preferences;

// Objects here have no items and no location. Their status is set directly, which is enough for
// the list, the count and the badge.
class DecorServiceTest : public BuilderScene {
protected:
    DecorObject& Object(const std::string& name, DecorObjectStatus status = DecorObjectStatus::None) {
        auto& object = SceneObject::Create(name).AddComponent<DecorObject>();
        object.SetStatus(status);
        return object;
    }
    BuilderDecorService& decor() { return *service->decor; }
};

// SetObjects adds to the list and does not replace it. {a} gives 1, {a, b, a} gives 2, and the
// empty call after a is destroyed drops a but keeps b, giving 1. The event is raised each time,
// even for the empty call.
TEST_F(DecorServiceTest, SetObjectsListsEachOnceDropsDestroyedAndRaisesEveryCall) {
    std::vector<size_t> raised;
    service->decorEvents->OnUpdateDecorObjects.Add(
        engine::Owner::Global(), [&](const std::vector<DecorObject*>& list) { raised.push_back(list.size()); });
    DecorObject& a = Object("a");
    DecorObject& b = Object("b");
    decor().SetObjects({&a});
    decor().SetObjects({&a, &b, &a});
    EXPECT_EQ(decor().DecorObjects(), (std::vector<DecorObject*>{&a, &b}));
    engine::scene::DestroyImmediate(&a.GetSceneObject());
    decor().SetObjects({});
    EXPECT_EQ(decor().DecorObjects(), (std::vector<DecorObject*>{&b}));
    EXPECT_EQ(raised, (std::vector<size_t>{1, 2, 1}));
}

TEST_F(DecorServiceTest, OnlyIncompleteObjectsCountAsWorkable) {
    // One object of each status goes in and the count is 1: Locked cannot be worked on yet and
    // Complete has nothing left to open.
    decor().SetObjects({&Object("locked", DecorObjectStatus::Locked), &Object("open", DecorObjectStatus::Incomplete),
                        &Object("done", DecorObjectStatus::Complete)});
    EXPECT_EQ(decor().GetQuantityUnlockedObjects(), 1);
    EXPECT_TRUE(decor().HaveAvailableToUnlock());
    EXPECT_TRUE(service->HaveAvailableToUnlock()) << "the service's progress contract answers the same";
}

TEST_F(DecorServiceTest, BadgeRisesOnShowAndFallsWhenTheListIsScrolledTo) {
    // The stored number is the count last seen by the player. Two objects are now Incomplete
    // against a stored 1, yet the badge rises only when BuilderShowed makes the comparison, not
    // when listening starts.
    Preferences::SetInt("decor_quantity_unlocked", 1);
    decor().SetObjects({&Object("a", DecorObjectStatus::Incomplete), &Object("b", DecorObjectStatus::Incomplete)});
    decor().StartListeningSubscriptionRequests();
    EXPECT_FALSE(decor().IsNewObjects());
    Events().ShowBuilder();
    EXPECT_TRUE(decor().IsNewObjects());
    EXPECT_TRUE(service->IsNewObjects());

    // The scroll stores the current count, 2, as the new base and clears the flag, so the same two
    // objects are no longer new.
    service->decorEvents->RequestDecorScroll();
    EXPECT_EQ(Preferences::GetInt("decor_quantity_unlocked"), 2);
    EXPECT_FALSE(decor().IsNewObjects());
    EXPECT_EQ(Preferences::GetInt("is_new_objects"), 0);
}

TEST_F(DecorServiceTest, ListeningTwiceLeavesOneSubscriptionPerEventAndStopEndsThem) {
    decor().StartListeningSubscriptionRequests();
    // The second start must not add handlers, or each event would be handled twice.
    decor().StartListeningSubscriptionRequests();
    EXPECT_EQ(Events().LocationVisualUnlockFinished.Count(), 1u);
    EXPECT_EQ(Events().BuilderShowed.Count(), 1u);
    EXPECT_EQ(service->decorEvents->DecorScrollRequest.Count(), 1u);
    decor().StopListeningSubscriptionRequests();
    // Counts cannot be negative, so a sum of zero means that each of the three events has lost its
    // subscription.
    EXPECT_EQ(Events().BuilderShowed.Count() + Events().LocationVisualUnlockFinished.Count() +
                  service->decorEvents->DecorScrollRequest.Count(),
              0u);
}

using DecorServiceWithoutService = BuilderWorld;

// Uses the plain world fixture, without the builder service. Starting, stopping and listing must
// not throw; the list is still kept, and the absence is noted in the log.
TEST_F(DecorServiceWithoutService, ListeningAndListingWithoutARegisteredServiceDoNothing) {
    engine::testing::World world;
    BuilderDecorService orphan;
    EXPECT_NO_THROW(orphan.StartListeningSubscriptionRequests());
    EXPECT_NO_THROW(orphan.StopListeningSubscriptionRequests());
    auto& object = SceneObject::Create("a").AddComponent<DecorObject>();
    EXPECT_NO_THROW(orphan.SetObjects({&object}));
    EXPECT_EQ(orphan.DecorObjects().size(), 1u);
    EXPECT_NE(LogText().find("not registered"), std::string::npos) << LogText();
}

// GetName keeps the object's spelling; only the stored key is lowered. "Garden_A" and
// "decor_Vase_BIG" become "garden_a_decor_vase_big", so two names that differ only in case share
// one flag.
TEST_F(DecorServiceTest, ItemFlagKeyIsLowerCaseLocationThenDecorThenObjectName) {
    auto& item = SceneObject::Create("Vase_BIG").AddComponent<DecorItem>();
    EXPECT_EQ(item.GetName(), "decor_Vase_BIG");
    EXPECT_FALSE(decor().IsItemCompleted("Garden_A", item));
    decor().UnlockItem("Garden_A", item);
    EXPECT_EQ(Preferences::GetInt("garden_a_decor_vase_big"), 1);
    EXPECT_TRUE(decor().IsItemCompleted("garden_A", item)) << "any spelling of the location finds the same flag";
}

}  // namespace
}  // namespace buildertest
