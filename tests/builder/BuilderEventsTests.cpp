// The builder's event hub: listener order and identity, the snapshot raise, and the camera payloads.
#include "BuilderFixture.h"
#include "builder/Data/RewardedVideoRewards.h"
#include "engine/scene/Scene.h"
#include "tests/support/World.h"

namespace buildertest {
namespace {

using Info = BuilderEvents::ItemUnlockInfo;
using Handler = engine::Event<const Info&>::Handler;

TEST(BuilderEventsTest, ListenerIdentityAndCounts) {
    BuilderEvents events;
    int calls = 0;
    // The handler is kept in a variable because removal goes by the handler's identity; a second
    // lambda with the same body would not match it.
    const Handler counter([&](const Info&) { ++calls; });
    EXPECT_FALSE(events.ItemUnlocked.Remove(counter)) << "never added";
    events.UnlockItem({});
    EXPECT_EQ(calls, 0) << "raising without listeners does nothing";

    // Adding the same handler twice makes two subscriptions, so one raise takes the count from 0
    // to 2. After one removal the next raise adds 1 and gives 3, and after the second removal it
    // stays at 3.
    events.ItemUnlocked.Add(engine::Owner::Global(), counter);
    events.ItemUnlocked.Add(engine::Owner::Global(), counter);
    events.UnlockItem({});
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(events.ItemUnlocked.Remove(counter));
    events.UnlockItem({});
    EXPECT_EQ(calls, 3) << "one removal leaves the second subscription";
    EXPECT_TRUE(events.ItemUnlocked.Remove(counter));
    events.UnlockItem({});
    EXPECT_EQ(calls, 3);
}

TEST(BuilderEventsTest, ARaiseRunsTheListenersOfItsStart) {
    BuilderEvents events;
    std::vector<std::string> order;
    // Declared before it is assigned, because the lambda captures it by reference in order to
    // remove itself while it runs.
    Handler self;
    const Handler late([&](const Info&) { order.push_back("late"); });
    self = Handler([&](const Info& info) {
        order.push_back("self:" + info.reason);
        events.ItemUnlocked.Remove(self);
        events.ItemUnlocked.Add(engine::Owner::Global(), late);
    });
    events.ItemUnlocked.Add(engine::Owner::Global(), self);
    events.ItemUnlocked.Add(engine::Owner::Global(), [&](const Info& info) { order.push_back("next:" + info.reason); });

    // The first raise works on the listeners present when it began: "self" removes itself and adds
    // "late", yet "next" is not skipped and "late" stays silent. The changes show only in the
    // second raise, where "self" is gone and "late" runs after "next" because it was added last.
    events.UnlockItem({"A", "a", "first", 1});
    EXPECT_EQ(order, (std::vector<std::string>{"self:first", "next:first"}));
    order.clear();
    events.UnlockItem({"A", "a", "second", 1});
    EXPECT_EQ(order, (std::vector<std::string>{"next:second", "late"}));
}

TEST(BuilderEventsTest, EachRaiseOperationFeedsItsOwnEvent) {
    BuilderEvents events;
    // Each listener appends its own mark, so the final string shows which events were raised, in
    // which order and with which payload.
    std::string seen;
    const auto g = engine::Owner::Global();
    events.BuilderShowed.Add(g, [&] { seen += "showed;"; });
    events.CameraFreeLookSetActive.Add(g, [&](bool on) { seen += on ? "free:on;" : "free:off;"; });
    events.ItemUnlockPanelRequested.Add(g, [&](const std::string& id) { seen += "panel:" + id + ";"; });
    events.LocationVisualUnlockFinished.Add(g, [&](const std::string& id) { seen += "located:" + id + ";"; });
    events.DecorUnlocked.Add(g, [&](const Info& i) { seen += "decor:" + i.variantId + ";"; });
    events.ItemUnlockedForRewardedVideo.Add(
        g, [&](const BuilderEvents::ItemUnlockForRewardedVideoInfo& i) { seen += "rv:" + i.rewardName + ";"; });
    events.OnExit.Add(g, [&] { seen += "exit;"; });

    events.ShowBuilder();
    events.SetCameraFreeLookActive(false);
    events.RequestItemUnlockPanel("A");
    // Nothing listens to the start of the location visual, nor to the plain item unlock below, so
    // neither may leave a mark. A mark from them would mean that a raise had reached another
    // event.
    events.StartUnlockLocationVisual("park");
    events.FinishUnlockLocationVisual("park");
    events.UnlockItem({"A", "a", "free", 1});
    events.UnlockDecor({"decor", "Bench", "ads", 0});
    // The reward name is made from the item and variant ids, so "A" and "a" give the "builder_A_a"
    // expected below.
    events.UnlockItemForRewardedVideo({"BuilderUnlock", RewardedVideoRewards::GetWithBuilderItemVariant("A", "a")});
    events.Exit();
    EXPECT_EQ(seen, "showed;free:off;panel:A;located:park;decor:Bench;rv:builder_A_a;exit;");
}

TEST(BuilderEventsTest, CameraAnchorCopiesAndAppliesTheWorldPose) {
    engine::testing::World world;
    auto& parent = engine::scene::SceneObject::Create("parent");
    parent.GetTransform().SetPosition({10.f, 0.f, 0.f});
    auto& anchor = parent.CreateChild("anchor");
    // The anchor lies at (1, 2, 3) under a parent at (10, 0, 0), so its world position is (11, 2,
    // 3). A copy of the local position would give x = 1 and fail.
    anchor.GetTransform().SetLocalPosition({1.f, 2.f, 3.f});
    anchor.GetTransform().SetLocalRotation(engine::Quaternion::Euler({0.f, 90.f, 0.f}));

    const auto info = BuilderEvents::CameraAnchorInfo::CreateWithTransform(anchor.GetTransform());
    EXPECT_NEAR(info.position.x, 11.f, 1e-4f);
    EXPECT_NEAR(info.position.z, 3.f, 1e-4f);
    EXPECT_FALSE(info.targetTransform) << "no target recorded by the copy";

    auto& camera = engine::scene::SceneObject::Create("camera");
    // Applying also records the target in the info, so it is done on a copy and the original keeps
    // the pose that the results are compared with.
    auto applied = info;
    applied.ApplyToTransform(camera.GetTransform());
    EXPECT_NEAR(camera.GetTransform().Position().x, 11.f, 1e-4f);
    EXPECT_NEAR(camera.GetTransform().Position().y, 2.f, 1e-4f);
    EXPECT_NEAR(engine::Quaternion::Angle(camera.GetTransform().Rotation(), info.rotation), 0.f, 1e-2f);
    EXPECT_EQ(applied.targetTransform.Get(), &camera.GetTransform());

    const auto move = BuilderEvents::CameraMoveStartInfo::CreateWithTransform(anchor.GetTransform());
    EXPECT_NEAR(move.Target().position.y, 2.f, 1e-4f);
}

}  // namespace
}  // namespace buildertest
