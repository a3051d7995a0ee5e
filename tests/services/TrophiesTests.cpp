// Trophy levels, their template paths and the lobby shelf.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "ServicesTestWorld.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/scene/Scene.h"
#include "services/Hub/ServicesHub.h"
#include "services/Trophies/TrophiesServiceImpl.h"
#include "services/Trophies/TrophyAnimator.h"
#include "services/Trophies/TrophyPaths.h"
#include "services/Trophies/TrophyRoots.h"
#include "services/Trophies/TrophyTypeExtension.h"
#include "tests/support/TempDir.h"
#include "tests/support/World.h"

using engine::platform::Preferences;
using engine::scene::SceneObject;
using Sprocklet::Trophies::TrophyRoot;
using Sprocklet::Trophies::TrophyRoots;
using Sprocklet::Trophies::TrophyType;
using Sprocklet::Trophies::TrophyTypeExtension;

namespace ServicesTest {

using TrophiesTest = ServicesWorld;

// Follows two numbers per trophy: the level won, and the level the lobby shelf has shown. Winning
// raises the first, and the second catches up only through EqualizeLevelTrophy.
TEST_F(TrophiesTest, LevelsAreStoredPerTrophy) {
    Vexo::Services::TrophiesServiceImpl trophies(prefs);
    for (TrophyType type : TrophyTypeExtension::AllTypesExceptNone()) {
        EXPECT_EQ(trophies.GetLevelTrophy(type), 0);
        EXPECT_EQ(trophies.GetLevelTrophyInLobby(type), 0);
    }
    trophies.IncrementLevelTrophy(TrophyType::Boss_Safe);
    trophies.IncrementLevelTrophy(TrophyType::Boss_Safe);
    EXPECT_EQ(Preferences::GetInt("boss_safe", 0), 2);
    // The default of -1 tells a missing key from a stored 0: the two increments have not written
    // the lobby key at all.
    EXPECT_EQ(Preferences::GetInt("boss_safe_in_lobby", -1), -1) << "the shelf has not shown it yet";
    // Copies the won level, 2, into the lobby key in one go, however many increments came before.
    trophies.EqualizeLevelTrophy(TrophyType::Boss_Safe);
    EXPECT_EQ(Preferences::GetInt("boss_safe_in_lobby", 0), 2);
    // The lobby level is 2 here, one short of the maximum. The next increment and equalize bring
    // it to 3.
    EXPECT_FALSE(trophies.IsMaxLevelInLobby(TrophyType::Boss_Safe));
    trophies.IncrementLevelTrophy(TrophyType::Boss_Safe);
    trophies.EqualizeLevelTrophy(TrophyType::Boss_Safe);
    EXPECT_TRUE(trophies.IsMaxLevelInLobby(TrophyType::Boss_Safe)) << "true from 3 on";
    // Raises the level beyond the last tier. Storing does not cap it, so whoever turns a level
    // into a template has to do so, as the shelf test with a stored 5 shows.
    trophies.IncrementLevelTrophy(TrophyType::Boss_Safe);
    EXPECT_EQ(trophies.GetLevelTrophy(TrophyType::Boss_Safe), 4) << "each increment stores one more";
    trophies.EqualizeLevelTrophy(TrophyType::Boss_Safe);
    EXPECT_TRUE(trophies.IsMaxLevelInLobby(TrophyType::Boss_Safe));
    EXPECT_EQ(trophies.GetLevelTrophy(TrophyType::Boss_Phone), 0) << "each trophy has its own key";
    // None has no key to read, so the call throws. This is why loops over the trophies use
    // AllTypesExceptNone.
    EXPECT_THROW(trophies.GetLevelTrophy(TrophyType::None), engine::ArgumentOutOfRangeException);
}

TEST_F(TrophiesTest, TemplatePathsByTier) {
    // The tier picks the last part of the name: 1 is Bronze, 2 is Silver and 3 is Gold.
    EXPECT_EQ(Sprocklet::Paths::Trophies::GetObjectPath(TrophyType::Boss_Safe, 2),
              "Blueprints/Awards/Awards_Boss_Safe_Silver");
    EXPECT_EQ(Sprocklet::Paths::Trophies::GetObjectPath(TrophyType::Bonus_Kitchen, 1),
              "Blueprints/Awards/Awards_Bonus_Kitchen_Bronze");
    EXPECT_EQ(Sprocklet::Paths::Trophies::GetObjectPath(TrophyType::Boss_Phone, 3),
              "Blueprints/Awards/Awards_Boss_Phone_Gold");
    // The nearest values on either side of the valid range 1 to 3. The path function throws for
    // them, while the service turns the same case into one logged error and a null result.
    for (int tier : {0, 4}) {
        EXPECT_THROW(Sprocklet::Paths::Trophies::GetObjectPath(TrophyType::Boss_Safe, tier),
                     engine::ArgumentOutOfRangeException);
        // Opened inside the loop and after the throwing call, so each tier starts its count from
        // zero.
        engine::CaptureLog log;
        EXPECT_EQ(Vexo::Services::TrophiesServiceImpl(prefs).GetBlueprintTrophy(TrophyType::Boss_Safe, tier), nullptr);
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u) << tier;
    }
}

// A lobby shelf built in code, under a resource root holding one trophy template.
class TrophyShelfTest : public ServicesWorld {
protected:
    void SetUp() override {
        ServicesWorld::SetUp();
        world = std::make_unique<engine::testing::World>();
        // Remembered before the root is changed; the root is global, and TearDown has to put it
        // back for later tests.
        previousRoot = engine::content::ContentPaths::Root();
        const std::filesystem::path& root = scratch.Dir();
        std::filesystem::create_directories(root / "Blueprints" / "Awards");
        // The stream is a temporary, so the file is written and closed at the end of the
        // statement, before anything loads it. Gold for Boss_Safe is the one award template here,
        // so any other trophy or tier finds none.
        std::ofstream(root / "Blueprints" / "Awards" / "Awards_Boss_Safe_Gold.json") << R"({"name":"SafeGold"})";
        std::ofstream(root / "Blueprints" / "Spawn.json") << R"({"name":"Spawn"})";
        // A small state machine for the animator test. It starts in Appearance, whose behaviour
        // reports the exit, and leaves it by one of two triggers, to Float or to Idle. The Idle
        // trigger works from any state but does not re-enter Idle. Durations of 0 make the changes
        // complete without blending time.
        std::ofstream(root / "Trophy_Controller.json") << R"({"type":"engine.anim.RuntimeAnimatorController","fields":{
            "parameters":[{"name":"AppearanceToFloat","type":"Trigger"},{"name":"AppearanceToIdle","type":"Trigger"},
                          {"name":"Idle","type":"Trigger"}],
            "defaultState":"Appearance",
            "states":[
              {"name":"Appearance",
               "behaviours":[{"type":"Sprocklet.Trophies.TrophyAnimatorAppearanceStateBehaviour","fields":{}}],
               "transitions":[
                 {"destination":"Float","duration":0,"conditions":[{"mode":"If","parameter":"AppearanceToFloat"}]},
                 {"destination":"Idle","duration":0,"conditions":[{"mode":"If","parameter":"AppearanceToIdle"}]}]},
              {"name":"Float"},
              {"name":"Idle"}],
            "anyStateTransitions":[{"destination":"Idle","duration":0,"canTransitionToSelf":false,
                                    "conditions":[{"mode":"If","parameter":"Idle"}]}]}})";
        // The glue component is on the root and the animator on the child Model, so the two have
        // to find each other across the hierarchy.
        std::ofstream(root / "Trophy.json") << R"({"name":"Trophy",
            "components":[{"type":"Sprocklet.Trophies.TrophyAnimator","fields":{}}],
            "children":[{"name":"Model","components":[{"type":"engine.anim.Animator",
                "fields":{"controller":{"asset":"Trophy_Controller"}}}]}]})";
        engine::content::ContentPaths::SetRoot(root.string());
    }
    void TearDown() override {
        // The world goes first, while the scratch root is still in force, and only then is the old
        // root restored.
        world.reset();
        engine::content::ContentPaths::SetRoot(previousRoot);
        ServicesWorld::TearDown();
    }

    // An inactive shelf object with an anchor and a free-look target (active) per trophy.
    TrophyRoots& MakeShelf(const std::string& name = "Shelf") {
        SceneObject& object = SceneObject::Create(name);
        // Switched off before the component is added, so the shelf does not wake with an empty
        // trophyRoots. A test stores its levels and fills further fields first, then wakes the
        // shelf with SetActive(true).
        object.SetActive(false);
        auto& shelf = object.AddComponent<TrophyRoots>();
        for (TrophyType type : TrophyTypeExtension::AllTypesExceptNone()) {
            TrophyRoot root;
            root.objectAnchor = &object.CreateChild("Anchor").GetTransform();
            root.cameraAnchor = &object.CreateChild("Camera").GetTransform();
            // Created active, so a target found inactive later was switched off by the shelf and
            // did not merely start that way.
            root.funFairFreeLookTargetGo = &object.CreateChild("Target");
            shelf.trophyRoots.Set(type, root);
        }
        return shelf;
    }

    test_support::TempDir scratch{"f2-trophies"};
    std::unique_ptr<engine::testing::World> world;
    std::string previousRoot;
};

TEST_F(TrophyShelfTest, NothingStoredShowsNoTrophyAndSwitchesEveryTargetOff) {
    TrophyRoots& shelf = MakeShelf();
    // Waking registers the shelf as the instance and builds it from the stored lobby levels, so
    // preferences set after this line would come too late.
    shelf.GetSceneObject().SetActive(true);
    EXPECT_EQ(TrophyRoots::Instance(), &shelf);
    for (TrophyType type : TrophyTypeExtension::AllTypesExceptNone()) {
        EXPECT_EQ(shelf.GetShown(type), nullptr);
        EXPECT_FALSE(shelf.trophyRoots.Get(type).funFairFreeLookTargetGo->ActiveSelf());
    }
}

TEST_F(TrophyShelfTest, ShownLevelsAreCappedAtTheLastTierAndMissingTemplatesShowNothing) {
    engine::CaptureLog log;
    // A level of 5 is capped to 3, which leads to the Gold template, the one that exists here.
    // Without the cap the tier would be out of range and nothing would be shown.
    Preferences::SetInt("boss_safe_in_lobby", 5);      // older data: more tiers than there are
    Preferences::SetInt("bonus_kitchen_in_lobby", 1);  // no template in this root
    TrophyRoots& shelf = MakeShelf();
    shelf.GetSceneObject().SetActive(true);
    SceneObject* safe = shelf.GetShown(TrophyType::Boss_Safe);
    ASSERT_NE(safe, nullptr);
    EXPECT_EQ(safe->Name(), "SafeGold(Clone)");
    // The copy hangs directly under the trophy's anchor and so takes its place on the shelf from
    // there.
    EXPECT_EQ(&safe->Parent()->GetTransform(), shelf.trophyRoots.Get(TrophyType::Boss_Safe).objectAnchor.Get());
    EXPECT_TRUE(shelf.trophyRoots.Get(TrophyType::Boss_Safe).funFairFreeLookTargetGo->ActiveSelf());
    EXPECT_EQ(shelf.GetShown(TrophyType::Bonus_Kitchen), nullptr);
    // The target follows the stored level and not the loaded object: the kitchen trophy has level
    // 1, so its target stays on although there is no template to show.
    EXPECT_TRUE(shelf.trophyRoots.Get(TrophyType::Bonus_Kitchen).funFairFreeLookTargetGo->ActiveSelf());
    EXPECT_GE(log->Count(engine::LogLevel::Error), 1u);
    // No level is stored for this trophy, which counts as 0, so its target goes off.
    EXPECT_FALSE(shelf.trophyRoots.Get(TrophyType::Boss_Phone).funFairFreeLookTargetGo->ActiveSelf());
}

TEST_F(TrophyShelfTest, ReplacingDestroysOnlyAnotherShownObject) {
    Preferences::SetInt("boss_safe_in_lobby", 3);
    TrophyRoots& shelf = MakeShelf();
    shelf.GetSceneObject().SetActive(true);
    // A Ref turns false once its object is destroyed, so it can be tested after the replacement,
    // where a plain pointer would dangle.
    engine::Ref<SceneObject> shown = shelf.GetShown(TrophyType::Boss_Safe);
    ASSERT_TRUE(shown);
    // Passing in the object already shown must not destroy it, or the shelf would be left holding
    // a dead object.
    shelf.ReplaceTrophy(TrophyType::Boss_Safe, *shown);
    // Gives a delayed destruction the chance to happen; checked without a step, an object already
    // marked for destruction might still look alive.
    world->Step();
    EXPECT_TRUE(shown) << "the shown object is kept";

    SceneObject& other = SceneObject::Create("Other");
    shelf.ReplaceTrophy(TrophyType::Boss_Safe, other);
    world->Step();
    EXPECT_FALSE(shown) << "the earlier object is destroyed";
    EXPECT_EQ(shelf.GetShown(TrophyType::Boss_Safe), &other);
    EXPECT_EQ(&other.Parent()->GetTransform(), shelf.trophyRoots.Get(TrophyType::Boss_Safe).objectAnchor.Get());
}

TEST_F(TrophyShelfTest, TheSpawnEffectLastsTwoSeconds) {
    TrophyRoots& shelf = MakeShelf();
    // Set while the shelf is still inactive. The file comes from the scratch root written in
    // SetUp.
    shelf.spawnVfx = engine::content::ContentManager::Load<SceneObject>("Blueprints/Spawn");
    ASSERT_TRUE(shelf.spawnVfx);
    shelf.GetSceneObject().SetActive(true);
    // Boss_Phone has no stored level, so its anchor is empty and the effect is the one child
    // counted below.
    shelf.PlaySpawnVfx(TrophyType::Boss_Phone);
    engine::scene::Transform* anchor = shelf.trophyRoots.Get(TrophyType::Boss_Phone).objectAnchor.Get();
    ASSERT_EQ(anchor->ChildCount(), 1);
    // 1.9 seconds is just inside the two; the further 0.2 makes 2.1 and passes the end. Testing
    // close to both sides pins down the lifetime without depending on the exact frame.
    world->Advance(1.9);
    EXPECT_EQ(anchor->ChildCount(), 1);
    world->Advance(0.2);
    EXPECT_EQ(anchor->ChildCount(), 0);
}

TEST_F(TrophyShelfTest, OneShelfAtATime) {
    TrophyRoots& first = MakeShelf("First");
    first.GetSceneObject().SetActive(true);
    engine::CaptureLog log;
    TrophyRoots& second = MakeShelf("Second");
    second.GetSceneObject().SetActive(true);  // its wake throws; the frame loop logs it
    // The refused shelf must not take the place of the first, which stays registered.
    EXPECT_EQ(TrophyRoots::Instance(), &first);
    EXPECT_TRUE(log->Contains("There is already a trophy shelf."));
    // Destroying the registered shelf clears the instance. The second does not move up, although
    // it still exists.
    engine::scene::DestroyImmediate(&first.GetSceneObject());
    EXPECT_EQ(TrophyRoots::Instance(), nullptr);
    engine::scene::DestroyImmediate(&second.GetSceneObject());  // not the registered one: logged
    EXPECT_TRUE(log->Contains("This trophy shelf is not the registered one."));
}

TEST_F(TrophyShelfTest, TheAnimatorTellsWhenAnAppearanceStateIsLeft) {
    using Sprocklet::Trophies::TrophyAnimator;
    auto blueprint = engine::content::ContentManager::Load<SceneObject>("Trophy");
    ASSERT_TRUE(blueprint);
    // One way of leaving the appearance: which trigger is run, whether the glue is listening, the
    // state expected afterwards and how often the exit is reported.
    struct Case {
        bool toIdle;
        bool listening;
        const char* state;
        int exits;
    };
    // The first two cases cover both ways out. The third repeats the way to Idle with listening
    // off: the state still changes, but no exit is reported.
    for (const Case& c : {Case{true, true, "Idle", 1}, Case{false, true, "Float", 1}, Case{true, false, "Idle", 0}}) {
        SceneObject& trophy = engine::scene::Instantiate(blueprint.get());
        auto* glue = trophy.GetComponent<TrophyAnimator>();
        ASSERT_NE(glue, nullptr);
        int exits = 0;
        // The handler refers to locals of this pass. The event belongs to the glue, and the trophy
        // is destroyed at the end of the pass, so it is not called after they are gone.
        glue->AppearanceExit.Add(engine::Owner::Global(), [&](TrophyAnimator& from) {
            EXPECT_EQ(&from, glue);
            ++exits;
        });
        // Lets the animator enter its default state, Appearance, first; there has to be a state to
        // leave before the exit can be reported.
        world->Step();
        if (!c.listening) glue->SetAppearanceExitListening(false);
        c.toIdle ? glue->RunAppearanceToIdle() : glue->RunAppearanceToFloat();
        // One step is enough, as the transitions have a duration of 0.
        world->Step();
        auto* animator = trophy.GetComponentInChildren<engine::anim::Animator>();
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName(c.state)) << c.state;
        EXPECT_EQ(exits, c.exits) << c.state;
        // No step follows, so the state read next must already be Idle. For the Float case this
        // takes the transition from any state; in the other two the trophy is in Idle already and
        // stays there.
        glue->RunIdle();
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle")) << "applied at once";
        engine::scene::DestroyImmediate(&trophy);
    }
}

}  // namespace ServicesTest
