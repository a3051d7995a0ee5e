// The hose's flow view: the liquid front on the rope's shader, its colours and flags, and the pooled
// particles that run along the rope while the hose fills.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "HoseWorld.h"
#include "engine/core/base/Time.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"
#include "puzzle/Hoses/HoseFlowViewHandler.h"
#include "puzzle/Hoses/HoseParticleSystem.h"
#include "services/Data/Pipes/PipesData.h"

namespace PuzzleTest {
namespace {

// Shader positions just outside the rope's 0 to 1 range, 0.06 past either end. The tube counts as
// empty when _WaterStart and _WaterEnd are equal and as full when they stand at In and Out.
constexpr float In = -0.06f;
constexpr float Out = 1.06f;

// A 10-unit rope with a flow view below it holding a forward and a reversed particle system
// (rope -> view -> system -> particle, as the hose template lays them out).
class HoseFlowViewTest : public HoseWorld {
protected:
    // The order matters: the palette is replaced before any fill reads it, the systems exist as
    // children before AwakeSetup collects them, and the rope is stepped last so that particles
    // have a spline to run on. The fixed seed makes the random particle speeds and emission gaps
    // repeat from run to run.
    void SetUp() override {
        HoseWorld::SetUp();
        engine::Random::InitState(7);
        data = Sprocklet::Data::DataHub::Instance()->PipesData();
        // The pipe data comes from a hub singleton and outlives the test, so its palette is kept
        // here and put back in TearDown. Without that, later tests would see these two liquids
        // only.
        savedColors = data->liquidPipeColor;
        data->liquidPipeColor = {};
        PipesData::LiquidColorSettings water;
        water.coreColor = engine::Color(0.f, 0.f, 1.f, 1.f);
        water.borderColor = engine::Color(0.f, 1.f, 1.f, 1.f);
        data->liquidPipeColor.Add(LiquidType::Water, water);
        PipesData::LiquidColorSettings money;
        // Money sets only the list, with no single core or border colour. The second entry has
        // alpha 0.5, so the colour test also notices a lost alpha.
        money.hasMultipleColors = true;
        money.coreColors = {engine::Color(1.f, 0.f, 0.f, 1.f), engine::Color(0.f, 1.f, 0.f, 0.5f)};
        data->liquidPipeColor.Add(LiquidType::Money, money);

        rope = &AddRope(10.f);
        SceneObject& viewObject = rope->GetSceneObject().CreateChild("view");
        view = &viewObject.AddComponent<HoseFlowViewHandler>();
        forward = &AddSystem(viewObject, "forward", false, false);
        reverse = &AddSystem(viewObject, "reverse", true, false);
        fixedEnd = &AddConnector("fixed", {30.f, 0.f, 0.f}, false);
        freeEnd = &AddConnector("free", {40.f, 0.f, 0.f}, true);
        Activate();
        view->AwakeSetup(rope);
        Step(10);  // the rope has its spline
    }
    void TearDown() override {
        data->liquidPipeColor = savedColors;
        HoseWorld::TearDown();
    }

    // Builds a system as a child object of the parent but does not initialise it. Systems made in
    // SetUp are picked up by the view's AwakeSetup; a test that adds one later has to call
    // Initialize itself.
    static HoseParticleSystem& AddSystem(SceneObject& parent, const std::string& name, bool reversed, bool trail,
                                         float rate = 10.f) {
        auto& system = parent.CreateChild(name).AddComponent<HoseParticleSystem>();
        system.particleSystemInfo.rate = rate;
        system.particleSystemInfo.scale = 0.3f;
        system.particleSystemInfo.opacity = 0.8f;
        // No spawn radius is asked for, because the run test compares particle positions with the
        // spline's ends to within 0.2.
        system.particleSystemInfo.spawnRadius = 0.f;
        system.particleSystemInfo.haveTrail = trail;
        system.particleSystemInfo.reverse = reversed;
        return system;
    }
    float Shader(const char* name) const { return view->Material()->GetFloat(name); }
    // Counts the particles now running. Particles() also holds the finished ones waiting for
    // reuse, so its size tells how many were ever made, and the tests need both numbers.
    static size_t Active(const HoseParticleSystem& system) {
        return static_cast<size_t>(std::count_if(system.Particles().begin(), system.Particles().end(),
                                                 [](const auto& p) { return p->IsActive(); }));
    }

    std::shared_ptr<PipesData> data;
    engine::content::SerializedDictionary<LiquidType, PipesData::LiquidColorSettings> savedColors;
    ElasticRopeController* rope = nullptr;
    HoseFlowViewHandler* view = nullptr;
    HoseParticleSystem* forward = nullptr;
    HoseParticleSystem* reverse = nullptr;
    HoseConnector* fixedEnd = nullptr;
    HoseConnector* freeEnd = nullptr;
};

// The later tests read the shader through view->Material(), so this one first pins that it is the
// same object as the rope's current material and not a copy.
TEST_F(HoseFlowViewTest, AwakeSetupDrawsOnTheRopesOwnMaterialAndStartsEmpty) {
    ASSERT_EQ(view->Material(), rope->currentMaterial);
    EXPECT_EQ(view->ParticleSystems().size(), 2u);
    EXPECT_EQ(view->Material()->GetColor("_WaveColor"), engine::Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_FLOAT_EQ(Shader("_WaterStart"), In);
    EXPECT_FLOAT_EQ(Shader("_WaterEnd"), In);
}

// Liquid fills from its entry side and drains from the same side: the tail follows the head.
TEST_F(HoseFlowViewTest, FillAndDrainMoveTheFrontFromTheEntrySide) {
    struct Case {
        bool throughFreeEnd;
        const char* filled;  // the property a fill moves
        float fillFrom, fillTo;
        const char* drained;  // the property a drain after it moves
        float drainFrom, drainTo;
    };
    // The fixed end is the In side and the free end the Out side. Through the fixed end a fill
    // moves _WaterEnd from In to Out, then the drain moves _WaterStart the same way; through the
    // free end both properties swap roles and the values run from Out to In.
    const Case cases[] = {
        {false, "_WaterEnd", In, Out, "_WaterStart", In, Out},
        {true, "_WaterStart", Out, In, "_WaterEnd", Out, In},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.throughFreeEnd ? "free end" : "fixed end");
        // Both properties go back to In here. A fill through the free end must therefore put
        // _WaterEnd at Out at once, or the liquid would seem to start from the wrong side; the
        // check on c.drained catches that.
        view->CustomReset();
        BaseConnector* entry = c.throughFreeEnd ? freeEnd : fixedEnd;
        view->FillPipe(entry, LiquidType::Water, 1.f);
        EXPECT_FLOAT_EQ(Shader("_IsFilling"), 1.f);
        EXPECT_FLOAT_EQ(Shader(c.drained), c.fillFrom) << "the other end waits at the entry";
        // Half of a one-second run: (-0.06 + 1.06) / 2 = 0.5 in either direction. The tolerance of
        // 0.03 leaves room for whole frames, and the next 0.6 s goes past the end so that the
        // exact final value can be checked.
        world.Advance(0.5);
        EXPECT_NEAR(Shader(c.filled), (c.fillFrom + c.fillTo) * 0.5f, 0.03f) << "linear";
        world.Advance(0.6);
        EXPECT_NEAR(Shader(c.filled), c.fillTo, 1e-5f);
        EXPECT_FLOAT_EQ(Shader("_IsFilling"), 0.f);

        view->ReleasePipe(entry, 1.f);
        EXPECT_FLOAT_EQ(Shader("_IsEmptying"), 1.f);
        world.Advance(0.5);
        EXPECT_NEAR(Shader(c.drained), (c.drainFrom + c.drainTo) * 0.5f, 0.03f);
        EXPECT_NEAR(Shader(c.filled), c.fillTo, 1e-5f);
        world.Advance(0.6);
        EXPECT_NEAR(Shader(c.drained), c.drainTo, 1e-5f);
        EXPECT_FLOAT_EQ(Shader("_IsEmptying"), 0.f);
    }
    // Two cases give two fills, so the two drains and two resets must add no sound of their own.
    EXPECT_EQ(sounds->played.size(), 2u) << "each fill plays one fill sound";
}

// A new fill or drain does not stop the running one: each runs to its end and clears its own flag.
TEST_F(HoseFlowViewTest, ANewRunLeavesTheRunningOneToItsEnd) {
    // Timeline in seconds: the first fill runs from 0 to 1, the second from 0.5 to 1.5 and the
    // drain from 1.2 to 2.2. The checks fall at 1.05, 1.2, 1.6 and 2.3, each just after one run
    // has ended or while another is under way.
    view->FillPipe(fixedEnd, LiquidType::Water, 1.f);
    world.Advance(0.5);
    view->FillPipe(fixedEnd, LiquidType::Water, 1.f);
    world.Advance(0.55);  // past the first fill's end
    EXPECT_FLOAT_EQ(Shader("_IsFilling"), 0.f) << "the first fill's ending clears the flag";
    world.Advance(0.15);
    // At 1.2 s the second fill is 0.7 s old, so the front is at -0.06 + 1.12 * 0.7 = 0.724. A
    // front driven by the first fill would already stand at 1.06.
    EXPECT_NEAR(Shader("_WaterEnd"), In + (Out - In) * 0.7f, 0.03f) << "the second fill goes on";
    view->ReleasePipe(fixedEnd, 1.f);
    EXPECT_FLOAT_EQ(Shader("_IsEmptying"), 1.f);
    world.Advance(0.4);  // past the second fill's end
    EXPECT_NEAR(Shader("_WaterEnd"), Out, 1e-5f) << "the drain does not cut the fill short";
    EXPECT_FLOAT_EQ(Shader("_IsEmptying"), 1.f);
    world.Advance(0.7);
    EXPECT_FLOAT_EQ(Shader("_IsEmptying"), 0.f);
}

TEST_F(HoseFlowViewTest, ColoursComeFromThePipeDataAndAColourListOnlyWhenThereIsOne) {
    // A value that neither liquid uses, so that finding it unchanged proves the Water fill wrote
    // no colour array.
    const std::vector<engine::Vector4> marker{{9.f, 9.f, 9.f, 9.f}};
    view->Material()->SetVectorArray("_WaterColors", marker);
    view->FillPipe(fixedEnd, LiquidType::Water, 1.f);
    EXPECT_EQ(view->Material()->GetColor("_WaterColor"), engine::Color(0.f, 0.f, 1.f, 1.f));
    EXPECT_EQ(view->Material()->GetColor("_WaterBorderColor"), engine::Color(0.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(view->Material()->GetVectorArray("_WaterColors"), marker) << "no colour list: left as it was";
    EXPECT_FLOAT_EQ(Shader("_ShouldUseMultipleColors"), 0.f);

    // Filled again without a reset, so the flag has to change from 0 to 1 with the liquid and not
    // just keep a starting value.
    view->FillPipe(fixedEnd, LiquidType::Money, 1.f);
    const std::vector<engine::Vector4> money{{1.f, 0.f, 0.f, 1.f}, {0.f, 1.f, 0.f, 0.5f}};
    EXPECT_EQ(view->Material()->GetVectorArray("_WaterColors"), money);
    EXPECT_FLOAT_EQ(Shader("_ShouldUseMultipleColors"), 1.f);
}

TEST_F(HoseFlowViewTest, ResetEmptiesTheTubeAndHidesAndStopsTheParticles) {
    // The two fills enter from opposite ends so that both systems have particles out when the
    // reset comes. The first ends at 1.0 s; at 1.1 s the second still has 0.2 s to run, which
    // gives the reset a live fill to kill.
    view->FillPipe(freeEnd, LiquidType::Water, 1.f);
    world.Advance(0.3);
    view->FillPipe(fixedEnd, LiquidType::Water, 1.f);
    world.Advance(0.8);  // the first fill has ended, the second runs
    ASSERT_GT(Active(*forward), 0u);
    ASSERT_GT(Active(*reverse), 0u);

    view->CustomReset();
    EXPECT_FLOAT_EQ(Shader("_WaterStart"), In);
    EXPECT_FLOAT_EQ(Shader("_WaterEnd"), In);
    EXPECT_FLOAT_EQ(Shader("_IsFilling"), 0.f);
    EXPECT_FLOAT_EQ(Shader("_IsEmptying"), 0.f);
    for (HoseParticleSystem* system : {forward, reverse}) {
        EXPECT_EQ(Active(*system), 0u);
        for (const auto& p : system->Particles()) EXPECT_FALSE(p->GetTransform()->GetSceneObject().ActiveSelf());
        EXPECT_FALSE(system->IsEmitting());
    }
    // Long enough for the second fill to have finished had it survived, and for a system still
    // emitting to show new particles.
    world.Advance(1.0);
    EXPECT_FLOAT_EQ(Shader("_WaterEnd"), In) << "the running fill was killed";
    EXPECT_EQ(Active(*reverse), 0u);
}

TEST_F(HoseFlowViewTest, OnlyTheSystemOfTheEntrySideEmitsAndADrainAfterAnyFillsStopsIt) {
    view->FillPipe(fixedEnd, LiquidType::Water, 1.f);
    EXPECT_TRUE(forward->IsEmitting());
    EXPECT_FALSE(reverse->IsEmitting());
    // The idle system has not made even one particle, which is stronger than having none active.
    EXPECT_TRUE(reverse->Particles().empty());
    world.Advance(0.3);
    // Starting emission twice must not leave two loops behind, since the single drain below has to
    // silence the system completely.
    view->FillPipe(fixedEnd, LiquidType::Water, 1.f);  // a second fill while the first still emits
    view->ReleasePipe(fixedEnd, 1.f);
    EXPECT_FALSE(forward->IsEmitting());
    // The pool only grows when a particle is made, so an unchanged size together with no active
    // particles shows that emission stopped and the running ones finished.
    const size_t made = forward->Particles().size();
    world.Advance(2.5);  // the slowest particle crosses the rope in about 1.5 s
    EXPECT_EQ(forward->Particles().size(), made) << "no particle is emitted after the drain";
    EXPECT_EQ(Active(*forward), 0u) << "the ones under way ran out";
}

// A system without a rope keeps every particle running, so each emission makes a new one.
TEST_F(HoseFlowViewTest, ARateOfTenEmitsEveryTenthToTwelveHundredthsOfASecondOnUnscaledTime) {
    SceneObject& holder = Segment().CreateChild("holder");
    HoseParticleSystem& system = AddSystem(holder, "alone", false, false, 10.f);
    // With no rope no particle finishes, none returns to the pool, and so the growth of
    // Particles() marks each emission.
    system.Initialize(nullptr);
    // A scale of zero freezes scaled time. Emission that used it would never make a second
    // particle, and the 5 s limit in the loop would fail the test.
    engine::Time::SetTimeScale(0.f);
    system.EmitParticle();
    const float dt = 0.002f;
    // EmitParticle makes its first particle at once, so the list starts with time 0 and the loop
    // gathers seven more, giving seven gaps.
    std::vector<float> times{0.f};
    float t = 0.f;
    while (times.size() < 8) {
        world.Step(1, dt);
        t += dt;
        if (system.Particles().size() > times.size()) times.push_back(t);
        ASSERT_LT(t, 5.f);
    }
    engine::Time::SetTimeScale(1.f);
    for (size_t i = 1; i < times.size(); ++i) {
        const float gap = times[i] - times[i - 1];
        // A rate of 10 means 1 / 10 = 0.1 s at the least and 0.12 s at the most. Times are only
        // seen at 2 ms frame ends, hence one frame of slack below and two above.
        EXPECT_GE(gap, 0.1f - dt) << i;
        EXPECT_LE(gap, 0.12f + 2 * dt) << i;
    }
}

TEST_F(HoseFlowViewTest, AFinishedParticleIsPooledOnceAndEmittedAgain) {
    forward->EmitParticle();
    // Stop ends the emission but leaves the particle running, so exactly one particle goes through
    // the whole cycle.
    forward->Stop();
    ASSERT_EQ(forward->Particles().size(), 1u);
    HoseParticle* particle = forward->Particles().front().get();
    int guard = 0;
    while (particle->IsActive() && ++guard < 1000) Step();
    ASSERT_FALSE(particle->IsActive()) << "a run ends at the far end of the spline";
    EXPECT_EQ(forward->FreeCount(), 1u);
    int reports = 0;
    // The completion event is static and shared by all systems, so the counter picks out this one
    // particle.
    HoseParticle::OnComplete().Add(Segment().GetOwner(), [&](HoseParticle* p) { reports += p == particle; });
    // A second entry in the free list would let one particle be handed out twice, so Reset is
    // called twice on a particle that is already idle.
    forward->Reset();
    forward->Reset();
    EXPECT_EQ(reports, 0) << "an idle particle reports nothing";
    EXPECT_EQ(forward->FreeCount(), 1u) << "resetting an idle particle does not pool it again";
    EXPECT_EQ(reverse->FreeCount(), 0u) << "another system's particle is not taken";

    // The pooled particle must be taken before a new one is made: the total stays at 1, the free
    // count drops to 0 and the old pointer is active again.
    forward->EmitParticle();
    forward->Stop();
    EXPECT_EQ(forward->Particles().size(), 1u);
    EXPECT_TRUE(particle->IsActive());
    EXPECT_EQ(forward->FreeCount(), 0u);
}

TEST_F(HoseFlowViewTest, ParticlesRunAlongTheRopeFromTheEntrySide) {
    forward->EmitParticle();
    reverse->EmitParticle();
    forward->Stop();
    reverse->Stop();
    Step();
    const Vector3 f0 = forward->Particles().front()->GetTransform()->Position();
    const Vector3 r0 = reverse->Particles().front()->GetTransform()->Position();
    EXPECT_NEAR(f0.x, rope->SplinePoints().front().x, 0.2f) << "forward: from the fixed end";
    EXPECT_NEAR(r0.x, rope->SplinePoints().back().x, 0.2f) << "reversed: from the free end";
    // Twenty steps must carry each particle more than one unit of the ten-unit rope, toward larger
    // x from the fixed end and smaller x from the free end.
    Step(20);
    EXPECT_GT(forward->Particles().front()->GetTransform()->Position().x, f0.x + 1.f);
    EXPECT_LT(reverse->Particles().front()->GetTransform()->Position().x, r0.x - 1.f);
}

TEST_F(HoseFlowViewTest, ATrailFollowsItsHeadInFivePointsAndNeverSamplesPastTheEnd) {
    // Added after AwakeSetup, so the view does not know this system and it is initialised by hand
    // with the rope.
    HoseParticleSystem& trails = AddSystem(view->GetSceneObject(), "trails", false, true);
    trails.Initialize(rope);
    trails.EmitParticle();
    trails.Stop();
    auto* trail = dynamic_cast<HoseTrailParticle*>(trails.Particles().front().get());
    ASSERT_NE(trail, nullptr);
    ASSERT_NE(trail->Line(), nullptr);
    EXPECT_EQ(trail->Line()->PositionCount(), HoseTrailParticle::trailSegments);
    EXPECT_EQ(trail->Line()->EndColor().a, 0.f) << "it fades out behind the head";
    float highest = 0.f;
    int guard = 0;
    while (trail->IsActive() && ++guard < 1000) {
        Step();
        // The step that ends the run is left out, as the points are only compared while the
        // particle is active.
        if (!trail->IsActive()) break;
        const auto& p = trail->Progresses();
        for (int k = 0; k < HoseTrailParticle::trailSegments; ++k) {
            // Each point lags the one before by 0.06 and is held between 0 and 0.99. At progress
            // 0.10 the five are 0.10, 0.04, 0, 0, 0; at 1.0 they are 0.99, 0.94, 0.88, 0.82, 0.76.
            const float expected = std::clamp(trail->Progress() - 0.06f * static_cast<float>(k), 0.f, 0.99f);
            EXPECT_FLOAT_EQ(p[static_cast<size_t>(k)], expected);
            highest = std::max(highest, p[static_cast<size_t>(k)]);
        }
    }
    // Shows that the loop really came near the end; without it the upper bound below would also
    // hold for a trail that never moved.
    EXPECT_GT(highest, 0.9f);
    EXPECT_LE(highest, 0.99f);
}

// Systems subscribe to a static event, so a destroyed one has to unsubscribe or the next
// completion would call into a dead object. The count must drop by exactly one, and the reset of a
// running particle then raises the event for real.
TEST_F(HoseFlowViewTest, ADestroyedSystemLeavesTheSharedCompletionEvent) {
    const size_t before = HoseParticle::OnComplete().Count();
    engine::scene::DestroyImmediate(&reverse->GetSceneObject());
    EXPECT_EQ(HoseParticle::OnComplete().Count(), before - 1);
    forward->EmitParticle();
    forward->Stop();
    forward->Reset();  // raises the shared event: only the live system hears it
    EXPECT_EQ(forward->FreeCount(), 1u);
}

}  // namespace
}  // namespace PuzzleTest
