// The world's props: the balloon's endless flight, the bulbs' running wave, the clouds that clear
// when their location opens, the cheering characters and the cannon's shot events.
#include "WorldFixture.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/Props/BuilderCharacterAnimations.h"
#include "builder/Props/BuilderCloudsOfWarVfx.h"
#include "builder/Props/CannonAnimation.h"
#include "builder/Props/HotAirBalloon.h"
#include "builder/Props/JudgeAnimationEventSilencer.h"
#include "builder/Props/LightBulbsController.h"
#include "builder/World/LocationController.h"
#include "engine/anim/AnimationEvents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/core/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

namespace buildertest {
namespace {

using engine::Vector3;
using engine::anim::Animator;
using engine::render::ParticleSystem;

// The base for every prop test in the file. Each test starts from the same data, seed and reaction
// memory, so the order in which the tests run does not change their results.
class PropsTest : public BuilderScene {
protected:
    void SetUp() override {
        BuilderScene::SetUp();
        // Only "home" is open by default, so "yard" starts locked. The cloud tests lean on this:
        // they expect the yard's clouds to be visible without locking anything first.
        WriteBuilderData(R"("locationIds": ["home", "yard"], "locationIdsUnlockedByDefault": ["home"])");
        engine::Random::InitState(7);
        // latestPositive is static and outlives a scene, so a value left by an earlier test would
        // steer the first pick here. The value -1 is also what SetReaction returns for "no trigger
        // set".
        BuilderCharacterAnimations::latestPositive = -1;
    }

    // An animator whose controller knows the given triggers.
    static Animator& AddAnimator(SceneObject& object, const std::vector<std::string>& triggers) {
        auto controller = std::make_shared<engine::anim::RuntimeAnimatorController>();
        for (const auto& name : triggers) {
            engine::anim::AnimatorControllerParameter parameter;
            parameter.name = name;
            parameter.type = engine::anim::AnimatorControllerParameterType::Trigger;
            controller->parameters.push_back(parameter);
        }
        // A single state and no transitions: no transition can use up a trigger, so one that was
        // set can still be read afterwards, until ResetReactions clears it.
        engine::anim::AnimatorState idle;
        idle.name = "Idle";
        controller->states.push_back(idle);
        auto& animator = object.AddComponent<Animator>();
        animator.SetController(controller);
        return animator;
    }
    // Returns the hash of the reaction trigger that is set, in the form latestPositive holds, or
    // -1 when none is. With several set the last in the list wins and hides the others, so call
    // ResetReactions before the action whose trigger you want to read.
    static int SetReaction(const Animator& animator) {
        int set = -1;
        for (const char* name : {"Best_00", "Best_01", "Best_02"})
            if (animator.IsTriggerSet(name)) set = Animator::StringToHash(name);
        return set;
    }
    static void ResetReactions(Animator& animator) {
        for (const char* name : {"Best_00", "Best_01", "Best_02"}) animator.ResetTrigger(name);
    }
};

// One pulse lasts 1.6 s: 0.8 s up from scale 1 to 1.6 and 0.8 s back down. Four halos spaced a
// quarter pulse apart are therefore 0.4 s from their neighbours.
TEST_F(PropsTest, HalosRunLeftToRightEachAQuarterPulseAhead) {
    auto& bulbs = SceneObject::Create("Bulbs");
    // Kept inactive while it is built, so that the controller wakes with all the bulbs in place
    // and can collect and sort them.
    bulbs.SetActive(false);
    bulbs.GetTransform().SetPosition({100.f, 0.f, 0.f});  // ordered in the controller's own frame
    // The bulbs are created out of order: sorted by x they run -1, 0, 2, 3, which is B, C, D, A.
    // The names also vary the case of "halo", so the match must ignore case.
    const float xs[] = {3.f, -1.f, 0.f, 2.f};
    const char* names[] = {"A_halo", "B_HALO", "C_Halo", "D_halo"};
    for (int i = 0; i < 4; ++i) {
        auto& string = bulbs.CreateChild(std::string("Bulb") + std::to_string(i));
        string.GetTransform().SetLocalPosition({xs[i], 0.f, 0.f});
        string.CreateChild(names[i]);
    }
    // Two children that must stay out of the list: one without "halo" in its name, and one with it
    // that is inactive.
    bulbs.CreateChild("Wire");
    bulbs.CreateChild("Hidden_halo").SetActive(false);
    auto& controller = bulbs.AddComponent<LightBulbsController>();
    bulbs.SetActive(true);

    std::vector<std::string> order;
    for (const auto& halo : controller.BulbHalos()) order.push_back(halo->GetSceneObject().Name());
    EXPECT_EQ(order, (std::vector<std::string>{"B_HALO", "C_Halo", "D_halo", "A_halo"}));
    // 0, 0.4, 0.8 and 1.2 s into the pulse: rest, half-way up (out-quad 0.75), top, half-way down (in-quad 0.25).
    const float expected[] = {1.f, 1.45f, 1.6f, 1.45f};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_NEAR(controller.BulbHalos()[i]->LocalScale().x, expected[i], 1e-3f) << order[i];

    Run(0.2);
    // 0.2 s into the rise (out-quad 0.4375) and 0.2 s before the end of the fall (in-quad 0.5625).
    EXPECT_NEAR(controller.BulbHalos()[0]->LocalScale().x, 1.2625f, 2e-2f);
    // This halo moves from 1.2 s to 1.4 s of its pulse, 0.6 s into the fall: 0.6 / 0.8 = 0.75,
    // squared 0.5625, and 1.6 - 0.6 * 0.5625 = 1.2625. The rising halo meets the same scale at 1 +
    // 0.6 * 0.4375.
    EXPECT_NEAR(controller.BulbHalos()[3]->LocalScale().x, 1.2625f, 2e-2f);

    controller.SetEnabled(false);
    // Read after disabling, so the test asks only that the scale no longer changes, not which
    // scale the halo is left at.
    const float stopped = controller.BulbHalos()[0]->LocalScale().x;
    Run(0.3);
    EXPECT_EQ(controller.BulbHalos()[0]->LocalScale().x, stopped);
}

TEST_F(PropsTest, BalloonClimbsAndFallsWithinThreeUnitsForEver) {
    auto& balloon = SceneObject::Create("Balloon");
    balloon.GetTransform().SetPosition({0.f, 4.f, 0.f});
    auto& component = balloon.AddComponent<HotAirBalloon>();
    // The component takes its base height from the object when it is added, so the position has to
    // be set before AddComponent.
    EXPECT_FLOAT_EQ(component.positionY, 4.f);
    float low = 4.f, high = 4.f;
    for (int i = 0; i < 600; ++i) {  // 60 s: several whole flights
        Run(0.1, 0.05f);
        const float y = balloon.GetTransform().LocalPosition().y;
        low = std::min(low, y);
        high = std::max(high, y);
    }
    // The first pair of checks proves real movement, over half a unit both ways from height 4. The
    // second pair bounds it: 4 + 3 and 4 - 3, with 0.11 of slack on each side.
    EXPECT_GT(high, 4.5f);
    EXPECT_LT(low, 3.5f);
    EXPECT_LE(high, 7.11f);
    EXPECT_GE(low, 0.89f);
    EXPECT_TRUE(engine::tween::IsTweening(&component)) << "a new flight follows each one";

    engine::scene::Destroy(&balloon);
    // The step between Destroy and the check gives the destruction time to take effect. After it
    // no tween may still be running for the component.
    world->Step(1, 0.01f);
    EXPECT_FALSE(engine::tween::IsTweening(&component));
}

// Adds a locked yard whose clouds have live particles, for tests that follow the clouds through an
// unlock.
class CloudsTest : public PropsTest {
protected:
    // A yard location with clouds of one particle system, a few live particles in it.
    BuilderCloudsOfWarVfx& Yard(float stopTime) {
        // The yard stays inactive until the location id, vfx and stopTime are set, because the
        // clouds component reads its location and decides whether to show the clouds when it
        // wakes.
        auto& yard = SceneObject::Create("Yard");
        yard.SetActive(false);
        yard.AddComponent<LocationController>().locationId = "yard";
        auto& clouds = yard.CreateChild("Clouds");
        system = &clouds.CreateChild("Puffs").AddComponent<ParticleSystem>();
        auto& component = yard.AddComponent<BuilderCloudsOfWarVfx>();
        component.vfx = &clouds;
        component.stopTime = stopTime;
        yard.SetActive(true);
        // Started only after the yard is active, so a later IsEmitting of false comes from the
        // clearing and not from a system that never ran.
        system->Play();
        system->Emit(3);
        return component;
    }
    ParticleSystem* system = nullptr;
};

TEST_F(CloudsTest, ShownWhileLockedAndClearedOnceWhenTheirLocationOpens) {
    auto& clouds = Yard(1.f);
    // A Ref turns false once its object is destroyed, which lets the test watch the clouds' end
    // from outside.
    engine::Ref<SceneObject> vfx = clouds.vfx;
    EXPECT_TRUE(vfx->ActiveSelf()) << "the yard is locked";
    // Yard() never sets this id on the clouds component; it comes from the LocationController on
    // the same object.
    EXPECT_EQ(clouds.locationId, "yard");

    Events().StartUnlockLocationVisual("home");
    EXPECT_TRUE(system->IsEmitting()) << "another location's unlock";

    // Counted just before the yard's own unlock, so a drop of exactly one means the clouds removed
    // their handler while handling the event.
    const size_t listeners = Events().LocationVisualUnlockStarted.Count();
    Events().StartUnlockLocationVisual("yard");
    EXPECT_FALSE(system->IsEmitting());
    EXPECT_EQ(Events().LocationVisualUnlockStarted.Count(), listeners - 1) << "it reacts once";
    // With a stopTime of 1 s the clouds must survive 0.9 s and be gone at 1.1 s.
    Run(0.9);
    EXPECT_TRUE(vfx);
    Run(0.2);
    EXPECT_FALSE(vfx) << "destroyed stopTime after the unlock began";
}

TEST_F(CloudsTest, NoClearTimeDestroysOnTheFirstStep) {
    auto& clouds = Yard(0.f);
    engine::Ref<SceneObject> vfx = clouds.vfx;
    Events().StartUnlockLocationVisual("yard");
    world->Step(1, 0.01f);
    EXPECT_FALSE(vfx);
}

TEST_F(CloudsTest, OpenLocationHidesItsCloudsAndLifetimesArePulledTowardTheClearTime) {
    // Unlocked before the yard object is activated, since the clouds check the lock as they wake.
    // No unlock event is sent here, so hiding them cannot depend on one.
    service->unlock->UnlockLocation("yard");
    auto& yard = SceneObject::Create("Yard");
    yard.SetActive(false);
    yard.AddComponent<LocationController>().locationId = "yard";
    auto& clouds = yard.CreateChild("Clouds");
    yard.AddComponent<BuilderCloudsOfWarVfx>().vfx = &clouds;
    yard.SetActive(true);
    EXPECT_FALSE(clouds.ActiveSelf());

    // The numbers fit a blend: 2 of 4 s left is half, half of the clear time 1 is 0.5, and halfway
    // from 2 to 0.5 is 1.25. A weight of 0 leaves the 2 untouched, and so does a start lifetime of
    // 0, which cannot be divided by.
    EXPECT_FLOAT_EQ(BuilderCloudsOfWarVfx::PulledLifetime(2.f, 4.f, 1.f, 0.5f), 1.25f);
    EXPECT_FLOAT_EQ(BuilderCloudsOfWarVfx::PulledLifetime(2.f, 4.f, 1.f, 0.f), 2.f);
    EXPECT_FLOAT_EQ(BuilderCloudsOfWarVfx::PulledLifetime(2.f, 0.f, 1.f, 0.5f), 2.f) << "no start lifetime";
}

TEST_F(CloudsTest, WithoutALocationTheCloudsRefuseToWake) {
    auto& object = SceneObject::Create("Stray");
    // The object is already active, so the component wakes inside AddComponent and the message is
    // in the log by the next line.
    object.AddComponent<BuilderCloudsOfWarVfx>();
    EXPECT_NE(LogText().find("needs a LocationController"), std::string::npos) << LogText();
}

TEST_F(PropsTest, CharactersNeverRepeatTheLastReactionAndCheerOnlyForTheirGroup) {
    auto& group = SceneObject::Create("House");
    group.SetActive(false);
    group.AddComponent<ItemGroup>().itemId = "house";
    auto& fan = group.CreateChild("Fan");
    // The animator sits on a child of the object with the animations component, while the item
    // group is its parent: the component has to look both down and up the tree. The loner has its
    // animator on itself and no group above.
    Animator& fanAnimator = AddAnimator(fan.CreateChild("Body"), {"Best_00", "Best_01", "Best_02"});
    auto& cheering = fan.AddComponent<BuilderCharacterAnimations>();
    auto& loner = SceneObject::Create("Loner");
    loner.SetActive(false);
    Animator& lonerAnimator = AddAnimator(loner, {"Best_00", "Best_01", "Best_02"});
    loner.AddComponent<BuilderCharacterAnimations>();

    group.SetActive(true);
    EXPECT_EQ(SetReaction(fanAnimator), BuilderCharacterAnimations::latestPositive) << "cheers when shown";
    loner.SetActive(true);
    EXPECT_EQ(SetReaction(lonerAnimator), BuilderCharacterAnimations::latestPositive);

    int previous = BuilderCharacterAnimations::latestPositive;
    // Picks free to repeat among three reactions would get through 30 rounds only about once in
    // 190,000 runs ((2/3)^30), so a pass really shows that the last one is excluded.
    for (int i = 0; i < 30; ++i) {
        ResetReactions(fanAnimator);
        cheering.PlayRandomPositive();
        EXPECT_NE(BuilderCharacterAnimations::latestPositive, previous);
        EXPECT_EQ(SetReaction(fanAnimator), BuilderCharacterAnimations::latestPositive);
        previous = BuilderCharacterAnimations::latestPositive;
    }

    // Both start with no reaction set, so -1 below means the event was ignored. The fan answers a
    // preview and an unlock of "house" but not an unlock of "tree".
    ResetReactions(fanAnimator);
    ResetReactions(lonerAnimator);
    Events().UnlockItem({"tree", "oak", "unlock", 1});
    EXPECT_EQ(SetReaction(fanAnimator), -1);
    Events().PreviewItemVariant({"house", "red"});
    EXPECT_NE(SetReaction(fanAnimator), -1);
    ResetReactions(fanAnimator);
    Events().UnlockItem({"house", "red", "unlock", 1});
    EXPECT_NE(SetReaction(fanAnimator), -1);
    EXPECT_EQ(SetReaction(lonerAnimator), -1) << "under no item group";
    EXPECT_FALSE(loner.GetComponent<BuilderCharacterAnimations>()->DoesParentItemGroupMatch(""));
}

TEST_F(PropsTest, CannonShotEventsAndTheJudgesSilentReceivers) {
    auto& cannon = SceneObject::Create("Cannon");
    cannon.SetActive(false);
    auto& power = cannon.CreateChild("Power");
    auto& muzzle = cannon.CreateChild("Muzzle");
    // A detached object serves as the smoke's template: it is not in the scene itself, and each
    // shot puts a new child under the muzzle.
    std::shared_ptr<SceneObject> effect = SceneObject::CreateDetached("Smoke");
    auto& shot = cannon.AddComponent<CannonAnimation>();
    shot.animator = &AddAnimator(cannon, {"Shot"});
    shot.powerVfxRoot = &power;
    shot.shotVfxRoot = &muzzle.GetTransform();
    shot.shotVfx = effect;
    engine::TypeRegistry::EnsureRegistered<JudgeAnimationEventSilencer>();
    cannon.AddComponent<JudgeAnimationEventSilencer>();
    cannon.SetActive(true);
    // The power effect was created active, so it is the cannon's waking that hides it.
    EXPECT_FALSE(power.ActiveSelf());

    int shots = 0;
    shot.PlayShotAnimations([&shots] { ++shots; });
    EXPECT_TRUE(shot.animator->IsTriggerSet("Shot"));
    // The test sends by hand the events an animation clip would send, as the bare controller has
    // no clip to play.
    engine::anim::AnimationEvent event;
    event.functionName = "ShotStart";
    engine::anim::AnimationEvents::Send(cannon, event);
    EXPECT_TRUE(power.ActiveSelf());
    event.functionName = "ShotEnd";
    // ShotEnd is sent twice after one PlayShotAnimations: two smoke children and two callback
    // calls show that nothing is used up by the first.
    engine::anim::AnimationEvents::Send(cannon, event);
    engine::anim::AnimationEvents::Send(cannon, event);
    EXPECT_FALSE(power.ActiveSelf());
    EXPECT_EQ(muzzle.GetTransform().ChildCount(), 2u);
    EXPECT_EQ(shots, 2) << "the callback stays stored";

    for (const char* name : {"BestEnd", "GoodEnd", "BadEnd"}) {
        event.functionName = name;
        engine::anim::AnimationEvents::Send(cannon, event);
    }
    // The log covers the whole test, so this also proves that ShotStart and ShotEnd found a
    // receiver, besides the three names the silencer takes.
    EXPECT_EQ(LogText().find("has no receiver"), std::string::npos) << LogText();
}

}  // namespace
}  // namespace buildertest
