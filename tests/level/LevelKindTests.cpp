// The level kinds' finish scenes on a segment built in code: which state, effect and voice each kind
// shows for the arriving liquid, and when; and that disposing a kind leaves no step to fire.
#include <filesystem>
#include <fstream>

#include "LevelWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/math/Random.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterAnimationController.h"
#include "level/Characters/CharacterExtraAssets.h"
#include "level/Characters/CharacterSpawner.h"
#include "level/Characters/ICharacterEmotions.h"
#include "level/Characters/SegmentCharactersState.h"
#include "level/Controllers/LevelKindControllers.h"
#include "level/Controllers/SegmentMarkers.h"
#include "level/Controllers/ThemeBasedBlueprintContainer.h"
#include "level/Destructibles/ExplosionInfluencedObject.h"
#include "puzzle/Effects/FoamController.h"
#include "services/Assets/VFXAssetService.h"
#include "services/Data/Characters/CharactersData.h"
#include "tests/level/CollectFakes.h"

namespace LevelTest {
namespace {

using namespace Sprocklet::Characters;
using Sprocklet::Characters::CharacterStates::SegmentCharactersState;
using Sprocklet::Pipes::LiquidType;
using Sprocklet::Upgrade::PlumberSkinType;
using Vexo::Services::VFXAssetService;

// Stands in for a character's face and records the requested emotions in order, so a test can read
// the last one with back(). It is cloneable because it sits on a template from which characters
// are spawned.
class KindFace : public engine::scene::Cloneable<KindFace>, public ICharacterEmotions {
public:
    void ShowEmotion(EmotionType emotion) override { shown.push_back(emotion); }
    std::vector<EmotionType> shown;
};
ENGINE_REGISTER_TYPE_INLINE(KindFace) {
    r.Name("LevelTest.KindFace").Base<engine::scene::Component>().Interface<ICharacterEmotions>();
}

// Builds a bare segment with character templates and recorded sounds. A test makes one kind
// controller through Make, calls a finish on it, moves time forward and then reads states, effects
// and sounds.
class LevelKindTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        // Registered before any controller is made, so that a kind asking for the sounds service
        // gets this recorder and the test can inspect the same instance.
        Modules::Trellon::Ioc::AddSingletonService<RecordingSounds, Vexo::Services::ISoundsService>(Hub().Container(),
                                                                                                    sounds);
        segmentObject = &SceneObject::Create("Segment");
        segment = &segmentObject->AddComponent<TestSegment>();
        plumber.spawnPoint = &segmentObject->CreateChild("PlumberPlace").GetTransform();
        girl.spawnPoint = &segmentObject->CreateChild("GirlPlace").GetTransform();
        third.spawnPoint = &segmentObject->CreateChild("ThirdPlace").GetTransform();
        segment->plumberSpawnPoint = plumber;
        segment->girlSpawnPoint = girl;
        segment->thirdSpawnPoint = third;
        // All templates share this one material and this pair of textures. A texture set through
        // one character is therefore visible through the others and outlives the character, which
        // the bathroom test relies on.
        material = std::make_shared<engine::render::Material>("Character/Body");
        normal = std::make_shared<engine::render::Texture2D>(2, 2);
        burned = std::make_shared<engine::render::Texture2D>(2, 2);
        // Skins are looked up by enum value and the special room characters by name, so these
        // strings are keys and have to match what the kinds ask for.
        auto data = Sprocklet::Data::DataHub::Instance()->Characters();
        for (auto skin : {PlumberSkinType::Plumber, PlumberSkinType::PlumberGirl, PlumberSkinType::Security,
                          PlumberSkinType::Robber})
            data->_plumberCharacters.Set(skin, Template(Vexo::Services::EnumName(skin)));
        for (const char* name : {"Brunette", "Cheff", "OldWoman", "Pig", "Farmer"})
            data->_specialRoomCharacters.Set(name, Template(name));
        // The goo has no Character component, unlike the templates above; HasRole exists to find
        // such an entry.
        data->goo = SceneObject::CreateDetached("Goo");
        // A fixed seed makes random picks, such as a choice among voice lines, repeat from run to
        // run.
        engine::Random::InitState(5);
    }

    // A character answering every state, with a face, a renderer on the shared material and its
    // normal and burned textures.
    std::shared_ptr<SceneObject> Template(const std::string& name) {
        std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(name);
        auto controllerAsset = std::make_shared<engine::anim::RuntimeAnimatorController>();
        controllerAsset->states.emplace_back().name = "Idle";
        blueprint->AddComponent<engine::anim::Animator>().SetController(controllerAsset);
        auto& runner = blueprint->AddComponent<CharacterAnimationController>();
        auto& face = blueprint->AddComponent<KindFace>();
        auto& character = blueprint->AddComponent<Character>();
        character.characterAnimationController = &runner;
        character.characterEmotionController = &face;
        character.headRoot = &blueprint->CreateChild("Head").GetTransform();
        auto data = std::make_shared<CharacterAnimationData>();
        // Gives the states numbered 1 to 14 a default entry. A state added to the enum with a
        // higher number would have no entry here until the bound is raised.
        for (int s = 1; s <= 14; ++s) data->stateDatas.Add(static_cast<CharactersState>(s), {});
        character.statesAnimData = data;
        auto& extra = blueprint->AddComponent<CharacterExtraAssets>();
        extra.normalTexture2D = normal;
        extra.burnedTexture2D = burned;
        blueprint->CreateChild("Body").AddComponent<engine::render::MeshRenderer>().SetSharedMaterial(material);
        return blueprint;
    }

    // An effect template at the resource path, with a particle system.
    void WriteEffect(const std::string& path) {
        const auto file = root / (path + ".json");
        // The folders must exist first, because an output stream does not create them. The stream
        // below is a temporary, so the file is flushed and closed by the end of its statement,
        // before a controller can load it.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << R"({"name": "Effect", "components": [{"type": "engine.render.ParticleSystem"}]})";
    }
    void WriteKindEffect(const std::string& type) { WriteEffect(VFXAssetService::VFXEffectPath(type)); }
    // An effect template named after what it is, so a test can tell which one was made.
    void WriteNamedEffect(const std::string& path, const std::string& name) {
        const auto file = root / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        // The name in the JSON becomes the object's name. An instance shows it with "(Clone)"
        // added, which is what the tests compare against.
        std::ofstream(file) << R"({"name": ")" << name
                            << R"(", "components": [{"type": "engine.render.ParticleSystem"}]})";
    }
    // Lists direct children in order, so comparing the whole list also catches an extra or
    // duplicate effect.
    static std::vector<std::string> ChildNames(const engine::scene::Transform& parent) {
        std::vector<std::string> names;
        for (size_t i = 0; i < parent.ChildCount(); ++i) names.push_back(parent.Child(i).GetSceneObject().Name());
        return names;
    }
    // Removes the first child until none is left. Destruction has to be immediate: a deferred one
    // would leave the count unchanged and the loop would not end.
    static void ClearChildren(engine::scene::Transform& parent) {
        while (parent.ChildCount() > 0) engine::scene::DestroyImmediate(&parent.Child(0).GetSceneObject());
    }
    // The path lookup returns an optional that is dereferenced unchecked, so call this with a
    // liquid that has a final effect.
    void WriteFinalEffect(LiquidType liquid) { WriteEffect(*VFXAssetService::FinalCharacterEffectPath(liquid)); }

    template <class T, class... Args>
    T& Make(Args&&... args) {
        spawner = std::make_shared<CharacterSpawner>();
        state = std::make_shared<SegmentCharactersState>(spawner);
        controller = std::make_shared<T>(*segment, state, spawner, std::forward<Args>(args)...);
        controller->CreateCharacters(plumber, girl);
        controller->StartLevel();
        return static_cast<T&>(*controller);
    }
    // Returns null both when no entry has the role and when the matching entry holds no character.
    // The first match wins if a role occurs twice.
    Character* First(RoleInLevel role) const {
        for (auto& info : spawner->CharacterInfos())
            if (info.role == role) return info.character.Get();
        return nullptr;
    }
    // The optional is empty while no state has been recorded, so comparing it with a state is
    // false then and not an error.
    std::optional<CharactersState> StateOf(RoleInLevel role) const { return state->LastState(First(role)); }
    // Counts an entry even when its character reference is empty. Goo is such a case: First gives
    // null for it although it has been spawned.
    bool HasRole(RoleInLevel role) const {
        return First(role) || std::any_of(spawner->CharacterInfos().begin(), spawner->CharacterInfos().end(),
                                          [&](auto& i) { return i.role == role; });
    }
    void Unscaled(double seconds) {
        // With the scale at zero, anything timed on game time stands still while the unscaled
        // finish steps advance. The scale goes back to 1 at the end so that a later Advance moves
        // game time again.
        engine::Time::SetTimeScale(0.f);  // the finish steps run on unscaled time
        Advance(seconds);
        Step();
        engine::Time::SetTimeScale(1.f);
    }
    // Tags a child of the segment as a mesh part, which is how a kind finds where to put its
    // effect. Create it before Make, as the tests do, so that it is there whenever the kind
    // searches.
    engine::scene::Transform& Marker(Sprocklet::Effects::MeshMarker::MeshPart part, const std::string& name) {
        auto& marker = segmentObject->CreateChild(name).AddComponent<Sprocklet::Effects::MeshMarker>();
        marker.myMeshPart = part;
        return marker.GetTransform();
    }

    // Shared by all kinds made within one test and not cleared by Make, so sound counts add up
    // across loop passes unless the test clears them.
    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    SceneObject* segmentObject = nullptr;
    TestSegment* segment = nullptr;
    CharacterPlace plumber, girl, third;
    std::shared_ptr<CharacterSpawner> spawner;
    std::shared_ptr<SegmentCharactersState> state;
    // Held by base type so that one fixture serves every kind; Make hands back the concrete type.
    std::shared_ptr<BaseLevelController> controller;
    std::shared_ptr<engine::render::Material> material;
    std::shared_ptr<engine::render::Texture2D> normal, burned;
};

TEST_F(LevelKindTest, BathroomFailureReactsByLiquid) {
    WriteFinalEffect(LiquidType::None);
    WriteFinalEffect(LiquidType::Fire);
    struct Case {
        LiquidType liquid;
        CharactersState reaction;
        // True when the reaction must show inside the finish call itself, before any time has
        // passed.
        bool atOnce;
    };
    for (const Case& c : {Case{LiquidType::Fire, CharactersState::FireOnFinish, true},
                          Case{LiquidType::Acid, CharactersState::AcidOnFinish, false},
                          Case{LiquidType::Waste, CharactersState::Disgust, false},
                          Case{LiquidType::Petrol, CharactersState::FireOnFinish, false}}) {
        SCOPED_TRACE(Vexo::Services::EnumName(c.liquid));
        // The previous kind is disposed before its spawner is released, so its pending steps
        // cannot act on characters of an earlier pass.
        if (controller) controller->Dispose();
        spawner.reset();
        material->SetMainTexture(burned);  // an earlier segment's burn, washed off by the new girl
        auto& kind = Make<PlumberLevelController>();
        auto* girlCharacter = First(RoleInLevel::Girl);
        ASSERT_NE(girlCharacter, nullptr);
        auto shared = girlCharacter->GetComponentInChildren<engine::render::Renderer>(true)->SharedMaterial();
        ASSERT_EQ(shared, material);
        // Creating the girl must have put the normal texture back on the shared material, which
        // was set to burned just above.
        EXPECT_EQ(shared->MainTexture(), normal);
        auto& explosion = girlCharacter->GetSceneObject().AddComponent<ExplosionInfluencedObject>();
        auto& intact = girlCharacter->GetSceneObject().CreateChild("Intact");
        // A child that an explosion should hide. It is active at first, so its state at the end of
        // the pass tells whether an explosion took place.
        explosion.objectsForDisable.push_back(&intact);
        engine::scene::Ref<SceneObject> bubbles = kind.ActiveEffect();
        ASSERT_TRUE(bubbles);
        auto* bubbleParticles = bubbles->GetComponent<engine::render::ParticleSystem>();
        // Started by hand so that the later check for stopped emission has something to observe.
        bubbleParticles->Play();

        kind.UnsuccessfulFinish(c.liquid, girl);
        // Both sides are booleans: for fire the reaction must already be set, while for the other
        // three it must not be. A missing state and a different state both count as not yet.
        EXPECT_EQ(StateOf(RoleInLevel::Girl).has_value() && *StateOf(RoleInLevel::Girl) == c.reaction, c.atOnce);
        Unscaled(0.05);
        EXPECT_FALSE(bubbleParticles->IsEmitting());  // the bubbles stop, not a new effect
        if (c.liquid == LiquidType::Fire) {
            // Fire is the case in which the bubbles are replaced: the active effect is then
            // another object, and it is already playing.
            ASSERT_NE(kind.ActiveEffect(), bubbles.Get());
            EXPECT_TRUE(kind.ActiveEffect()->GetComponent<engine::render::ParticleSystem>()->IsPlaying());
        }
        // Together with the earlier 0.05 this makes 0.75 seconds of unscaled time, enough for the
        // delayed reactions of acid, waste and petrol.
        Unscaled(0.7);
        EXPECT_EQ(StateOf(RoleInLevel::Girl), c.reaction);
        // Goo is spawned for acid and for none of the other three liquids.
        EXPECT_EQ(HasRole(RoleInLevel::Goo), c.liquid == LiquidType::Acid);
        // Waste is the one case that burns the texture and hides the intact part. Petrol ends in
        // the same state as fire but leaves both alone.
        EXPECT_EQ(shared->MainTexture(), c.liquid == LiquidType::Waste ? burned : normal);
        EXPECT_EQ(intact.ActiveSelf(), c.liquid != LiquidType::Waste);
    }
}

TEST_F(LevelKindTest, BathroomSuccessFoamsAfterASecondAndChainsTheShowerSounds) {
    auto& foam = segmentObject->CreateChild("Foam").AddComponent<Sprocklet::Effects::FoamController>();
    auto& kind = Make<PlumberLevelController>();
    sounds->played.clear();
    // Making the kind may already have played something. Clearing both lists together keeps their
    // indexes aligned, so finishes[1] below belongs to played[1], the shower.
    sounds->finishes.clear();
    kind.SuccessfulFinish(LiquidType::Water, girl);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"plumber_happy02", "shower"}));
    EXPECT_EQ(StateOf(RoleInLevel::Plumber), CharactersState::SuccessfulFinish);
    // The two waits bracket the delay: no foam after 0.9 seconds, foam by 1.1.
    Unscaled(0.9);
    EXPECT_FALSE(foam.IsShowerActivated());
    Unscaled(0.2);
    EXPECT_TRUE(foam.IsShowerActivated());
    // Plays the part of the sound engine reporting that the shower sound has ended, which starts
    // the foam sound.
    sounds->finishes[1]();
    EXPECT_EQ(sounds->played.back(), "foam");
    kind.Dispose();
    // The recorder still holds the old callback after Dispose. Calling it again must not add to
    // the count, which stays at the 1 from before.
    sounds->finishes[1]();  // a late end of the shower after the segment went plays nothing
    EXPECT_EQ(sounds->Count("foam"), 1);
}

TEST_F(LevelKindTest, KitchenWithMoneySetsNothingButStillShowers) {
    Marker(Sprocklet::Effects::MeshMarker::MeshPart::Kitchen_Stove, "Stove");
    auto& kind = Make<FireLevelController>();
    kind.SuccessfulFinish(LiquidType::Money, girl);
    // Written as a negated comparison because the old woman may have no recorded state at all,
    // which passes just as a different state does.
    EXPECT_FALSE(StateOf(RoleInLevel::OldWoman) == CharactersState::SuccessfulFinish);
    // The shower sound comes between 0.4 and about 0.6 seconds, and it comes even though money
    // gives no success state and no effect.
    Unscaled(0.4);
    EXPECT_EQ(sounds->Count("shower"), 0);
    Unscaled(0.2);
    EXPECT_EQ(sounds->Count("shower"), 1);
    EXPECT_EQ(kind.ActiveEffect(), nullptr);
}

TEST_F(LevelKindTest, BarbecueFireFlamesAndTheChickenStaysWaterMakesItJump) {
    WriteKindEffect("Finish_Flame_BBQ");
    WriteKindEffect("Finish_Water_BBQ");
    auto& bbq = Marker(Sprocklet::Effects::MeshMarker::MeshPart::BBQ, "Bbq");
    auto& chicken = Marker(Sprocklet::Effects::MeshMarker::MeshPart::BBQ_Chicken, "Chicken");
    // A start point away from the origin makes both outcomes visible: fire must leave the chicken
    // at y 4, while the jump for water takes it to y 1. Fire runs first, so the second pass still
    // begins from this point.
    chicken.SetPosition({4.f, 4.f, 0.f});
    for (LiquidType liquid : {LiquidType::Fire, LiquidType::Water}) {
        SCOPED_TRACE(Vexo::Services::EnumName(liquid));
        if (controller) controller->Dispose();
        auto& kind = Make<BbqLevelController>();
        kind.SuccessfulFinish(liquid, girl);
        Unscaled(0.25);
        ASSERT_NE(kind.ActiveEffect(), nullptr);
        // The effect must hang under the barbecue marker and not under the chicken's.
        EXPECT_EQ(kind.ActiveEffect()->GetTransform().Parent(), &bbq);
        Unscaled(0.35);
        // The recorder is not cleared between passes, so the second shower brings the count to 2.
        EXPECT_EQ(sounds->Count("shower"), liquid == LiquidType::Fire ? 1 : 2);
        // The waits above ran with game time frozen, so the jump needs this separate advance at
        // normal scale.
        Advance(0.4);  // the jump runs on game time
        Step();
        if (liquid == LiquidType::Fire) {
            EXPECT_EQ(chicken.Position(), (Vector3{4.f, 4.f, 0.f}));
        } else {
            EXPECT_NEAR(chicken.Position().y, 1.f, 1e-3f);
        }
    }
    // Money has no barbecue effect, and the lookup reports that with an empty name.
    EXPECT_EQ(BbqLevelController::BbqEffect(LiquidType::Money), "");
}

TEST_F(LevelKindTest, ThiefGuardSleepsThroughAFailureAndPanicsOnSuccess) {
    for (bool success : {false, true}) {
        SCOPED_TRACE(success);
        if (controller) controller->Dispose();
        auto& kind = Make<ThiefLevelController>();
        auto* guard = First(RoleInLevel::Security);
        ASSERT_NE(guard, nullptr);
        // The guard sleeps from the start of the level, before any finish, so the failure case
        // below checks that the animation is left as it was.
        EXPECT_EQ(guard->LastState(), AnimTrigger::Security_Idle_Sleeping);
        success ? kind.SuccessfulFinish(LiquidType::Water, girl) : kind.UnsuccessfulFinish(LiquidType::Acid, girl);
        auto& face = *guard->GetComponent<KindFace>();
        // Both outcomes end on the same frightened face; the animation and the last sound are what
        // tell them apart.
        EXPECT_EQ(face.shown.back(), EmotionType::Fear3);
        EXPECT_EQ(guard->LastState(), success ? AnimTrigger::Security_Lose_Panic : AnimTrigger::Security_Idle_Sleeping);
        EXPECT_EQ(sounds->played.back(), success ? "coins_money_spread_on" : "security_alarm_lose");
        // Neither outcome sets the plumber-fail flag here, in contrast to the dungeon kind's
        // success.
        EXPECT_FALSE(segment->IsPlumberFail());
    }
}

TEST_F(LevelKindTest, RoomlessSuccessSpeaksWithTheSkinsVoiceAfterTheResultDelay) {
    for (auto skin : {PlumberSkinType::PlumberGirl, PlumberSkinType::Plumber}) {
        SCOPED_TRACE(Vexo::Services::EnumName(skin));
        // The skin is chosen before the kind is made, because the plumber is spawned from the
        // template for the current skin.
        Hub().PlayerDataService()->Skins().SetPlumberSkin(skin);
        if (controller) controller->Dispose();
        auto& kind = Make<RoomlessLevelController>();
        sounds->played.clear();
        kind.SuccessfulFinish(LiquidType::Water, girl);
        // Silent at 0.4 seconds and exactly one line by about 0.6, which brackets the result
        // delay.
        Unscaled(0.4);
        EXPECT_TRUE(sounds->played.empty());
        Unscaled(0.2);
        ASSERT_EQ(sounds->played.size(), 1u);
        const auto& lines = skin == PlumberSkinType::PlumberGirl ? kind.connectSoundsFemale : kind.connectSoundsMale;
        // The line is picked from a list, so the test accepts any member of the list for that skin
        // instead of relying on one particular pick.
        EXPECT_NE(std::find(lines.begin(), lines.end(), sounds->played[0]), lines.end());
        EXPECT_EQ(StateOf(RoleInLevel::Plumber), CharactersState::SuccessfulFinish);
    }
}

TEST_F(LevelKindTest, GasStationPicksTheCarAndItsEffectsByTheLevelsTheme) {
    // Each template is named after its own effect type, so the name of the spawned child reveals
    // which of the four was loaded.
    for (const char* type :
         {"Finish_Gasoline_Car", "Finish_Gasoline_Car_Cadillac", "Finish_Flame_Car", "Finish_Flame_Car_Cadillac"})
        WriteNamedEffect(VFXAssetService::VFXEffectPath(type), type);
    auto& carRoot = segmentObject->CreateChild("CarRoot").AddComponent<SpeciallLevelFlipItem>();
    auto& container = segmentObject->AddComponent<ThemeBasedBlueprintContainer>();
    // One theme has the Cadillac and the other an ordinary car, so both branches of the choice are
    // covered.
    for (auto [theme, name] : {std::pair{Vexo::Services::ThemeType::Thirteenth, "Cadillac"},
                               std::pair{Vexo::Services::ThemeType::First, "Sedan"}})
        container.themeObjects.push_back({theme, SceneObject::CreateDetached(name)});
    auto& marker = Marker(Sprocklet::Effects::MeshMarker::MeshPart::Car_Gasoline, "CarVfx");
    struct Case {
        Vexo::Services::ThemeType theme;
        const char* car;
        const char* success;
        const char* failure;
    };
    for (const Case& c : {Case{Vexo::Services::ThemeType::Thirteenth, "Cadillac(Clone)",
                               "Finish_Gasoline_Car_Cadillac(Clone)", "Finish_Flame_Car_Cadillac(Clone)"},
                          Case{Vexo::Services::ThemeType::First, "Sedan(Clone)", "Finish_Gasoline_Car(Clone)",
                               "Finish_Flame_Car(Clone)"}}) {
        SCOPED_TRACE(Vexo::Services::EnumName(c.theme));
        auto reference = MakeLevel("Gas", {"Room"}, LevelContentType::Gas);
        reference.isSpecialLevelTheme = true;
        reference.themeType = c.theme;
        auto& level = SceneObject::Create("Level").AddComponent<Level>();
        level.Initialize(ReferenceLevelGroup("g0", false), reference, {}, 0, false);
        // The kind reads the theme through the segment's level, so the level must be initialized
        // and attached before Make.
        segment->SetLevel(&level);
        for (bool success : {true, false}) {
            if (controller) controller->Dispose();
            // Cars and effects are children of objects that outlive the kind. Without clearing,
            // the second pass would list the leftovers of the first and the exact comparison would
            // fail.
            ClearChildren(marker);
            ClearChildren(carRoot.GetTransform());
            auto& kind = Make<GasLevelController>();
            EXPECT_EQ(kind.IsCadillac(), c.theme == Vexo::Services::ThemeType::Thirteenth);
            // The car is in place as soon as the kind has been made and started, before any finish
            // is called.
            EXPECT_EQ(ChildNames(carRoot.GetTransform()), std::vector<std::string>{c.car});
            success ? kind.SuccessfulFinish(LiquidType::Petrol, girl) : kind.UnsuccessfulFinish(LiquidType::Fire, girl);
            // For the Thirteenth theme, success gives the Cadillac gasoline effect and failure the
            // Cadillac flame; the First theme gives the plain pair. No time passes between the
            // finish and this check, so the effect must be spawned within the call.
            EXPECT_EQ(ChildNames(marker), std::vector<std::string>{success ? c.success : c.failure});
        }
        engine::scene::DestroyImmediate(&level.GetSceneObject());
    }
}

TEST_F(LevelKindTest, PigFarmSpillsTheHoseEffectOfTheArrivingLiquid) {
    // Just water and waste get a hose effect. None has no template, and its case below expects an
    // empty hose with no crash.
    for (LiquidType liquid : {LiquidType::Water, LiquidType::Waste})
        WriteNamedEffect(*VFXAssetService::WaterEffectPath(liquid, Sprocklet::Pipes::ConnectorEffectType::Hose),
                         "Spill_" + Vexo::Services::EnumName(liquid));
    auto& hose = Marker(Sprocklet::Effects::MeshMarker::MeshPart::PigFarmHose, "PigHose");
    struct Case {
        LiquidType liquid;
        bool success;
        std::vector<std::string> spilled;
    };
    for (const Case& c : {Case{LiquidType::Water, true, {"Spill_Water(Clone)"}},
                          Case{LiquidType::Waste, false, {"Spill_Waste(Clone)"}}, Case{LiquidType::None, false, {}}}) {
        SCOPED_TRACE(Vexo::Services::EnumName(c.liquid));
        if (controller) controller->Dispose();
        ClearChildren(hose);
        // The third place goes to the pig kind's constructor, since CreateCharacters receives just
        // the plumber's and the girl's places.
        auto& kind = Make<PigLevelController>(third);
        c.success ? kind.SuccessfulFinish(c.liquid, girl) : kind.UnsuccessfulFinish(c.liquid, girl);
        EXPECT_EQ(ChildNames(hose), c.spilled);
        // The None case spills nothing, so there is no child 0 to inspect.
        if (!c.spilled.empty()) {
            auto* particles = hose.Child(0).GetSceneObject().GetComponent<engine::render::ParticleSystem>();
            ASSERT_NE(particles, nullptr);
            EXPECT_TRUE(particles->IsPlaying());
        }
        EXPECT_EQ(StateOf(RoleInLevel::Plumber),
                  c.success ? CharactersState::SuccessfulFinish : CharactersState::UnsuccessfullFinish);
    }
}

// In a dungeon the segment's success belongs to the thief: he gets the success state while the
// segment is marked as a fail for the plumber.
TEST_F(LevelKindTest, DungeonSuccessMarksThePlumberFail) {
    auto& kind = Make<DungeonLevelController>();
    EXPECT_FALSE(segment->IsPlumberFail());
    ASSERT_NE(First(RoleInLevel::Thief), nullptr);
    kind.SuccessfulFinish(LiquidType::None, girl);
    EXPECT_TRUE(segment->IsPlumberFail());
    EXPECT_EQ(StateOf(RoleInLevel::Thief), CharactersState::SuccessfulFinish);
}

TEST_F(LevelKindTest, DisposeLeavesNoStepToFire) {
    auto& bathroom = Make<PlumberLevelController>();
    // Both finishes are called on one kind to queue delayed steps of each sort; the acid one would
    // spawn goo if it were left to run.
    bathroom.UnsuccessfulFinish(LiquidType::Acid, girl);
    bathroom.SuccessfulFinish(LiquidType::Water, girl);
    EXPECT_GT(bathroom.PendingSteps(), 0u);
    bathroom.Dispose();
    EXPECT_EQ(bathroom.PendingSteps(), 0u);
    // Well past the 0.75 seconds within which the bathroom failure test sees goo appear, so its
    // absence means the step was dropped and not merely late.
    Unscaled(2.0);
    EXPECT_FALSE(HasRole(RoleInLevel::Goo));

    // This replaces the stored controller, so the bathroom reference must not be used from here
    // on.
    auto& bbq = Make<BbqLevelController>();
    bbq.SuccessfulFinish(LiquidType::Water, girl);
    bbq.Dispose();
    sounds->played.clear();
    // The barbecue's shower sound normally comes within about 0.6 seconds, so one second of
    // silence shows that its step is gone.
    Unscaled(1.0);
    EXPECT_EQ(sounds->Count("shower"), 0);
    EXPECT_EQ(bbq.ActiveEffect(), nullptr);
}

TEST_F(LevelKindTest, KindIsChosenByLevelAndRoom) {
    EXPECT_NE(dynamic_cast<PlumberLevelController*>(CreateLevelController(LevelContentType::Bathroom, *segment).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<PigLevelController*>(CreateLevelController(LevelContentType::Pig, *segment).get()), nullptr);
    // The third argument wins over the level kind: a Fire level still gets the dungeon controller
    // when it is true.
    EXPECT_NE(
        dynamic_cast<DungeonLevelController*>(CreateLevelController(LevelContentType::Fire, *segment, true).get()),
        nullptr);
    // Set last because it changes later choices on this segment: with the flag on, even a Gas
    // level gets the roomless controller.
    segment->isRoomless = true;
    EXPECT_NE(dynamic_cast<RoomlessLevelController*>(CreateLevelController(LevelContentType::Gas, *segment).get()),
              nullptr);
}

}  // namespace
}  // namespace LevelTest
