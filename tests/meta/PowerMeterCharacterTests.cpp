// The character who strikes the meter: the hit's trigger and effect template per hit, the god rays of
// the super hit, the strike's effect replaced at the next hit, and nothing heard while disabled.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "meta/PowerMeter/PowerMeterCharacterController.h"
#include "meta/PowerMeter/PowerMeterMessages.h"
#include "tests/support/World.h"

namespace metatest {
namespace {

using engine::scene::SceneObject;
using Modules::Trellon::Ioc::EventDispatcher;
using namespace Modules::UiKit::PowerMeter;

// The tests drive PowerMeterCharacterController over a character put together in code.
// StrikeController gives the animator an idle state and one state per trigger; CharacterFixture
// adds the effects and the strike templates. A dispatched PowerMeterOnHitStart chooses the trigger
// and arms the effect, and Discharge then creates that effect under the hit root. The hit
// therefore has to come before Discharge, and the world has to be stepped before the animator's
// new state can be checked.
std::shared_ptr<engine::anim::RuntimeAnimatorController> StrikeController() {
    using namespace engine::anim;
    auto controller = std::make_shared<RuntimeAnimatorController>();
    AnimatorState idle;
    idle.name = "Idle";
    // Idle goes in first; it is the state the animator is expected to stay in when a hit has no
    // trigger.
    controller->states.push_back(idle);
    // Parameter, state and transition share one name, so a test can tell which trigger fired from
    // the name of the current state.
    for (const char* trigger : {"HitLight", "HitMedium", "HitHeavy"}) {
        controller->parameters.push_back({trigger, AnimatorControllerParameterType::Trigger});
        AnimatorState state;
        state.name = trigger;
        controller->states.push_back(state);
        AnimatorStateTransition to;
        to.destination = trigger;
        to.conditions.push_back({AnimatorConditionMode::If, trigger});
        controller->anyStateTransitions.push_back(to);
    }
    return controller;
}

struct CharacterFixture {
    engine::testing::World world;
    SceneObject& object = SceneObject::Create("Character");
    SceneObject& effectRoot = object.CreateChild("HitRoot");
    engine::anim::Animator& animator = object.AddComponent<engine::anim::Animator>();
    PowerMeterCharacterEffects& effects = object.AddComponent<PowerMeterCharacterEffects>();
    engine::render::ParticleSystem& charging =
        object.CreateChild("Charging").AddComponent<engine::render::ParticleSystem>();
    engine::render::ParticleSystem& godRays =
        object.CreateChild("GodRays").AddComponent<engine::render::ParticleSystem>();
    // Null until the constructor adds the controller, which is done last because it needs the
    // animator and the effects.
    PowerMeterCharacterController* character = nullptr;

    // The number of strike templates, one per hit starting at 1. Passing 2 leaves the third hit
    // without an effect while its trigger still exists.
    explicit CharacterFixture(int states = 3) {
        // Woken as a template is: every reference set, the effects waiting to be played.
        for (auto* particles : {&charging, &godRays}) particles->Main().playOnAwake = false;
        object.SetActive(false);
        // The strike templates are given no layer, so finding 5 on a spawned child in StrikeSpark
        // shows that the character's layer was passed on, down to the children.
        object.SetLayer(5);
        animator.SetController(StrikeController());
        effects.charging = engine::Ref<engine::render::ParticleSystem>(&charging);
        effects.godRays = engine::Ref<engine::render::ParticleSystem>(&godRays);
        effects.hitEffectRoot = engine::Ref<engine::scene::Transform>(&effectRoot.GetTransform());
        for (int hit = 1; hit <= states; ++hit) {
            auto blueprint = std::shared_ptr<SceneObject>(SceneObject::CreateDetached("Strike").release());
            // All the templates are called Strike; only the numbered child tells which one was
            // used.
            blueprint->CreateChild("Spark" + std::to_string(hit));
            effects.states.push_back({blueprint});
        }
        character = &object.AddComponent<PowerMeterCharacterController>();
        character->animator = engine::Ref<engine::anim::Animator>(&animator);
        character->effects = engine::Ref<PowerMeterCharacterEffects>(&effects);
        object.SetActive(true);
    }

    // The strike's effect child, named after the hit whose template made it.
    std::string StrikeSpark() const {
        auto* hitEffect = character->HitEffect();
        // The empty name stands for "no effect", which is what the table expects for hits 0 and 4.
        if (!hitEffect) return "";
        EXPECT_EQ(&effectRoot.GetTransform(), hitEffect->GetTransform().Parent());
        EXPECT_EQ(5, hitEffect->GetTransform().Child(0).GetSceneObject().Layer());
        return hitEffect->GetTransform().Child(0).GetSceneObject().Name();
    }
};

TEST(PowerMeterCharacterController, EachHitFiresItsTriggerAndArmsItsStrikeEffect) {
    struct Case {
        int hit;
        const char* state;
        bool godRays;
        const char* spark;
    };
    // Only hit 2 plays the god rays. Hits 0 and 4 lie just outside the range 1 to 3 and must
    // change nothing: no trigger, no rays and no effect.
    for (const Case& c : std::vector<Case>{{1, "HitLight", false, "Spark1"},
                                           {2, "HitMedium", true, "Spark2"},
                                           {3, "HitHeavy", false, "Spark3"},
                                           {0, "Idle", false, ""},
                                           {4, "Idle", false, ""}}) {
        SCOPED_TRACE(c.hit);
        engine::CaptureLog log;
        // A new character per case, so a trigger or an effect from one row cannot help the next
        // row to pass.
        CharacterFixture f;
        EventDispatcher::Dispatch(PowerMeterOnHitStart(c.hit));
        f.world.Step(2);
        EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo().IsName(c.state))
            << f.animator.GetCurrentAnimatorStateInfo().name;
        EXPECT_EQ(c.godRays, f.godRays.IsPlaying());
        // The strike is the character's animation calling Discharge.
        f.character->Discharge();
        EXPECT_EQ(c.spark, f.StrikeSpark());
    }
}

TEST(PowerMeterCharacterController, TheNextHitDestroysTheLastStrikeEffect) {
    CharacterFixture f;
    EventDispatcher::Dispatch(PowerMeterOnHitStart(1));
    f.character->Charging();
    EXPECT_TRUE(f.charging.IsPlaying());
    f.character->Discharge();
    // The Ref turns false once its object is destroyed, so it can be tested later; a raw pointer
    // would be left dangling.
    engine::Ref<SceneObject> first(f.character->HitEffect());
    ASSERT_TRUE(first);
    EventDispatcher::Dispatch(PowerMeterOnHitStart(2));
    // The old effect is checked after a step, which leaves time for its destruction to take place.
    f.world.Step(1);
    EXPECT_FALSE(first);
    EXPECT_EQ(nullptr, f.character->HitEffect());
    f.character->Discharge();
    EXPECT_EQ("Spark2", f.StrikeSpark());
    // Just the second strike is left under the hit root, so effects do not pile up from hit to
    // hit.
    EXPECT_EQ(1, f.effectRoot.GetTransform().ChildCount());
}

TEST(PowerMeterCharacterController, ATemplateWithoutTheHitsEffectLogsAndStrikesWithNone) {
    // Declared before the fixture, so it also captures messages from building the character and
    // outlives it.
    engine::CaptureLog log;
    CharacterFixture f(2);
    EventDispatcher::Dispatch(PowerMeterOnHitStart(3));
    f.world.Step(2);
    EXPECT_TRUE(log->Contains("no hit effect for hit 3"));
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo().IsName("HitHeavy"));
    f.character->Discharge();
    // The missing effect affects only the strike: the trigger has fired above, and Discharge with
    // nothing armed creates nothing.
    EXPECT_EQ(nullptr, f.character->HitEffect());
}

TEST(PowerMeterCharacterController, DisablingStopsTheEffectsAndTheHits) {
    CharacterFixture f;
    // Hit 2 is used because it starts the god rays. Together with Charging this gives both effects
    // something to stop.
    EventDispatcher::Dispatch(PowerMeterOnHitStart(2));
    f.character->Charging();
    ASSERT_TRUE(f.godRays.IsPlaying());
    f.character->SetEnabled(false);
    EXPECT_FALSE(f.godRays.IsPlaying());
    EXPECT_FALSE(f.charging.IsPlaying());
    // Hit 3 leads to another state than hit 2, so reaching HitHeavy would show that the disabled
    // character still listens.
    EventDispatcher::Dispatch(PowerMeterOnHitStart(3));
    f.world.Step(2);
    EXPECT_FALSE(f.animator.GetCurrentAnimatorStateInfo().IsName("HitHeavy"));
}

}  // namespace
}  // namespace metatest
