// The builder flow states over the game's service and the test world: the kit's entry and exit, the
// game's placement gate, stars grant and game view, and whole visits driven through the flow on the
// virtual clock with a stand-in builder screen, with pictures of the world along the way.
#include <functional>

#include "GameServiceFixture.h"
#include "PictureSupport.h"
#include "builder/Flow/CustomBuilderFlowStates.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/Settings/CustomBuilderSettings.h"
#include "builder/World/LocationController.h"
#include "engine/core/base/Exceptions.h"
#include "engine/render/Camera.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "level/Game/GameManager.h"
#include "ui/FlowKit/FlowSequencer.h"

namespace buildertest {
namespace {

using Modules::General::HelperClasses::CustomPlayerPrefs;
using Modules::UiKit::Builder::CustomBuilderSettings;
using Modules::UiKit::FlowKit::FlowSequencer;
using Modules::UiKit::FlowKit::ISequencerState;
using Modules::UiKit::FlowKit::StateExitType;
using State = Ads::RewardedVideoShowingAdsState;

// Answers the builder as the game's screen does: continue is clicked at once; the offered item is
// unlocked with its first variant when the test says so; close waits for the test.
struct StandInScreen {
    explicit StandInScreen(BuilderService& builder) : builder(builder) {
        // The continue handler answers inside the request itself, so a visit never rests on that
        // button; the unlock panel's handler just notes the item, which leaves the moment of the
        // build to the test.
        auto events = builder.Events();
        // Weakly: the handler lives in the events it would otherwise keep alive.
        events->ContinueButtonRequested.Add(engine::Owner::Global(), [weak = std::weak_ptr(events)] {
            if (auto alive = weak.lock()) alive->ClickContinue();
        });
        // The handler keeps a plain pointer to this screen, so the builder must not ask for a
        // panel after the screen is gone.
        events->ItemUnlockPanelRequested.Add(engine::Owner::Global(),
                                             [this](const std::string& item) { offered = item; });
    }
    // Plays the player's part in the offered panel: pays the item's price through the builder's
    // current settings, then unlocks its first variant. It must run after a panel was asked for,
    // since an empty id names no item.
    void UnlockOffered() {
        const ItemData& item = BuilderData::Instance()->GetItemData(offered);
        // A fatal assertion in a helper leaves just the helper, so the test body goes on and fails
        // at its own later checks.
        ASSERT_FALSE(item.Variants().empty()) << offered;
        // The offer is cleared before the unlock, because the unlock may drive the flow on to
        // another offer; clearing it afterwards would wipe that new id.
        const std::string itemId = std::exchange(offered, std::string());
        // Paying comes first because SpendMoney throws when the stars don't cover the price, and
        // then nothing is unlocked.
        builder.Settings()->SpendMoney()(item.Price(), itemId);
        builder.UnlockService()->UnlockItem(itemId, item.Variants()[0].VariantId(), "free", item.Price());
    }
    BuilderService& builder;
    std::string offered;
};

// Puts a small game around the service scene: a GameManager with its camera and light, and a
// sequencer whose entry state is a plain menu, with the two builder states linked to it. Tests
// enter a state through the sequencer and then read the current alias, the stars, the builder's
// mode and the journal.
class FlowStateScene : public GameServiceScene {
protected:
    void SetUp() override {
        GameServiceScene::SetUp();
        auto& game = SceneObject::Create("Game");
        // The object stays inactive until the root, camera and light are assigned, so the manager
        // doesn't wake up with empty fields.
        game.SetActive(false);
        gameManager = &game.AddComponent<Sprocklet::Game::GameManager>();
        gameManager->gameRoot = gameRoot;
        gameCamera = &game.CreateChild("GameCamera").AddComponent<engine::render::Camera>();
        gameManager->gameCamera = gameCamera;
        gameLight = &game.CreateChild("Light");
        gameManager->gameLight = gameLight;
        game.SetActive(true);

        // The menu carries no settings and does nothing itself; it is the place to which closed
        // builder states return.
        menu = sequencer.CreateState("menu", {}, {}, nullptr);
        sequencer.SetEntryState(menu);
        unlock = sequencer.CreateState<Modules::UiKit::FlowKit::CustomBuilderUnlockState>(
            "builder_unlock", {}, {}, std::make_shared<CustomBuilderSettings>());
        freeLook = sequencer.CreateState<Modules::UiKit::FlowKit::CustomBuilderFreeLookState>(
            "builder_free_look", {}, {}, std::make_shared<CustomBuilderSettings>());
        // Without this link the unlock state would have no state to go to when it closes, and the
        // checks for "menu" would fail.
        unlock->GoesTo(menu, StateExitType::Exit);
        // The alias is what the visit test passes to ExecuteTransition; the way back to the menu
        // comes from the rollback exit type, so free look has no GoesTo of its own.
        menu->GoesTo(freeLook, "to_builder_free_look", StateExitType::Rollback);
        // The links are set before the run starts, and the run enters the menu, so each test
        // begins outside the builder.
        sequencer.Run();
        screen = std::make_unique<StandInScreen>(*builder);
    }
    void TearDown() override {
        screen.reset();
        GameServiceScene::TearDown();
    }
    // An empty string stands for a sequencer without a current state, so a comparison fails
    // plainly instead of reading through null.
    std::string Current() const { return sequencer.CurrentState() ? sequencer.CurrentState()->StateAlias() : ""; }
    int Stars() { return Vexo::Services::ServicesHub::Instance().CurrencyService()->GetStars(); }
    // Steps frames until the condition holds; false after `limit` seconds.
    bool RunUntil(const std::function<bool()>& condition, double limit = 10.0) {
        // The condition is tested before each step, so one that already holds costs no virtual
        // time. With the default limit that is about 1000 frames of 0.01 s, and a last test
        // follows the final step.
        for (double t = 0; t < limit; t += 0.01) {
            if (condition()) return true;
            world->Step(1, 0.01f);
        }
        return condition();
    }
    bool GameViewShown() const { return gameCamera->GetSceneObject().ActiveSelf() && gameLight->ActiveSelf(); }

    FlowSequencer sequencer;
    ISequencerState::StatePtr menu, unlock, freeLook;
    Sprocklet::Game::GameManager* gameManager = nullptr;
    engine::render::Camera* gameCamera = nullptr;
    SceneObject* gameLight = nullptr;
    std::unique_ptr<StandInScreen> screen;
};

// Runs the unlock state's entry against three gates. Two of them send the flow straight back to
// the menu without a grant; the third stays and grants 10 stars, the price of the house, which is
// the next item to build.
TEST_F(FlowStateScene, UnlockStateGatesOnThePlacementAndGrantsTheNextPrice) {
    struct Case {
        const char* name;
        State placement;
        bool everythingBuilt;
        const char* stateAfterEntry;
        int stars;
        bool gameViewShown;
    };
    // The two refusals differ in the camera: with placement None the game view is still up
    // afterwards, while with everything built the camera stays off although the light is back.
    for (const Case& c : {Case{"placement None", State::None, false, "menu", 0, true},
                          Case{"every item built", State::Rewarded, true, "menu", 0, false},
                          Case{"normally", State::FreeReward, false, "builder_unlock", 10, false}}) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, so each case drops that scene and builds a new
        // one; stars, unlocks and the sequencer's state would otherwise leak from case to case.
        // The last scene is left to the framework's own TearDown.
        TearDown();
        SetUp();
        // Placement and unlocks have to be in place before SetState, because the gate is decided
        // during entry.
        ads->placements["BuilderUnlock"].showAdsState = c.placement;
        if (c.everythingBuilt) {
            Unlock("house", "red");
            Unlock("tree", "oak");
            Unlock("well", "stone");
        }
        // Entry, and a refusal with its return to the menu, finish inside this call, so the checks
        // need no frames.
        sequencer.SetState(unlock, false, StateExitType::Exit);
        EXPECT_EQ(Current(), c.stateAfterEntry);
        EXPECT_EQ(Stars(), c.stars);
        EXPECT_EQ(gameCamera->GetSceneObject().ActiveSelf(), c.gameViewShown);
        if (std::string(c.stateAfterEntry) == "menu") {
            EXPECT_TRUE(gameLight->ActiveSelf()) << "the light is back once the state is left";
            EXPECT_EQ(builder->Mode(), BuilderMode::None);
        } else {
            EXPECT_FALSE(gameLight->ActiveSelf());
            EXPECT_EQ(builder->Mode(), BuilderMode::NewUnlock);
            // The inequality compares pointers: entry replaced the fixture's settings with the
            // object given to CreateState.
            EXPECT_NE(builder->Settings(), settings) << "the state's settings were handed over";
        }
    }
}

// Covers both ends of the kit's entry: settings of a wrong type throw, and a visit with nothing to
// buy ends in the same call that began it.
TEST_F(FlowStateScene, KitStatesRejectSettingsOfAnotherKindAndCloseWithoutAService) {
    // Derives from the screen settings interface but not from the builder's, so it passes
    // SetSettings and fails when the state is entered.
    struct OtherSettings : Modules::UiKit::FlowKit::IScreenSettings {};
    freeLook->SetSettings(std::make_shared<OtherSettings>());
    EXPECT_THROW(sequencer.SetState(freeLook, false, StateExitType::Exit), engine::InvalidCastException);

    // Given the fixture's own settings, so the later equality shows that the builder holds exactly
    // what the state was made with.
    auto plain = sequencer.CreateState<Modules::UiKit::FlowKit::BuilderUnlockState>("kit_unlock", {}, {}, settings);
    plain->GoesTo(menu, StateExitType::Exit);
    sequencer.SetState(plain, false, StateExitType::Exit);
    EXPECT_EQ(Current(), "menu") << "nothing affordable: the kit's unlock state closes at once";
    EXPECT_EQ(builder->Settings(), settings);
    EXPECT_EQ(builder->Mode(), BuilderMode::None);
}

TEST_F(FlowStateScene, BuilderStatesAreMadeByTheirRegisteredNames) {
    for (const char* name :
         {"Modules.UiKit.FlowKit.BuilderUnlockState", "Modules.UiKit.FlowKit.BuilderFreeLookState",
          "Modules.UiKit.FlowKit.CustomBuilderUnlockState", "Modules.UiKit.FlowKit.CustomBuilderFreeLookState"}) {
        SCOPED_TRACE(name);
        // As yields null for a type that doesn't implement the interface, so this checks the
        // registered interface as well as the name.
        EXPECT_NE(engine::TypeRegistry::CreateByName(name).As<ISequencerState>(), nullptr);
    }
    EXPECT_NE(engine::TypeRegistry::CreateByName("Modules.UiKit.Builder.CustomBuilderSettings")
                  .As<Modules::UiKit::Builder::IBuilderSettings>(),
              nullptr);
}

TEST_F(FlowStateScene, GameSettingsSpendStarsUnderTheGameRoot) {
    // No root is passed in; the settings find the game root by themselves, which relies on the
    // scene from SetUp.
    const CustomBuilderSettings made;
    EXPECT_EQ(made.Root().Get(), gameRoot);
    auto currency = Vexo::Services::ServicesHub::Instance().CurrencyService();
    currency->EarnStars(7);
    // The comparison is inclusive: 7 stars pay a price of 7 but not one of 8.
    EXPECT_TRUE(made.IsEnoughCurrency()(7));
    EXPECT_FALSE(made.IsEnoughCurrency()(8));
    made.SpendMoney()(5, "house");
    EXPECT_EQ(Stars(), 2);
    // After 7 - 5 = 2 stars are left, a price of 3 must throw rather than take the balance below
    // zero.
    EXPECT_ANY_THROW(made.SpendMoney()(3, "house"));
    EXPECT_EQ(made.BuildingPreviewSoundKey(), "building_choose");
    EXPECT_EQ(made.BuildingUnlockSoundKey(), "building_completed");
    EXPECT_TRUE(made.ShouldShowDecorAfterUnlock());
}

class FlowPictures : public FlowStateScene {
protected:
    void SetUp() override {
        // The offscreen target is made before the world and dropped after it, so it outlives the
        // scene that it pictures.
        pictures = std::make_unique<OffscreenPictures>();
        FlowStateScene::SetUp();
    }
    void TearDown() override {
        FlowStateScene::TearDown();
        pictures.reset();
    }
    std::unique_ptr<OffscreenPictures> pictures;
};

// Follows one player through two visits. The first grants stars, builds the house and slides into
// free look inside the same flow state; the second starts from the menu. Exact journal comparisons
// pin the order of calls, so a new sound or event on this path has to be added here too.
TEST_F(FlowPictures, AFirstUnlockVisitThenAFreeLookFromTheMenu) {
    sequencer.SetState(unlock, false, StateExitType::Exit);
    EXPECT_EQ(Stars(), 10);
    // The announcer line holds the delay and the hide time cut to three characters, followed by
    // its flags.
    EXPECT_EQ(journal,
              (Lines{"hide current close", "show Builder unlock", "announcer 0.6 2.0 confetti city", "BuilderShowed"}));

    // The show starts 2.7 s later; the camera flies to the house and the panel is asked for.
    ASSERT_TRUE(RunUntil([&] { return !screen->offered.empty(); })) << LogText();
    EXPECT_EQ(screen->offered, "house");
    EXPECT_GT(engine::Time::Elapsed(), 2.7) << "after the first visit's wait and the camera's flights";
    const auto closeUp = pictures->Take("flow_item_close_up.png");
    // Counts pixels of the brick colour; zero before the build is what gives the later count its
    // meaning.
    EXPECT_EQ(OffscreenPictures::Count(closeUp, 0xD2, 0x47, 0x3C), 0) << "no brick house before the build";
    const Transform& houseAnchor =
        *builder->ActiveBuilder()->FindLocationController("home")->FindItemGroup("house")->CameraAnchor();
    EXPECT_LT((CameraRoot().Position() - houseAnchor.Position()).Magnitude(), 1e-3f);

    screen->UnlockOffered();
    // The grant matched the price exactly: 10 - 10 = 0.
    EXPECT_EQ(Stars(), 0);
    // Back to the location, the continue is clicked at once; the bench is left to open, so the visit
    // goes on in free look without a fade.
    ASSERT_TRUE(RunUntil([&] { return builder->Mode() == BuilderMode::FreeLook; })) << LogText();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "CloseButtonRequested"), 1);
    // The builder's mode has changed to free look but the flow state has not, so leaving still
    // follows the unlock state's exit link.
    EXPECT_EQ(Current(), "builder_unlock");
    world->Step(30, 0.01f);
    const auto built = pictures->Take("flow_after_build.png");
    EXPECT_TRUE(
        builder->ActiveBuilder()->GetSceneObject().Find("Home/Houses_initial/House/House_Red")->ActiveInHierarchy());
    EXPECT_GT(OffscreenPictures::Count(built, 0xD2, 0x47, 0x3C), 100) << "the red brick house stands";

    // Cleared so that the lists below hold just what the close causes.
    journal.clear();
    // The click merely starts the fade. Hiding, leaving and the change to the menu wait in the
    // callback that Cover runs, so without Cover the flow would stay in the unlock state.
    builder->Events()->ClickClose();
    EXPECT_EQ(journal, (Lines{"wave fade"}));
    presentation->Cover();
    EXPECT_EQ(journal, (Lines{"wave fade", "hide Builder close", "OnExit"})) << "left from the decor free look";
    EXPECT_EQ(Current(), "menu");
    EXPECT_TRUE(gameLight->ActiveSelf());
    EXPECT_FALSE(gameCamera->GetSceneObject().ActiveSelf()) << "the menu brings the camera back";
    EXPECT_TRUE(CustomPlayerPrefs::GetBool("is_new_objects")) << "the bench is still to open";

    // From the menu: free look with the camera at home, left by the close button.
    journal.clear();
    sequencer.ExecuteTransition("to_builder_free_look");
    EXPECT_EQ(Current(), "builder_free_look");
    EXPECT_EQ(builder->Mode(), BuilderMode::FreeLook);
    // This entry shows no announcer and asks for the close button at once, unlike the unlock
    // visit.
    EXPECT_EQ(journal, (Lines{"sound builder_clouds_wind", "BuilderShowed", "hide current close", "show Builder unlock",
                              "CloseButtonRequested"}));
    world->Step(30, 0.01f);
    const Transform& home = *builder->ActiveBuilder()->FindLocationController("home")->CameraAnchor();
    EXPECT_LT((CameraRoot().Position() - home.Position()).Magnitude(), 1e-3f);
    pictures->Take("flow_free_look.png");
    builder->Events()->ClickClose();
    presentation->Cover();
    EXPECT_EQ(journal.back(), "OnExit");
    EXPECT_EQ(Current(), "menu");
    EXPECT_FALSE(builder->ActiveBuilder()->GetSceneObject().ActiveSelf());
}

}  // namespace
}  // namespace buildertest
