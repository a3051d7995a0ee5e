// The game's three-item shop over a UI root built in code: the shop stays after an offer and leaves on
// its own 0.5 s (unscaled) after the last popup, the no-thanks button fades in late, and the shop
// scene's character is the selected plumber skin, made again only when the selection changed.
#include "MetaScreensFixture.h"
#include "builder/Props/JudgeAnimationEventSilencer.h"
#include "engine/core/base/Time.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "level/Characters/CharacterHelpers.h"
#include "screens/ThreeItemShop/MyThreeItemsShopScreenSettings.h"
#include "ui/UiKit/Managers/UiItemEvents.h"

namespace screenstest {
namespace {

using Modules::UiKit::ThreeItemShopRewardSlot;
using MetaType = MetaCharactersController::MetaType;

// Builds the shop screen and its scene view in code, then records each hide that starts while the
// fixture lives. Call Open first and check its result: View and OpenSlot go through the shop
// pointer, which is null until then.
struct ShopWorld : MetaScreens {
    std::vector<std::string> hides;
    Modules::Trellon::Ioc::SubscriptionToken token;
    MyThreeItemsShopScreen* shop = nullptr;

    ShopWorld() : MetaScreens(ShopLists()) {
        auto& screen = NewScreen<MyThreeItemsShopScreen>("ThreeItemShop");
        SceneObject& object = screen.GetSceneObject();
        for (int i = 0; i < 3; ++i)
            screen.slots.emplace_back(
                &object.CreateChild("Slot" + std::to_string(i)).AddComponent<ThreeItemShopRewardSlot>());
        screen.slotsCanvasGroup =
            engine::Ref<engine::ui::CanvasGroup>(&object.CreateChild("Slots").AddComponent<engine::ui::CanvasGroup>());
        screen.buttonClose = engine::Ref<engine::ui::Button>(&AddButton(object, "Close"));
        screen.noThanksButton = engine::Ref<engine::ui::Button>(&AddButton(object, "NoThanks"));

        // A detached object used as a blueprint. The screen gets the shared pointer at the end of
        // this block, which keeps the view alive after the constructor returns.
        std::shared_ptr<SceneObject> view = SceneObject::CreateDetached("ShopView");
        auto& shopView = view->AddComponent<CustomThreeItemShopView>();
        shopView.metaCharactersController =
            engine::Ref<MetaCharactersController>(&AddCharacters(*view, MetaType::ThreeItemsShop));
        shopView.spawnCharacterEffect = engine::Ref<engine::render::ParticleSystem>(&AddEffect(*view, "CharacterFx"));
        shopView.spawnPetEffect = engine::Ref<engine::render::ParticleSystem>(&AddEffect(*view, "PetFx"));
        shopView.cameraAnchor = engine::Ref<engine::scene::Transform>(&view->CreateChild("Anchor").GetTransform());
        screen.shopViewBlueprint = view;

        // Stores the screen's id and its result as one text, such as "ThreeItemShop:close". The
        // handler captures this, so the destructor has to unsubscribe before the fixture goes.
        token = Modules::Trellon::Ioc::EventDispatcher::Subscribe<Modules::UiKit::ScreenHideStarted>(
            [this](const Modules::UiKit::ScreenHideStarted& e) {
                hides.push_back(e.Definition.Id() + ":" + e.Result);
            });
    }
    ~ShopWorld() {
        Modules::Trellon::Ioc::EventDispatcher::Unsubscribe(token);
        // The time scale is global. The paused case sets it to 0, and putting it back here also
        // covers a test that an assert ends early.
        engine::Time::SetTimeScale(1.f);
    }

    MyThreeItemsShopScreen* Open() {
        shop = Show<MyThreeItemsShopScreen>("ThreeItemShop", std::make_shared<MyThreeItemsShopScreenSettings>());
        return shop;
    }
    // Null when the screen has no view or one of another type, so tests assert on it before use.
    CustomThreeItemShopView* View() const { return dynamic_cast<CustomThreeItemShopView*>(shop->ShopView()); }
    // Presses the slot's price button. An index outside 0 to 2 throws from at(), a negative one
    // too, as the cast makes it huge.
    void OpenSlot(int i) { shop->slots.at(static_cast<std::size_t>(i))->PriceButton_OnClick(); }
    // Real time, which goes on at time scale 0; waits measured from it still end in the paused
    // case.
    double Now() { return world.Clock().RealSeconds(); }
};

TEST(ThreeItemShopScreen, TheShopStaysAfterAnOfferAndLeavesHalfASecondAfterTheLastPopupEvenPaused) {
    // The second run is paused while the shop waits to leave. A delay counted in scaled time would
    // pass the first run and not end in the second.
    for (float scale : {1.f, 0.f}) {
        SCOPED_TRACE(scale);
        ShopWorld f;
        ASSERT_NE(f.Open(), nullptr);
        ASSERT_NE(f.View(), nullptr);
        f.OpenSlot(0);
        ASSERT_NE(f.Unlock(), nullptr) << "the offer shows in the reward popup";
        EXPECT_EQ(f.Unlock()->kept->RewardAmount(), f.shop->Infos()[0].reward->Amount);
        // Chosen while the popup is open, so the character has to change when it closes. With the
        // same skin there would be nothing to spawn again and no effect to look for.
        MetaContent::Select(PlumberSkinType::Ninja);  // as a won skin would
        f.CloseUnlock();
        EXPECT_TRUE(f.View()->spawnCharacterEffect->IsPlaying()) << "the buying animation re-made the character";
        // Four times the leaving delay, so a shop that left after its first offer would be caught
        // here.
        f.AdvanceTo(f.Now() + 2.0);
        EXPECT_TRUE(f.hides.empty()) << "offers are left";

        f.OpenSlot(1);
        f.CloseUnlock();
        f.OpenSlot(2);
        // Set just before the last popup closes, so the earlier offers run at normal speed in both
        // cases.
        engine::Time::SetTimeScale(scale);
        f.CloseUnlock();
        // The controls are locked from the moment the last popup closes, so a press during the
        // wait cannot start a second hide. They are open again once the hide has started.
        EXPECT_FALSE(f.shop->buttonClose->Interactable());
        EXPECT_FALSE(f.shop->noThanksButton->Interactable());
        EXPECT_FALSE(f.shop->slotsCanvasGroup->Interactable());
        const double closed = f.Now();
        // The two checks sit 0.05 s on either side of the half second, which leaves room for whole
        // frames.
        f.AdvanceTo(closed + 0.45);
        EXPECT_TRUE(f.hides.empty());
        f.AdvanceTo(closed + 0.55);
        EXPECT_EQ(f.hides, std::vector<std::string>{"ThreeItemShop:close"});
        EXPECT_TRUE(f.shop->buttonClose->Interactable());
        // Waits well past the hide to show that the delay does not fire again.
        f.AdvanceTo(closed + 2.0);
        EXPECT_EQ(f.hides.size(), 1u) << "left once";
    }
}

TEST(ThreeItemShopScreen, NoThanksIsHiddenForTwoSecondsThenFadesInAndLeaves) {
    ShopWorld f;
    ASSERT_NE(f.Open(), nullptr);
    SceneObject& noThanks = f.shop->noThanksButton->GetSceneObject();
    auto* group = noThanks.GetComponent<engine::ui::CanvasGroup>();
    const double shown = f.Now();
    // Just short of the two seconds. The button must be inactive as well as transparent, since
    // alpha alone would not show that the object is off.
    f.AdvanceTo(shown + 1.95);
    EXPECT_FALSE(noThanks.ActiveSelf());
    EXPECT_FLOAT_EQ(group->Alpha(), 0.f);
    // The fade runs from 2 to 4 seconds, so this is its middle. The wide bounds leave the curve
    // open and ask just that the value is on its way.
    f.AdvanceTo(shown + 3.0);
    EXPECT_TRUE(noThanks.ActiveSelf());
    EXPECT_GT(group->Alpha(), 0.05f);
    EXPECT_LT(group->Alpha(), 0.95f) << "half-way through its fade";
    f.AdvanceTo(shown + 4.05);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.f);
    // No frame is stepped before the check, so the hide has to start within the click itself, with
    // the same result text as when the shop leaves on its own.
    f.shop->noThanksButton->onClick.Invoke();
    EXPECT_EQ(f.hides, std::vector<std::string>{"ThreeItemShop:close"});
}

TEST(MetaCharacters, TheSelectedSkinIsSpawnedAtTheScenesSizeAndOnlyAgainWhenItChanged) {
    // What a scene type asks of the character: its scale, and whether it carries the hammer. The
    // shop shadow is the opposite of the hammer.
    struct Case {
        MetaType type;
        float size;
        bool hammer;
    };
    for (const Case& c : {Case{MetaType::ThreeItemsShop, 0.13f, false}, Case{MetaType::PowerMeter, 95.f, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        SettingsWorld f;
        SceneObject& holder = SceneObject::Create("Holder");
        auto& characters = AddCharacters(holder, c.type);
        // The holder is active, so adding the component is enough to spawn; SpawnCharacter has not
        // been called yet.
        auto* first = characters.CurrentPlayerBlueprint();
        ASSERT_NE(first, nullptr) << "spawned when enabled";
        EXPECT_EQ(first->GetTransform().Parent(), &characters.GetTransform());
        // rfind with position 0 looks at the start alone, so this asks for the prefix and allows
        // any ending.
        EXPECT_EQ(first->Name().rfind("Plumber", 0), 0u) << first->Name();
        EXPECT_FLOAT_EQ(first->GetTransform().LocalScale().x, c.size);
        auto* animator = characters.CurrentAnimator();
        ASSERT_NE(animator, nullptr);
        EXPECT_EQ(animator->Controller(), characters.controllers.Get(c.type));
        EXPECT_NE(animator->GetSceneObject().GetComponent<Modules::UiKit::Builder::JudgeAnimationEventSilencer>(),
                  nullptr);
        // The argument true takes in inactive children too, so the handler is found whatever is
        // switched off below the character.
        auto* hammer = first->GetComponentInChildren<HammerHandler>(true);
        ASSERT_NE(hammer, nullptr);
        EXPECT_EQ(hammer->hammer->ActiveSelf(), c.hammer);
        EXPECT_EQ(hammer->shopShadow->ActiveSelf(), !c.hammer);

        // The return value tells whether a new character was made. With the selection unchanged
        // the old one stays, and the pointer held in first remains good.
        EXPECT_FALSE(characters.SpawnCharacter()) << "the same skin again";
        EXPECT_EQ(characters.CurrentPlayerBlueprint(), first);
        MetaContent::Select(PlumberSkinType::Harley);
        EXPECT_TRUE(characters.SpawnCharacter());
        // After the change first is just compared and no longer read through, as the character it
        // pointed to has been replaced.
        EXPECT_NE(characters.CurrentPlayerBlueprint(), first);
        EXPECT_EQ(characters.CurrentSkinType(), PlumberSkinType::Harley);
        EXPECT_TRUE(f.log->Messages(engine::LogLevel::Error).empty());
    }
}

TEST(MetaCharacters, AMissingSizeOrControllerKeepsTheTemplatesAndIsLogged) {
    SettingsWorld f;
    SceneObject& holder = SceneObject::Create("Holder");
    // Switched off so that adding the component does not spawn yet. The two tables can then be
    // emptied first, and switching the holder on triggers the spawn without them.
    holder.SetActive(false);
    auto& characters = AddCharacters(holder, MetaType::PowerMeter);
    characters.sizes = {};
    characters.controllers = {};
    holder.SetActive(true);
    auto* character = characters.CurrentPlayerBlueprint();
    ASSERT_NE(character, nullptr);
    EXPECT_FLOAT_EQ(character->GetTransform().LocalScale().x, 1.f) << "the template's scale";
    ASSERT_NE(characters.CurrentAnimator(), nullptr);
    EXPECT_NE(characters.CurrentAnimator()->Controller(), nullptr) << "the template's controller";
    // One error for the missing size and one for the missing controller; neither stops the
    // character from being made.
    EXPECT_EQ(f.log->Messages(engine::LogLevel::Error).size(), 2u);
}

}  // namespace
}  // namespace screenstest
