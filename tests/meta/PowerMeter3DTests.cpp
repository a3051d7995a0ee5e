// The 3D power meter over a small room built in code: the chosen variant, icons fitted to the texture
// size, each hit's trigger after its delay, and a hit end reported by every state that carries the
// meter's behaviour.
#include <gtest/gtest.h>

#include "GalleryFixture.h"
#include "engine/core/base/Exceptions.h"
#include "engine/render/Texture.h"
#include "meta/PowerMeter/PowerMeter3DController.h"
#include "meta/PowerMeter/PowerMeter3DScreen.h"
#include "meta/PowerMeter/PowerMeterMessages.h"

namespace metatest {
namespace {

using engine::scene::SceneObject;
using Modules::Trellon::Ioc::EventDispatcher;
using namespace Modules::UiKit::PowerMeter;

// Idle; "Hit" leads to A, which after its second goes on to B and back to Idle; A and B end a hit.
std::shared_ptr<engine::anim::RuntimeAnimatorController> RoomController() {
    using namespace engine::anim;
    auto controller = std::make_shared<RuntimeAnimatorController>();
    controller->parameters.push_back({"Hit", AnimatorControllerParameterType::Trigger});
    controller->parameters.push_back({"Reset", AnimatorControllerParameterType::Trigger});
    // With a next state, the transition has an exit time and no condition, so the state moves on
    // by itself. With a null next, as for Idle, the state has no way out of its own.
    auto state = [](const char* name, const char* next) {
        AnimatorState s;
        s.name = name;
        if (next) {
            AnimatorStateTransition t;
            t.destination = next;
            t.hasExitTime = true;
            s.transitions.push_back(t);
        }
        // The name is a const char*, and comparing it directly with a literal would compare
        // addresses, hence the std::string.
        if (std::string(name) != "Idle") s.behaviours.push_back({"Modules.UiKit.PowerMeterBehaviour", {}});
        return s;
    };
    controller->states = {state("Idle", nullptr), state("A", "B"), state("B", "Idle")};
    AnimatorStateTransition hit;
    hit.destination = "A";
    hit.conditions.push_back({AnimatorConditionMode::If, "Hit"});
    // Attached to any state and not to Idle alone, so the trigger does not depend on which state
    // is current.
    controller->anyStateTransitions.push_back(hit);
    return controller;
}

// Members are initialised in the order they are declared: the room comes before its children, and
// those before the components added to them. Moving a line above the object it uses would read an
// unset reference.
struct RoomFixture : GalleryFixture {
    SceneObject& room = SceneObject::Create("Room");
    SceneObject& outline = room.CreateChild("Outline");
    SceneObject& plain = room.CreateChild("NoOutline");
    PowerMeter3DController& meter = room.AddComponent<PowerMeter3DController>();
    engine::anim::Animator& animator = outline.AddComponent<engine::anim::Animator>();
    std::shared_ptr<PowerMeterService> service = std::make_shared<PowerMeterService>();
    PowerMeterSettings settings;
    std::vector<int> finished;
    Modules::Trellon::Ioc::SubscriptionToken token;

    RoomFixture() {
        SetLists({{"L1", {"A"}}, {"L2", {"C"}}});
        animator.SetController(RoomController());
        auto& info = outline.AddComponent<PowerMeterInfo>();
        info.animator = engine::Ref<engine::anim::Animator>(&animator);
        // One pass per hit: each adds an icon slot, a reward effect and a "Hit" trigger delayed by
        // 0.1 s, so the three lists stay equally long.
        for (int i = 0; i < 3; ++i) {
            auto& icon = outline.CreateChild("Icon");
            PowerMeterSlotSettings slot;
            slot.spriteRenderer =
                engine::Ref<engine::render::SpriteRenderer>(&icon.AddComponent<engine::render::SpriteRenderer>());
            slot.imageTransform = engine::Ref<engine::scene::Transform>(&icon.GetTransform());
            info.slotSettings.push_back(slot);
            Modules::UiKit::ParticlesSettings particles;
            particles.effect = engine::Ref<engine::render::ParticleSystem>(
                &outline.CreateChild("Fx").AddComponent<engine::render::ParticleSystem>());
            particles.particleDelay = 0.3f;
            info.rewardParticles.push_back(particles);
            meter.animationSettings.push_back({"Hit", 0.1f});
        }
        // The second variant has an object to show or hide but no PowerMeterInfo, so only the
        // outline variant can be animated.
        meter.powerMeterSettings = {
            {PowerMeterType::Outline, engine::Ref<PowerMeterInfo>(&info), engine::Ref<SceneObject>(&outline)},
            {PowerMeterType::NoOutline, {}, engine::Ref<SceneObject>(&plain)}};
        // One factor per slot. The third differs, which shows that each icon takes the factor of
        // its own index.
        meter.scaleCoefficient = {1.f, 1.f, 0.5f};
        // The texture is not square, so the test can tell which side the icon is fitted to: 256 /
        // 512 = 0.5.
        auto icon = engine::render::Sprite::Create(std::make_shared<engine::render::Texture2D>(512, 256));
        settings.currencyReward = Modules::UiKit::Rewards::Reward::CreateCurrencyReward(10, icon);
        // Slot 0 draws from L1 and every other slot from L2. Each list holds a single id, which
        // makes the draws predictable.
        settings.getRewardPoolListsSlot = [](int slot) { return std::vector<std::string>{slot == 0 ? "L1" : "L2"}; };
        token = EventDispatcher::Subscribe<PowerMeterOnHitFinish>(
            [this](const PowerMeterOnHitFinish& e) { finished.push_back(e.hitCount); });
    }
    // The subscribed callback captures this fixture, so it must be removed before the finished
    // vector is destroyed.
    ~RoomFixture() { EventDispatcher::Unsubscribe(token); }
    // The service counts the hit first, so the message carries the new number: 1 for the first
    // hit. A refused hit fails the test, but the ASSERT leaves only this helper and the calling
    // test runs on.
    void Hit() {
        ASSERT_TRUE(service->TryHit());
        EventDispatcher::Dispatch(PowerMeterOnHitStart(service->Hits()));
    }
};

TEST(PowerMeter3DController, TheChosenVariantShowsAndIconsFitTheTextureSize) {
    RoomFixture f;
    f.meter.Initialize(f.settings, f.service, PowerMeterType::Outline);
    EXPECT_TRUE(f.outline.ActiveSelf());
    EXPECT_FALSE(f.plain.ActiveSelf());
    auto& slot = f.outline.Children()[0]->GetTransform();
    EXPECT_NEAR(slot.LocalScale().x, 0.5f, 1e-5f) << "256 over the 512-pixel side, coefficient 1";

    f.meter.SetRewards({f.settings.currencyReward, f.settings.currencyReward, f.settings.currencyReward});
    // Leaves factors for slots 0 and 1 only, so slot 2 has none when the icons are fitted again.
    f.meter.scaleCoefficient.resize(2);
    f.meter.NormalizeIcons();
    EXPECT_TRUE(f.log->Contains("no icon scale for slot 2")) << "a missing coefficient is skipped";
    // Icons and effects alternate under the variant: the third icon is child 4.
    EXPECT_NEAR(f.outline.Children()[4]->GetTransform().LocalScale().x, 0.25f, 1e-5f);
}

TEST(PowerMeter3DController, EveryStateWithTheBehaviourReportsAHitEnd) {
    RoomFixture f;
    f.meter.Initialize(f.settings, f.service, PowerMeterType::Outline);
    f.Hit();
    // The trigger fires after 0.1 s, so at 0.2 s the animator is in A, whose second is not over
    // yet.
    f.world.Advance(0.2);
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo().IsName("A"));
    EXPECT_TRUE(f.finished.empty());
    // Now at 1.2 s: A was entered at about 0.1 s and ended at about 1.1 s, which gives the first
    // report.
    f.world.Advance(1.0);
    EXPECT_EQ(f.finished, (std::vector<int>{1}));
    // At 2.2 s B has ended as well. Both reports carry the number 1, because only one hit was
    // made; code that listens for the finish can hear it twice for the same hit.
    f.world.Advance(1.0);
    EXPECT_EQ(f.finished, (std::vector<int>{1, 1}));
}

TEST(PowerMeter3DController, ADisabledMeterDropsItsPendingTrigger) {
    RoomFixture f;
    f.meter.Initialize(f.settings, f.service, PowerMeterType::Outline);
    f.Hit();
    // Disabled before the 0.1 s delay has run out. The 0.5 s that follow are long enough for a
    // surviving trigger to show itself.
    f.meter.SetEnabled(false);
    f.world.Advance(0.5);
    EXPECT_TRUE(f.animator.GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST(PowerMeter3DScreen, TheRoomIsMadeUnderTheRootAndGoesWithTheScreen) {
    RoomFixture f;
    // release() hands the detached object over to the shared pointer, which owns it from then on.
    auto blueprint = std::shared_ptr<SceneObject>(SceneObject::CreateDetached("RoomTemplate").release());
    // The template has a controller but no variants, which is what leads to the logged message
    // checked below.
    blueprint->AddComponent<PowerMeter3DController>();
    auto& holder = SceneObject::Create("Holder");
    auto& screen = SceneObject::Create("Screen").AddComponent<PowerMeter3DScreen>();
    screen.powerMeterRoomBlueprint = blueprint;
    auto settings = std::make_shared<PowerMeter3DSettings>();
    settings->currencyReward = f.settings.currencyReward;
    settings->getRewardPoolListsSlot = f.settings.getRewardPoolListsSlot;
    // The holder starts without children, so the single child found after Initialize must be the
    // room.
    settings->powerMeterRoot = engine::Ref<engine::scene::Transform>(&holder.GetTransform());
    screen.Initialize(settings, nullptr);
    ASSERT_NE(screen.Controller(), nullptr);
    EXPECT_EQ(holder.Children().size(), 1u);
    EXPECT_EQ(screen.GetRewardItem(0), f.settings.currencyReward);
    // A slot other than 0 draws from L2, whose only id is C.
    EXPECT_EQ(screen.GetRewardItem(2)->Id, "C");
    EXPECT_TRUE(f.log->Contains("no meter of the asked kind")) << "a room without variants is reported";

    screen.SetEnabled(false);
    // The room is looked for only after a step, so it need not be gone at the very moment of
    // disabling.
    f.world.Step();
    EXPECT_TRUE(holder.Children().empty());
    EXPECT_EQ(screen.Controller(), nullptr);
    // Plain PowerMeterSettings are not the 3D kind the screen needs, and must be refused with an
    // exception.
    EXPECT_THROW(screen.Initialize(std::make_shared<PowerMeterSettings>(), nullptr), engine::InvalidCastException);
}

}  // namespace
}  // namespace metatest
