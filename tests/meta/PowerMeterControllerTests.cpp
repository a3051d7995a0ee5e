// The 2D power meter over a small skeleton built in code: the standing fill scrubbed one unit per hit,
// lamps lit after their delay on their bones and exploded at the third hit with the signs swapped, the
// reward effect at its bone (or the meter's origin), and the hit's end announced after the slot
// animation.
#include <gtest/gtest.h>

#include "GalleryFixture.h"
#include "engine/scene/Scene.h"
#include "meta/PowerMeter/PowerMeterController.h"
#include "meta/PowerMeter/PowerMeterMessages.h"

namespace metatest {
namespace {

using engine::anim::AnimationClip;
using engine::anim::AnimationEvent;
using engine::scene::SceneObject;
using Modules::Trellon::Ioc::EventDispatcher;
using namespace Modules::UiKit::PowerMeter;

// The tests run the 2D meter through the timeline of a hit: a wait, the hit clip whose event
// starts the fill, the lamps, then the slot clip and the finish message. Clip and Blueprint make
// the few assets this needs, and MeterFixture assembles bones, skeleton and hit states before it
// initialises the meter. Hit counts a hit in the service and announces it, the test advances the
// world, and the finish messages gather in finished. The waits in the tests are chosen from the
// lengths and delays set in the fixture.
std::shared_ptr<AnimationClip> Clip(const std::string& name, float length, const char* event = nullptr) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    if (event) {
        AnimationEvent e;
        e.time = 0.1f;
        e.functionName = event;
        clip->AddEvent(e);
    }
    return clip;
}

// The shared pointer takes over ownership from release(). The object stays detached and serves as
// a template; what appears under the meter is a clone of it.
std::shared_ptr<SceneObject> Blueprint(const std::string& name) {
    return std::shared_ptr<SceneObject>(SceneObject::CreateDetached(name).release());
}

struct MeterFixture : GalleryFixture {
    SceneObject& meterObject = SceneObject::Create("Meter");
    SceneObject& lampBone = meterObject.CreateChild("lamp_a");
    SceneObject& rewardBone = meterObject.CreateChild("reward_1");
    engine::anim::SkeletonAnimation& skeleton = meterObject.AddComponent<engine::anim::SkeletonAnimation>();
    PowerMeterEffects& effects = meterObject.AddComponent<PowerMeterEffects>();
    PowerMeterController& meter = meterObject.AddComponent<PowerMeterController>();
    std::shared_ptr<PowerMeterService> service = std::make_shared<PowerMeterService>();
    std::shared_ptr<PowerMeterSettings> settings = std::make_shared<PowerMeterSettings>();
    std::vector<int> finished;
    Modules::Trellon::Ioc::SubscriptionToken token;

    MeterFixture() {
        SetLists({{"L1", {"A"}}, {"L2", {"C"}}});
        // The meter stands away from the origin so that world and local positions differ: the lamp
        // bone at local x 1 is at 51, the reward bone at local x 5 is at 55.
        meterObject.GetTransform().SetPosition({50.f, 20.f, 0.f});
        lampBone.GetTransform().SetLocalPosition({1.f, 2.f, 0.f});
        rewardBone.GetTransform().SetLocalPosition({5.f, 6.f, 0.f});
        // Only the hit clips carry the event, 0.1 s after their start. The fill clip is 3 s long,
        // which gives each of the three hits one second of it.
        skeleton.SetAnimations({Clip("hit1", 0.5f, "fill"), Clip("hit2", 0.5f, "fill"), Clip("hit3", 0.5f, "fill"),
                                Clip("fill", 3.f), Clip("slot1", 0.3f), Clip("slot2", 0.3f), Clip("slot3", 0.3f)});
        for (auto* slot : {&effects.idleFrame, &effects.idleSign, &effects.wiresSign})
            *slot = engine::Ref<engine::render::ParticleSystem>(
                &meterObject.CreateChild("Fx").AddComponent<engine::render::ParticleSystem>());
        meter.root = engine::Ref<engine::scene::Transform>(&meterObject.GetTransform());
        meter.animator = engine::Ref<engine::anim::SkeletonAnimation>(&skeleton);
        auto& a = meter.animations;
        a.fillProgress = "fill";
        // The same word names two things: the standing clip above, and here the event inside the
        // hit clips.
        a.fillProgressEvent = "fill";
        a.lampLightEffectBlueprint = Blueprint("LampLight");
        a.lampExplodeEffectBlueprint = Blueprint("LampExplode");
        for (int hit = 1; hit <= 3; ++hit) {
            PowerMeterAnimationState state;
            state.hit = "hit" + std::to_string(hit);
            state.slot = "slot" + std::to_string(hit);
            // The third hit names a bone that does not exist, to reach the case where the effect
            // falls back to the meter's origin.
            state.rewardBone = hit == 3 ? "no_such_bone" : "reward_1";
            state.delay = 0.2f;
            // One lamp per hit, 0.1 s after the fill starts. All hits use the same bone, so lamps
            // are told apart by their number and not by their place.
            state.lamps = {{{"lamp_a"}, 0.1f}};
            state.rewardReachEffect = Blueprint("Reached" + std::to_string(hit));
            a.states.push_back(state);
        }
        settings->currencyReward = Modules::UiKit::Rewards::Reward::CreateCurrencyReward(10, nullptr);
        settings->getRewardPoolListsSlot = [](int slot) { return std::vector<std::string>{slot == 0 ? "L1" : "L2"}; };
        // Comes after the skeleton, the effects and the states are filled in. The service is
        // shared with the fixture, so Hit and the meter see the same count.
        meter.Initialize(*settings, service);
        token = EventDispatcher::Subscribe<PowerMeterOnHitFinish>(
            [this](const PowerMeterOnHitFinish& e) { finished.push_back(e.hitCount); });
    }
    // The callback writes into this fixture, so it has to go before the fixture does.
    ~MeterFixture() { EventDispatcher::Unsubscribe(token); }

    // TryHit comes first because the message must carry the number of the new hit; a hit that the
    // service refuses is not announced.
    void Hit() {
        ASSERT_TRUE(service->TryHit());
        EventDispatcher::Dispatch(PowerMeterOnHitStart(service->Hits()));
    }
    // Looks at direct children only and returns the first match, or null. Spawned effects have to
    // be asked for with their "(Clone)" ending.
    SceneObject* Find(const std::string& name) const {
        for (auto* child : meterObject.Children())
            if (child->Name() == name) return child;
        return nullptr;
    }
};

TEST(PowerMeterController, EachHitFillsOneStepLightsItsLampsAndFinishesAfterTheSlot) {
    MeterFixture f;
    ASSERT_TRUE(f.meter.FillProgressAnimation());
    EXPECT_FLOAT_EQ(f.meter.FillProgressAnimation()->TrackTime(), 0.f);
    EXPECT_EQ(f.meter.Rewards.size(), 3u);
    EXPECT_TRUE(f.effects.idleSign->IsPlaying());

    f.Hit();
    f.world.Advance(0.35);  // the 0.2 s wait, then the hit's fill event at 0.1 s
    EXPECT_TRUE(f.meter.Lamps().empty()) << "lamps wait their delay after the fill starts";
    // The fill event comes at 0.2 + 0.1 = 0.3 s and the lamp 0.1 s later, at 0.4 s. The check
    // above was made at 0.35 s and the next one is at 0.45 s.
    f.world.Advance(0.1);
    ASSERT_EQ(f.meter.Lamps().size(), 1u);
    auto* lamp = f.meter.Lamps()[0].Get();
    ASSERT_NE(lamp, nullptr);
    EXPECT_NEAR(lamp->GetTransform().Position().x, 51.f, 1e-3f) << "the lamp sits on its bone";
    // Moving the bone from local x 1 to 3 must take the lamp from 51 to 50 + 3 = 53.
    f.lampBone.GetTransform().SetLocalPosition({3.f, 2.f, 0.f});
    f.world.Step();
    EXPECT_NEAR(lamp->GetTransform().Position().x, 53.f, 1e-3f) << "and follows it";
    EXPECT_TRUE(f.finished.empty());
    f.world.Advance(0.9);  // the 0.5 s fill and the 0.3 s slot animation
    // A hit takes 0.2 + 0.5 + 0.3 = 1.0 s, and about 1.35 s have passed. The fill stands at 1, one
    // of its 3 seconds.
    EXPECT_FLOAT_EQ(f.meter.FillProgressAnimation()->TrackTime(), 1.f);
    EXPECT_EQ(f.finished, (std::vector<int>{1}));
    auto* reached = f.Find("Reached1(Clone)");
    ASSERT_NE(reached, nullptr);
    EXPECT_NEAR(reached->GetTransform().Position().x, 55.f, 1e-3f) << "the reward effect sits on its bone";

    f.Hit();
    f.world.Advance(1.5);
    EXPECT_FLOAT_EQ(f.meter.FillProgressAnimation()->TrackTime(), 2.f);
    // The first lamp stays lit through the second hit, so the number grows by one per hit until
    // the third clears them all.
    EXPECT_EQ(f.meter.Lamps().size(), 2u);
    EXPECT_TRUE(f.effects.idleSign->IsPlaying()) << "only the third hit swaps the signs";

    f.Hit();
    f.world.Advance(1.5);
    EXPECT_FLOAT_EQ(f.meter.FillProgressAnimation()->TrackTime(), 3.f);
    EXPECT_EQ(f.finished, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(f.meter.Lamps().empty());
    EXPECT_FALSE(f.effects.idleSign->IsPlaying());
    EXPECT_TRUE(f.effects.wiresSign->IsPlaying());
    // Counts the effects under each LampFxRoot whose name starts with LampExplode; rfind with
    // position 0 tests for the beginning only, so any ending after it is accepted. Three hits with
    // one lamp each must give three explosions, the lamp of the last hit included.
    int explosions = 0;
    for (auto* child : f.meterObject.Children())
        if (child->Name() == "LampFxRoot")
            for (auto* fx : child->Children()) explosions += fx->Name().rfind("LampExplode", 0) == 0 ? 1 : 0;
    EXPECT_EQ(explosions, 3);
    auto* third = f.Find("Reached3(Clone)");
    ASSERT_NE(third, nullptr);
    EXPECT_NEAR(third->GetTransform().Position().x, 50.f, 1e-3f) << "no reward bone: the meter's origin";
    EXPECT_NEAR(third->GetTransform().Position().y, 20.f, 1e-3f);
}

TEST(PowerMeterController, ADisabledMeterNeverFinishesItsHit) {
    MeterFixture f;
    f.Hit();
    f.world.Advance(0.25);  // the hit animation runs; its fill event is still ahead
    f.meter.SetEnabled(false);
    // Much longer than the rest of the hit would take, so a finish message that is merely late
    // would be noticed.
    f.world.Advance(2.0);
    EXPECT_TRUE(f.finished.empty());
    EXPECT_FLOAT_EQ(f.meter.FillProgressAnimation()->TrackTime(), 0.f);
}

TEST(PowerMeterController, AHitTheTemplateHasNoStateForIsLoggedAndSkipped) {
    MeterFixture f;
    // Only the state of the first hit is left, so hit 1 runs normally and hit 2 finds none.
    f.meter.animations.states.resize(1);
    f.Hit();
    f.world.Advance(1.5);
    EXPECT_EQ(f.finished, (std::vector<int>{1}));
    f.Hit();
    f.world.Advance(1.5);
    EXPECT_TRUE(f.log->Contains("no animation state for hit 2"));
    // The service has accepted the second hit, but the meter sends no finish for it; code that
    // waits for that message gets none.
    EXPECT_EQ(f.finished, (std::vector<int>{1}));
}

}  // namespace
}  // namespace metatest
