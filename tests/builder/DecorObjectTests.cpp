// Decor objects: status, the next closed item, preview and opening; the kit's and the game's item
// animations on the virtual clock.
#include "WorldFixture.h"
#include "builder/Decor/CustomDecorItem.h"
#include "builder/Decor/DecorItem.h"
#include "builder/Decor/DecorObject.h"
#include "engine/scene/Instantiate.h"

namespace buildertest {
namespace {

using engine::platform::Preferences;

// Sets up a home that is open by default and a yard that starts locked, so that a test picks the
// lock state through the location id it passes to Initialize. Every animation is checked by
// stepping the virtual clock to just before and just after a threshold.
class DecorObjectTest : public BuilderScene {
protected:
    void SetUp() override {
        BuilderScene::SetUp();
        WriteBuilderData(R"("locationIds": ["home", "yard"], "locationIdsUnlockedByDefault": ["home"])");
        settings->SetDecorUnlockSoundKey("decor_unlock");
    }
    // An object with one kit item per name; each item's root is a hidden child "Root".
    DecorObject& Bench(const std::vector<std::string>& items) {
        auto& object = SceneObject::Create("Bench");
        for (const auto& name : items) {
            auto& itemObject = object.CreateChild(name);
            auto& root = itemObject.CreateChild("Root");
            // Roots start hidden, so a root that is shown later was switched on by Initialize or
            // by an item's animation.
            root.SetActive(false);
            itemObject.AddComponent<DecorItem>().root = &root.GetTransform();
        }
        return object.AddComponent<DecorObject>();
    }
    // The index follows the order of the names given to Bench.
    static bool RootShown(DecorObject& object, size_t index) {
        return object.DecorItems()[index]->root->GetSceneObject().ActiveSelf();
    }
};

TEST_F(DecorObjectTest, FirstOfThreeOpenCountsOneAndThePreviewTakesTheSecond) {
    // The flag has to be stored before Initialize, which shows the roots of items already open.
    // One open item of three makes the object Incomplete, and the next closed item is Seat at
    // index 1.
    Preferences::SetInt("home_decor_leg", 1);
    DecorObject& bench = Bench({"Leg", "Seat", "Back"});
    bench.Initialize("home");
    EXPECT_EQ(bench.ItemCount(), 3);
    EXPECT_EQ(bench.ItemCompletedCount(), 1);
    EXPECT_EQ(bench.Status(), DecorObjectStatus::Incomplete);
    EXPECT_TRUE(RootShown(bench, 0));
    EXPECT_FALSE(RootShown(bench, 1));

    std::vector<DecorObject*> opened;
    service->decorEvents->ItemOpened.Add(engine::Owner::Global(), [&](DecorObject* o) { opened.push_back(o); });
    bench.PreviewItem();
    EXPECT_EQ(opened, (std::vector<DecorObject*>{&bench}));
    Transform& seat = *bench.DecorItems()[1]->root;
    // The scale drops to zero at once, while the root is still hidden, so the part cannot flash at
    // full size when it appears.
    EXPECT_FLOAT_EQ(seat.LocalScale().y, 0.f);
    // The clock reads 0.55, 0.65 and 0.95 s at the three checks: still hidden, shown, fully grown.
    // Back, at index 2, stays hidden because a preview touches one item only.
    Run(0.55);
    EXPECT_FALSE(RootShown(bench, 1)) << "the kit's preview waits 0.6 s";
    Run(0.1);
    EXPECT_TRUE(RootShown(bench, 1));
    Run(0.3);
    EXPECT_FLOAT_EQ(seat.LocalScale().y, 1.f);
    EXPECT_FALSE(RootShown(bench, 2));
}

TEST_F(DecorObjectTest, StatusFollowsTheLocationAndTheOpenItems) {
    DecorObject& empty = Bench({});
    empty.Initialize("home");
    EXPECT_EQ(empty.Status(), DecorObjectStatus::Complete) << "no items: complete once the location is open";

    // The yard's only item is stored as open, so counting items alone would give Complete. Locked
    // shows that the location's state comes first.
    Preferences::SetInt("yard_decor_leg", 1);
    DecorObject& yardBench = Bench({"Leg"});
    yardBench.Initialize("yard");
    EXPECT_EQ(yardBench.Status(), DecorObjectStatus::Locked) << "all items open, but the location is locked";

    // The decor service needs both the list and its subscriptions before the event below is
    // raised, or the event would not reach these objects.
    service->decor->SetObjects({&empty, &yardBench});
    service->decor->StartListeningSubscriptionRequests();
    service->unlock->UnlockLocation("yard");
    Events().FinishUnlockLocationVisual("yard");
    EXPECT_EQ(yardBench.Status(), DecorObjectStatus::Complete);
}

TEST_F(DecorObjectTest, OpeningStoresTheNextItemAndReportsItsPlacementAndName) {
    std::vector<BuilderDecorEvents::RewardedVideoSucceededInfo> paid;
    service->decorEvents->RewardedVideoSucceeded.Add(
        engine::Owner::Global(),
        [&](const BuilderDecorEvents::RewardedVideoSucceededInfo& info) { paid.push_back(info); });
    DecorObject& bench = Bench({"Seat", "Back"});
    bench.Initialize("home");

    // With no item named, the first closed one is opened, here Seat. The reward name keeps the
    // object's spelling, "decor_Seat", while the stored key is lower case, "home_decor_seat".
    bench.OpenItem(std::nullopt);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_FALSE(paid[0].adPlacement.has_value()) << "a free opening still reports, without placement";
    EXPECT_EQ(paid[0].rewardName, "decor_Seat");
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"decor_unlock"}));
    EXPECT_EQ(Preferences::GetInt("home_decor_seat"), 1);
    EXPECT_EQ(bench.Status(), DecorObjectStatus::Incomplete);
    Run(0.65);
    EXPECT_TRUE(RootShown(bench, 0)) << "the opened item appears after 0.6 s";

    // Back is the last closed item, so this opening makes two of two and the status becomes
    // Complete.
    bench.OpenItem(std::string("DecorReward"));
    EXPECT_EQ(paid.back().adPlacement, "DecorReward");
    EXPECT_EQ(paid.back().rewardName, "decor_Back");
    EXPECT_EQ(bench.Status(), DecorObjectStatus::Complete);

    // Neither call has a closed item left to work on, so the number of reports stays at 2.
    bench.OpenItem(std::nullopt);
    bench.PreviewItem();
    EXPECT_EQ(paid.size(), 2u) << "a complete object ignores further requests";
}

// A copy has to point at its own children. If it kept the original's item references, opening an
// item on the copy would animate the original. The location id comes along without a second
// Initialize.
TEST_F(DecorObjectTest, CopyOfALiveObjectWorksOnItsOwnItems) {
    DecorObject& bench = Bench({"Seat"});
    bench.Initialize("home");
    ASSERT_EQ(bench.ItemCount(), 1);
    auto& copy = *engine::scene::Instantiate(&bench.GetSceneObject()).GetComponent<DecorObject>();
    ASSERT_EQ(copy.DecorItems().size(), 1u);
    EXPECT_EQ(&copy.DecorItems()[0]->GetSceneObject(), &copy.GetSceneObject().Child(0));
    EXPECT_EQ(copy.LocationId(), "home");
}

// SetRoots finds the "Root" child and collects the part below it as a scale item. The preview is
// checked at 0.55, 0.65 and 1.35 s: hidden, part of the way grown, full size.
TEST_F(DecorObjectTest, GamePreviewBouncesInAndTheCloseHidesAfterTheDisappearTime) {
    auto& lamp = SceneObject::Create("Lamp");
    auto& root = lamp.CreateChild("Root");
    auto& part = root.CreateChild("Shade");
    root.SetActive(false);
    auto& item = lamp.AddComponent<CustomDecorItem>();
    item.SetRoots();
    ASSERT_EQ(item.customRoot.Get(), &root.GetTransform());
    ASSERT_EQ(item.scaleItems.size(), 1u);

    item.OpenPreview();
    Run(0.55);
    EXPECT_FALSE(root.ActiveSelf());
    Run(0.1);
    EXPECT_TRUE(root.ActiveSelf());
    // Both bounds are strict, so the check catches the part in the middle of its growth and not at
    // either end.
    EXPECT_GT(part.GetTransform().LocalScale().y, 0.f);
    EXPECT_LT(part.GetTransform().LocalScale().y, 1.f);
    Run(0.7);
    EXPECT_FLOAT_EQ(part.GetTransform().LocalScale().y, 1.f);

    item.ClosePreview();
    // Counted from the close, the checks fall at 0.25, 0.35 and 0.55 s. The part is still
    // shrinking, then at zero and switched off, and only at the last check is the root hidden too.
    Run(0.25);
    EXPECT_GT(part.GetTransform().LocalScale().y, 0.f);
    Run(0.1);
    EXPECT_FLOAT_EQ(part.GetTransform().LocalScale().y, 0.f);
    EXPECT_FALSE(part.ActiveSelf()) << "a shrunk part is switched off";
    EXPECT_TRUE(root.ActiveSelf());
    Run(0.2);
    EXPECT_FALSE(root.ActiveSelf()) << "hidden 0.5 s after the close began";
}

// The close starts at 0 s and the preview at 0.1 s. A close left running would hide the root at
// 0.5 s, and the run ends at 1.5 s, well past that point, so a leftover hide or shrink would show
// in the checks.
TEST_F(DecorObjectTest, PreviewRightAfterACloseStopsTheCloseAndItsShrinks) {
    auto& lamp = SceneObject::Create("Lamp");
    auto& root = lamp.CreateChild("Root");
    auto& part = root.CreateChild("Shade");
    auto& item = lamp.AddComponent<CustomDecorItem>();
    item.SetRoots();
    item.ClosePreview();
    Run(0.1);
    item.OpenPreview();
    Run(1.4);
    EXPECT_TRUE(root.ActiveSelf()) << "the stopped close never hides the root";
    EXPECT_TRUE(part.ActiveSelf());
    EXPECT_FLOAT_EQ(part.GetTransform().LocalScale().y, 1.f);
}

TEST_F(DecorObjectTest, DestroyedItemLeavesNoRunningAnimation) {
    auto& lamp = SceneObject::Create("Lamp");
    auto& root = lamp.CreateChild("Root");
    root.CreateChild("Shade");
    root.SetActive(false);
    auto& item = lamp.AddComponent<CustomDecorItem>();
    item.SetRoots();
    // The item is destroyed while the preview is still in its 0.6 s wait. Running 1.5 s passes the
    // times at which the animation would have touched the root and its part.
    item.OpenPreview();
    engine::scene::Destroy(&lamp);
    EXPECT_NO_THROW(Run(1.5));
    // The log is searched as well, so that an exception which is caught and logged on the way, and
    // never reaches Run, also fails the test.
    EXPECT_EQ(LogText().find("Exception"), std::string::npos) << LogText();
}

}  // namespace
}  // namespace buildertest
