// Item groups: variant previews, the game's unlock with its haptics, the placeholder's states and the
// effects at the group's anchors.
#include "WorldFixture.h"
#include "builder/Data/BuilderVfxData.h"
#include "builder/ItemGroups/CustomItemGroup.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/ItemGroups/ItemGroupVfx.h"
#include "builder/ItemGroups/ItemGroupZeroBuilding.h"

namespace buildertest {
namespace {

using State = ItemGroupZeroBuilding::State;
using Vexo::Services::HapticType;

// Builds a group by hand and drives it with builder events. Look and ScaleY address variants by
// index, which works because the variant objects are the holder's first children, in the order of
// the ids.
class ItemGroupTest : public BuilderScene {
protected:
    // A group "bench" with one variant object per id (named "<id>_look"), built inactive; Wake() starts it.
    template <class G = ItemGroup>
    G& Group(const std::vector<std::string>& variantIds) {
        holder = &SceneObject::Create("Bench");
        // Tests change the group or add components before Wake, so nothing may start while it is
        // being built.
        holder->SetActive(false);
        auto& group = holder->AddComponent<G>();
        group.itemId = "bench";
        for (const auto& id : variantIds) {
            auto& look = holder->CreateChild(id + "_look");
            group.variants.push_back({nullptr, id, &look});
        }
        // Created after the variants to keep child index and variant index equal. It stands for
        // scenery that appears along with a visible variant.
        extra = &holder->CreateChild("Path");
        group.availableWhenVisibleRoots = {extra};
        return group;
    }
    void Wake() { holder->SetActive(true); }
    SceneObject& Look(size_t i) const { return holder->Child(i); }
    float ScaleY(size_t i) const { return Look(i).GetTransform().LocalScale().y; }
    void Preview(const std::string& variantId, const std::string& itemId = "bench") {
        Events().PreviewItemVariant({itemId, variantId});
    }

    SceneObject* holder = nullptr;
    SceneObject* extra = nullptr;
};

TEST_F(ItemGroupTest, WakeHidesEveryVariantAndThePreviewSwapsThem) {
    Group({"a", "b"});
    Wake();
    EXPECT_FALSE(Look(0).ActiveSelf());
    EXPECT_FALSE(Look(1).ActiveSelf());
    EXPECT_FALSE(extra->ActiveSelf());

    Preview("a", "chair");
    EXPECT_FALSE(Look(0).ActiveSelf()) << "another item's preview is ignored";
    Preview("a");
    // Leaves the first look partly grown, so the scale check after the swap shows a reset and not
    // a finished growth.
    Run(0.2);
    Preview("b");
    EXPECT_FALSE(Look(0).ActiveSelf());
    EXPECT_FLOAT_EQ(Look(0).GetTransform().LocalScale().y, 1.f) << "the hidden look is back at unit scale";
    EXPECT_TRUE(Look(1).ActiveSelf());
    EXPECT_TRUE(extra->ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleY(1), 0.f);
    Run(0.3);
    EXPECT_GT(ScaleY(1), 0.f);
    Preview("b");
    EXPECT_FLOAT_EQ(ScaleY(1), 0.f) << "previewing it again restarts its growth";
    // The restarted growth is over within 0.55 s; the 0.3 s before the restart don't count towards
    // it.
    Run(0.55);
    EXPECT_FLOAT_EQ(ScaleY(1), 1.f);
}

// The game's group starts a preview at half height instead of zero and settles at full size within
// 0.8 s.
TEST_F(ItemGroupTest, GamePreviewSpringsFromHalfHeight) {
    Group<CustomItemGroup>({"a"});
    Wake();
    Preview("a");
    EXPECT_FLOAT_EQ(ScaleY(0), 0.5f);
    Run(0.8);
    EXPECT_NEAR(ScaleY(0), 1.f, 1e-4f);
}

// An id has to match exactly one variant. With none or two matches the group logs the problem and
// keeps the current look, so bad data doesn't throw in the middle of a preview.
TEST_F(ItemGroupTest, UnknownOrDoubledVariantIsLoggedAndSkipped) {
    auto& group = Group({"a", "b", "b"});
    Wake();
    Preview("a");
    EXPECT_NO_THROW(Preview("zzz"));
    EXPECT_NO_THROW(Preview("b"));
    EXPECT_TRUE(Look(0).ActiveSelf()) << "the bad previews changed nothing";
    EXPECT_NE(LogText().find("has no variant 'zzz'"), std::string::npos) << LogText();
    EXPECT_NE(LogText().find("more than one variant 'b'"), std::string::npos) << LogText();
    // The count is that of the list, with the doubled id included.
    EXPECT_EQ(group.GetCount(), 3);
}

// The first haptic comes with the unlock, the second 0.4 s later. A preview in between changes the
// visible look but doesn't cancel the second one.
TEST_F(ItemGroupTest, GameUnlockBouncesTheChosenLookWithTwoHapticsApart) {
    Group<CustomItemGroup>({"a", "b"});
    Wake();
    Preview("a");
    Events().UnlockItem({"bench", "b", "free", 10});
    EXPECT_FALSE(Look(0).ActiveSelf());
    EXPECT_TRUE(Look(1).ActiveSelf());
    EXPECT_FLOAT_EQ(ScaleY(1), 0.f);
    ASSERT_EQ(vibration->played.size(), 1u);
    EXPECT_EQ(vibration->played[0].type, HapticType::MediumImpact);
    Preview("a");
    // 0.35 s is just short of the second haptic; the further 0.1 s reaches 0.45 s and passes it.
    Run(0.35);
    EXPECT_TRUE(Look(0).ActiveSelf());
    EXPECT_EQ(vibration->played.size(), 1u);
    Run(0.1);
    ASSERT_EQ(vibration->played.size(), 2u);
    EXPECT_NEAR(vibration->played[1].at - vibration->played[0].at, 0.4, 0.02);
    EXPECT_EQ(vibration->played[1].type, HapticType::MediumImpact);
}

TEST_F(ItemGroupTest, DestroyedGroupPlaysNoLateHaptic) {
    Group<CustomItemGroup>({"a"});
    Wake();
    Events().UnlockItem({"bench", "a", "ads", 10});
    // The second haptic is still pending here; it must be dropped with the group and not run on a
    // destroyed object.
    engine::scene::Destroy(holder);
    Run(0.6);
    EXPECT_EQ(vibration->played.size(), 1u);
    EXPECT_EQ(LogText().find("Exception"), std::string::npos) << LogText();
}

// The name has to end in "_ads", in either letter case. "Benchads" lacks the underscore and
// "Bench_ads_2" doesn't end there, so both cost hammers.
TEST_F(ItemGroupTest, UnlockTypeComesFromTheVariantObjectsName) {
    struct Case {
        std::string name;
        ItemUnlockType expected;
    };
    const std::vector<Case> cases = {{"Bench_ads", ItemUnlockType::RewardedVideo},
                                     {"Bench_ADS", ItemUnlockType::RewardedVideo},
                                     {"Bench_Ads", ItemUnlockType::RewardedVideo},
                                     {"Benchads", ItemUnlockType::Hammers},
                                     {"Bench_ads_2", ItemUnlockType::Hammers}};
    auto& group = Group({});
    for (const Case& c : cases) group.variants.push_back({nullptr, c.name, &holder->CreateChild(c.name)});
    for (size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(group.GetUnlockType(static_cast<int>(i)), cases[i].expected) << cases[i].name;
    // An index outside the list falls back to hammers instead of failing.
    EXPECT_EQ(group.GetUnlockType(99), ItemUnlockType::Hammers);
}

class ZeroBuildingTest : public ItemGroupTest {
protected:
    // Hangs a placeholder with a ruin and a dust object under the group. Call it between Group and
    // Wake: the holder is inactive then, so the fields are set before the placeholder starts.
    ItemGroupZeroBuilding& Placeholder(ItemGroup& group, float destroyingTime) {
        auto& object = holder->CreateChild("Zero");
        auto& zero = object.AddComponent<ItemGroupZeroBuilding>();
        zero.destroyingTime = destroyingTime;
        zero.ZeroObjects = &object.CreateChild("Ruin");
        rubble = &object.CreateChild("Dust");
        zero.objectsActivatedOnDestroying = {rubble};
        group.zeroBuilding = &zero;
        return zero;
    }
    SceneObject* rubble = nullptr;
};

// Destroying while already destroying keeps the running timer and swaps the callback, so the first
// caller is never told.
TEST_F(ZeroBuildingTest, SecondDestroyingOnlyReplacesTheCallback) {
    auto& group = Group({"a"});
    auto& zero = Placeholder(group, 1.f);
    Wake();
    EXPECT_EQ(zero.CurrentState(), State::Visible);
    EXPECT_FALSE(rubble->ActiveSelf());
    int first = 0, second = 0;
    group.PlayZeroBuildingDestroying([&] { ++first; });
    EXPECT_TRUE(rubble->ActiveSelf());
    Run(0.5);
    zero.SetState(State::Destroying, [&] { ++second; });
    // 0.95 s after the first call the one-second timer still runs; at 1.05 s it has ended. A
    // restart at 0.5 s would have lasted until 1.5 s.
    Run(0.45);
    EXPECT_EQ(second, 0) << "the timer was not restarted";
    Run(0.1);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(zero.CurrentState(), State::Invisible);
    EXPECT_FALSE(zero.ZeroObjects->ActiveSelf());
    EXPECT_FALSE(rubble->ActiveSelf());
    // More time passes to show that the callback fires once.
    Run(1.0);
    EXPECT_EQ(second, 1);
}

TEST_F(ZeroBuildingTest, ZeroDestroyingTimeEndsOnTheNextUpdate) {
    auto& group = Group({"a"});
    auto& zero = Placeholder(group, 0.f);
    Wake();
    int done = 0;
    group.PlayZeroBuildingDestroying([&] { ++done; });
    // Even a time of zero doesn't call back from inside the request; the end comes with the next
    // frame, so callers can finish their own work first.
    EXPECT_EQ(done, 0);
    world->Step(1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(zero.CurrentState(), State::Invisible);
}

TEST_F(ZeroBuildingTest, BuiltItemHidesThePlaceholderWhichCanStillBeDestroyedAgain) {
    auto& group = Group({"a"});
    auto& zero = Placeholder(group, 0.5f);
    Wake();
    // An unknown id leaves the placeholder standing, so the site doesn't end up empty.
    group.TryShowVariantImmediately("missing");
    EXPECT_FALSE(Look(0).ActiveSelf());
    EXPECT_EQ(zero.CurrentState(), State::Visible);
    group.TryShowVariantImmediately("a");
    EXPECT_TRUE(Look(0).ActiveSelf());
    EXPECT_TRUE(extra->ActiveSelf());
    EXPECT_EQ(zero.CurrentState(), State::Invisible);

    int done = 0;
    group.PlayZeroBuildingDestroying([&] { ++done; });
    EXPECT_TRUE(zero.ZeroObjects->ActiveSelf()) << "it reappears to be destroyed";
    Run(0.55);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(zero.ZeroObjects->ActiveSelf());
}

// Without a placeholder the callback runs inside the call, so code that waits for it isn't left
// hanging.
TEST_F(ZeroBuildingTest, GroupWithoutPlaceholderFinishesAtOnce) {
    auto& group = Group({"a"});
    Wake();
    int done = 0;
    group.PlayZeroBuildingDestroying([&] { ++done; });
    EXPECT_EQ(done, 1);
}

// Three effects are defined for the shape "round" and none for "oval". Two round anchors and one
// oval anchor then show which events spawn an effect, how long it lasts and what happens to an
// anchor without a template.
class ItemGroupVfxTest : public ItemGroupTest {
protected:
    void SetUp() override {
        ItemGroupTest::SetUp();
        // The effect files are written before the group wakes, so their data can be found from the
        // start.
        WriteFile("Fx/Spot.json", R"({"name": "Spot"})");
        WriteFile("Fx/Switch.json", R"({"name": "Switch"})");
        WriteFile("Fx/Get.json", R"({"name": "Get"})");
        WriteFile("BuilderVfxData.json", R"({"type": "Modules.UiKit.Builder.BuilderVfxData", "fields": {"vfx": [
            ["round", [["Spot", {"asset": "Fx/Spot"}], ["Switch", {"asset": "Fx/Switch"}], ["Get", {"asset": "Fx/Get"}]]]]}})");
        Group({"a"});
        left = &holder->CreateChild("Left");
        right = &holder->CreateChild("Right");
        auto& vfx = holder->AddComponent<ItemGroupVfx>();
        // The right object carries two anchors, one of them oval, so a wrongly spawned effect
        // there would raise the count above 2.
        vfx.anchors = {
            {&left->GetTransform(), "round"}, {&right->GetTransform(), "round"}, {&right->GetTransform(), "oval"}};
        effects = &vfx;
        Wake();
    }
    // Clones are counted by name under both anchors; those already marked for destruction are left
    // out, as they may stay in the child list for a while.
    int Count(const std::string& name) const {
        int n = 0;
        for (SceneObject* anchor : {left, right})
            for (SceneObject* child : anchor->Children())
                if (child->Name() == name + "(Clone)" && !child->IsDestroying()) ++n;
        return n;
    }
    SceneObject* left = nullptr;
    SceneObject* right = nullptr;
    ItemGroupVfx* effects = nullptr;
};

TEST_F(ItemGroupVfxTest, SpotsWhilePreviewedGoneWhenAnotherItemIsPreviewed) {
    Events().StartItemPreview("bench");
    EXPECT_EQ(Count("Spot"), 2) << "an anchor whose shape has no template is skipped";
    // All three anchors have an entry, the oval one included, although just two effects exist.
    EXPECT_EQ(effects->PreviewVfxCount(), 3u);
    Events().StartItemPreview("bench");
    EXPECT_EQ(Count("Spot"), 4) << "a repeated preview adds a second set";
    Events().StartItemPreview("chair");
    world->Step(1);
    EXPECT_EQ(Count("Spot"), 0);
    EXPECT_EQ(effects->PreviewVfxCount(), 0u);
}

TEST_F(ItemGroupVfxTest, SwitchLastsFourSecondsAndGetTwoAndEndsTheSpots) {
    Events().StartItemPreview("bench");
    Preview("a");
    EXPECT_EQ(Count("Switch"), 2);
    // 3.9 s and then 4.1 s bracket the four seconds of the switch effect.
    Run(3.9);
    EXPECT_EQ(Count("Switch"), 2);
    Run(0.2);
    EXPECT_EQ(Count("Switch"), 0);

    Events().UnlockItem({"bench", "a", "free", 1});
    EXPECT_EQ(Count("Get"), 2);
    // The unlock ends the spots left from the preview, while the effects it has just spawned stay.
    world->Step(1);
    EXPECT_EQ(Count("Spot"), 0);
    // Together with the frame above this stays below two seconds; the next 0.2 s goes past them.
    Run(1.85);
    EXPECT_EQ(Count("Get"), 2);
    Run(0.2);
    EXPECT_EQ(Count("Get"), 0);
}

}  // namespace
}  // namespace buildertest
