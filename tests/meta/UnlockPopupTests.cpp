// The popup "Unlock" over the shipped template: the amount label, the 3D reward from a factory or a
// template, its background push and pop, and a continue that acts once and only after the appear step.
#include "RewardScreenFixture.h"
#include "engine/scene/Instantiate.h"
#include "meta/Unlock/PopupUnlockSettings.h"

namespace metatest {
namespace {

using Modules::UiKit::PopupUnlockSettings;

// Shows the popup through the root, so it gets its settings the usual way. The result can be null
// if nothing opened, so callers assert it before use.
UiPopupUnlock* ShowPopup(RewardScreenFixture& f, std::shared_ptr<PopupUnlockSettings> settings) {
    f.root->Show("Unlock", "unlock_by_roulette", settings, nullptr);
    return f.ActivePopup();
}

TEST(UnlockPopup, TheAmountShowsOnlyAboveOne) {
    struct Case {
        int amount;
        bool shown;
    };
    // The cases sit around the limit: 2 is the smallest amount that gets a label. Each has a new
    // fixture, so no popup is left over from the one before.
    for (const Case c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
        SCOPED_TRACE(c.amount);
        RewardScreenFixture f;
        auto settings = std::make_shared<PopupUnlockSettings>();
        settings->rewardAmount = c.amount;
        auto* popup = ShowPopup(f, settings);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(IsShown(popup->rewardAmountText), c.shown);
        if (c.shown) {
            EXPECT_EQ(popup->rewardAmountText->Text(), "2");
        }
        EXPECT_FALSE(IsShown(popup->rewardImage)) << "no sprite, no image";
    }
}

TEST(UnlockPopup, AFactoryBeatsTheTemplateAndTheRewardHidesBehindAnotherPopup) {
    RewardScreenFixture f;
    std::shared_ptr<engine::scene::SceneObject> blueprint = engine::scene::SceneObject::CreateDetached("FromTemplate");
    auto settings = std::make_shared<PopupUnlockSettings>();
    // Both sources are set on purpose. The single child found under the root below shows that the
    // template was not copied in beside the factory's object.
    settings->rewardObject = blueprint;
    settings->rewardObjectFactory = [](engine::scene::Transform& parent) {
        auto& made = engine::scene::SceneObject::Create("FromFactory");
        made.GetTransform().SetParent(&parent, false);
        return &made;
    };
    auto* popup = ShowPopup(f, settings);
    ASSERT_NE(popup, nullptr);
    auto& rewardRoot = *popup->rewardRoot;
    ASSERT_EQ(rewardRoot.ChildCount(), 1u);
    auto* reward = popup->RewardObjectInstance();
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Name(), "FromFactory");
    EXPECT_NE(reward->GetComponent<engine::anim::Animator>(), nullptr) << "an animator is added";

    // The popup stays open underneath, and only its 3D reward is switched off. Hiding the upper
    // popup must switch the same instance on again.
    f.root->Show("Message", "test", nullptr, nullptr);
    EXPECT_FALSE(reward->ActiveSelf()) << "covered by another popup";
    f.root->Hide("Message", "close", nullptr, nullptr);
    EXPECT_TRUE(reward->ActiveSelf()) << "uncovered again";
}

TEST(UnlockPopup, ContinueClosesOnceAndDestroysTheReward) {
    RewardScreenFixture f;
    int closes = 0;
    auto settings = std::make_shared<PopupUnlockSettings>();
    settings->rewardObject = engine::scene::SceneObject::CreateDetached("Reward");
    settings->onScreenHide = [&] { ++closes; };
    auto* popup = ShowPopup(f, settings);
    ASSERT_NE(popup, nullptr);
    // Taken while the popup is open, because this reference can still be tested after the object
    // is destroyed, when a plain pointer could not.
    engine::Ref<engine::scene::SceneObject> reward(popup->RewardObjectInstance());
    ASSERT_TRUE(reward);
    Press(popup->continueButton);
    // The repeated press must not call onScreenHide or hide the popup again.
    Press(popup->continueButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(f.Count("hidden:Unlock:close"), 1);
    // The destruction is checked only after one more frame.
    f.world.Step();
    EXPECT_FALSE(reward) << "the 3D reward goes with the popup";
}

TEST(UnlockPopup, ContinueDoesNothingBeforeTheAppearStep) {
    RewardScreenFixture f;
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>("Blueprints/Gui/Popups/Unlock");
    ASSERT_NE(blueprint, nullptr);
    // The popup is instantiated straight from its blueprint, not shown through the root, so it has
    // never been through the appear step when Hide is called.
    auto& copy = engine::scene::Instantiate(blueprint.get());
    copy.SetActive(true);
    auto* popup = copy.GetComponent<UiPopupUnlock>();
    ASSERT_NE(popup, nullptr);
    popup->Hide();
    EXPECT_FALSE(f.Has("hidden:Unlock:close"));
}

TEST(UnlockPopup, OtherSettingsFailWithAnInvalidCast) {
    RewardScreenFixture f;
    // The root does not swallow the failed cast: the exception comes out of Show to whoever opened
    // the popup.
    EXPECT_THROW(f.root->Show("Unlock", "test", std::make_shared<Modules::UiKit::FlowKit::IScreenSettings>(), nullptr),
                 engine::InvalidCastException);
}

}  // namespace
}  // namespace metatest
