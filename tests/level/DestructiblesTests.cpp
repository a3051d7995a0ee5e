// Breakable level objects: the hit threshold, summed particle speeds, sounds and haptics by type, the
// puzzle's silent break, the parts' shrink and the fractures' fade; the explosion look switch.
#include "LevelWorld.h"
#include "engine/core/math/Random.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "level/Destructibles/ExplosionInfluencedObject.h"
#include "level/Destructibles/FracturesHandler.h"
#include "level/Destructibles/LevelObjectDestructionHandler.h"
#include "tests/level/CollectFakes.h"

namespace LevelTest {
namespace {

using Sprocklet::Level::LevelObjectDestructionHandler;
using Sprocklet::Level::ObjectType;
using Vexo::Services::HapticType;

// Replaces the sound and haptics services with recorders before a test builds its objects. The
// destroyed counter is shared by all handlers that Make returns, so a test with two objects reads
// one total for both.
class DestructiblesTest : public LevelWorld {
protected:
    void SetUp() override {
        LevelWorld::SetUp();
        Modules::Trellon::Ioc::AddSingletonService<RecordingSounds, Vexo::Services::ISoundsService>(Hub().Container(),
                                                                                                    sounds);
        Modules::Trellon::Ioc::AddSingletonService<RecordingHaptics, Vexo::Services::IVibrationService>(
            Hub().Container(), haptics);
        // A fixed seed gives whatever draws from engine::Random during a test the same sequence on
        // each run.
        engine::Random::InitState(2);
    }

    // An object with a collider, an intact model and a shattered one of two parts.
    LevelObjectDestructionHandler& Make(ObjectType type, bool withEffect = true, bool scaleDown = false) {
        SceneObject& object = SceneObject::Create("Breakable");
        // The object stays inactive until the handler has its type, both models and its shrink
        // flag, so activation below finds the fields already filled in.
        object.SetActive(false);
        object.AddComponent<engine::physics2d::BoxCollider2D>();
        auto& handler = object.AddComponent<LevelObjectDestructionHandler>();
        handler.objectType = type;
        handler.activeRoot = &object.CreateChild("Active");
        SceneObject& shattered = object.CreateChild("Shattered");
        shattered.CreateChild("PartA");
        shattered.CreateChild("PartB");
        handler.shatteredRoot = &shattered;
        handler.shouldScaleDownParts = scaleDown;
        // A handler left without an effect is a case of its own: it breaks silently, though Mud
        // still vibrates.
        if (withEffect) handler.collisionEffect = SceneObject::CreateDetached("Effect");
        object.SetActive(true);
        // The lambda holds the fixture by raw pointer, so a handler may raise OnDestroyed only
        // while the fixture is alive.
        handler.OnDestroyed.Add(engine::Owner::Global(), [this](LevelObjectDestructionHandler*) { ++destroyed; });
        return handler;
    }

    std::shared_ptr<RecordingSounds> sounds = std::make_shared<RecordingSounds>();
    std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
    int destroyed = 0;
};

TEST_F(DestructiblesTest, HitBreaksFromExactlyTheMinimumSpeed) {
    auto& below = Make(ObjectType::Bottle);
    // The threshold is inclusive: 9.99 leaves the bottle whole and 10 breaks it.
    below.Hit(9.99f, {}, {1.f, 0.f, 0.f});
    EXPECT_FALSE(below.IsBroken());
    auto& exact = Make(ObjectType::Bottle);
    exact.Hit(10.f, {}, {1.f, 0.f, 0.f});
    EXPECT_TRUE(exact.IsBroken());
    // A break by hit swaps the two models and also turns the collider off, which Break on its own
    // does not do.
    EXPECT_FALSE(exact.activeRoot->ActiveSelf());
    EXPECT_TRUE(exact.shatteredRoot->ActiveSelf());
    EXPECT_FALSE(exact.GetComponent<engine::physics2d::Collider2D>()->IsEnabled());
    exact.Hit(50.f, {}, {1.f, 0.f, 0.f});  // a second hit in the frame
    // One break is counted in all: the first bottle never broke, and the hit at 50 on the already
    // broken one raises nothing more.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(DestructiblesTest, ParticleSpeedsAddUp) {
    auto& handler = Make(ObjectType::Duck);
    engine::render::ParticleCollisionEvent hit;
    // The velocity points down, so a speed must be taken as its length: -4 counts as 4, not as a
    // negative amount.
    hit.velocity = {0.f, -4.f, 0.f};
    // Two particles give 4 + 4 = 8 and the duck holds; three in one call give 12 and it breaks.
    // The values lie on either side of the 10 that breaks a bottle in the hit test.
    handler.ParticleHits({hit, hit});
    EXPECT_FALSE(handler.IsBroken());
    handler.ParticleHits({hit, hit, hit});
    EXPECT_TRUE(handler.IsBroken());
}

TEST_F(DestructiblesTest, SoundByTypeOnlyWithAnEffectAndMudAlwaysVibrates) {
    struct Case {
        ObjectType type;
        bool effect;
        const char* sound;
        bool haptic;
    };
    // The table separates the two outputs. Sound needs both an effect and a type that has a sound,
    // so None stays silent even with an effect. The vibration depends on the type alone, so Mud
    // without an effect is silent but still vibrates.
    for (const Case& c :
         {Case{ObjectType::Mud, true, "sand_dirt", true}, Case{ObjectType::Bottle, true, "glass_break", false},
          Case{ObjectType::Chicken, true, "chicken_disappear", false},
          Case{ObjectType::Duck, true, "rubber_toy", false}, Case{ObjectType::None, true, nullptr, false},
          Case{ObjectType::Mud, false, nullptr, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The recorders live through the whole loop, so without clearing them a case would also
        // see the sounds and haptics of the cases before it.
        sounds->played.clear();
        haptics->played.clear();
        // DestroyObject takes no speed, so the hit threshold plays no part in these cases.
        Make(c.type, c.effect).DestroyObject();
        EXPECT_EQ(sounds->played, c.sound ? std::vector<std::string>{c.sound} : std::vector<std::string>{});
        EXPECT_EQ(haptics->played,
                  c.haptic ? std::vector<HapticType>{HapticType::MediumImpact} : std::vector<HapticType>{});
    }
}

TEST_F(DestructiblesTest, PuzzleBreakIgnoresTheLockAndReportsNothing) {
    auto& mud = Make(ObjectType::Mud);
    mud.SetIsLockedForCollision(true);
    // The lock stops DestroyObject completely: the object does not even count as broken. Break,
    // called next on the same locked object, goes through.
    mud.DestroyObject();
    EXPECT_FALSE(mud.IsBroken());
    mud.Break();
    EXPECT_TRUE(mud.IsBroken());
    EXPECT_TRUE(mud.shatteredRoot->ActiveSelf());
    // Break changes the broken flag and the models but leaves the collider on, raises no
    // OnDestroyed and plays no sound, although this Mud object has an effect.
    EXPECT_TRUE(mud.GetComponent<engine::physics2d::Collider2D>()->IsEnabled());
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(sounds->played.empty());
    // Reset undoes the break and also releases the lock, so a caller that wants the object locked
    // again has to set that anew.
    mud.Reset();
    EXPECT_FALSE(mud.IsBroken());
    EXPECT_FALSE(mud.IsLockedForCollision());
    EXPECT_TRUE(mud.activeRoot->ActiveSelf());
}

TEST_F(DestructiblesTest, PartsShrinkButTheHandlersOwnObjectNever) {
    auto& handler = Make(ObjectType::Bottle, true, true);
    // The shattered model has two parts but the list holds three entries. The one at index 0 is
    // exempt from shrinking even though shouldScaleDownParts is on; the parts follow from index 1.
    ASSERT_EQ(handler.ShatteredObjects().size(), 3u);
    EXPECT_FALSE(handler.ShatteredObjects()[0]->ShouldScaleDown());
    EXPECT_TRUE(handler.ShatteredObjects()[1]->ShouldScaleDown());
    handler.DestroyObject();
    // Two seconds cover the whole shrink: by then the part's scale is within 0.0001 of zero while
    // the handler's own transform is still at one.
    Advance(2.0);
    Step();
    EXPECT_EQ(handler.GetTransform().LocalScale(), Vector3::One());
    EXPECT_NEAR(handler.ShatteredObjects()[1]->GetTransform().LocalScale().x, 0.f, 1e-4f);
    handler.Reset();
    // Reset has to restore the scale as well as the models, or a part would still be invisibly
    // small at the next break.
    EXPECT_EQ(handler.ShatteredObjects()[1]->GetTransform().LocalScale(), Vector3::One());
}

TEST_F(DestructiblesTest, FracturesFadeAfterTheirDelayAndComeBackWhenDisabled) {
    SceneObject& root = SceneObject::Create("Fractures");
    auto& fractures = root.AddComponent<FracturesHandler>();
    SceneObject& piece = root.CreateChild("Piece");
    fractures.pieces.push_back(&piece.GetTransform());
    fractures.StartTimer();
    // The checks fall in three phases: inside the delay with the scale untouched, during the fade
    // with the piece still active, and after the fade with it switched off.
    Advance(2.4);
    Step();
    EXPECT_EQ(piece.GetTransform().LocalScale(), Vector3::One());
    Advance(1.0);
    Step();
    EXPECT_TRUE(piece.ActiveSelf());  // at most 3.3 s: still fading
    Advance(0.5);
    Step();
    EXPECT_FALSE(piece.ActiveSelf());
    // The fade ends at FadedScale and the piece is then deactivated, so both the scale and the
    // active flag need restoring later.
    EXPECT_NEAR(piece.GetTransform().LocalScale().x, FracturesHandler::FadedScale, 1e-4f);
    // Disabling the root is what brings the pieces back, with no separate reset call.
    root.SetActive(false);
    EXPECT_TRUE(piece.ActiveSelf());
    EXPECT_EQ(piece.GetTransform().LocalScale(), Vector3::One());
}

TEST_F(DestructiblesTest, ExplosionSwitchEnablesThenDisables) {
    SceneObject& object = SceneObject::Create("Car");
    auto& explosion = object.AddComponent<ExplosionInfluencedObject>();
    SceneObject& burned = object.CreateChild("Burned");
    // Each child starts in the opposite state to the one expected, so a switch that did nothing
    // would fail both checks.
    burned.SetActive(false);
    SceneObject& intact = object.CreateChild("Intact");
    explosion.objectsForEnable.push_back(&burned);
    explosion.objectsForDisable.push_back(&intact);
    explosion.SwitchObjects();
    EXPECT_TRUE(burned.ActiveSelf());
    EXPECT_FALSE(intact.ActiveSelf());
}

}  // namespace
}  // namespace LevelTest
