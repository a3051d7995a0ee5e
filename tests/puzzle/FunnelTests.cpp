/*
 * Follows droplets through a funnel: its trigger collects them until it is full, the dominant
 * liquid becomes its conversion, and a funnel that is not final then hands them on to output
 * sources at a fixed interval until it turns empty. Tests build their funnels, activate the
 * segment, place still droplets inside the trigger and step the physics. Full and empty events are
 * recorded in lists, and droplets that were handed on are recognised by their position at an
 * output. The route tests at the end check how a spout made by the water effect controller is
 * joined to such a funnel.
 */
#include <vector>

#include "LiquidWorld.h"
#include "engine/core/base/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "puzzle/Liquids/Funnel.h"
#include "puzzle/Liquids/FunnelParticlesHandler.h"
#include "puzzle/Network/WaterEffectController.h"
#include "services/Assets/VFXAssetService.h"

namespace PuzzleTest {
namespace {

// Funnels with a 2 x 2 trigger; droplets are put inside them without gravity, so each enters at the
// next physics step and stays. Data: 5 droplets, a hand-on every 0.1 s.
class FunnelTest : public LiquidWorld {
protected:
    void SetUp() override {
        LiquidWorld::SetUp();
        container = &MakeContainer();
        // A static flag shared by all funnels; it would carry over from an earlier test.
        Funnel::isFinalFunnelActive = false;
    }

    // Joint 0 is the lower end at y -2 and joint 1 the upper end at y 2. The funnel is final
    // unless told otherwise, and a full final funnel keeps the others from collecting, so tests
    // with several funnels or with hand-ons pass false.
    Funnel& AddFunnel(const std::string& name, float x, bool isFinal = true, SceneObject* parent = nullptr) {
        auto& funnel =
            AddPipe<Funnel>(parent ? *parent : Segment(), name, {x, 0.f, 0.f}, {{0.f, -2.f, 0.f}, {0.f, 2.f, 0.f}});
        funnel.isFinal = isFinal;
        SceneObject& trigger = funnel.GetSceneObject().CreateChild(name + "_trigger");
        auto& box = trigger.AddComponent<engine::physics2d::BoxCollider2D>();
        box.SetSize({2.f, 2.f});
        box.SetIsTrigger(true);
        trigger.AddComponent<FunnelParticlesHandler>();
        // Recorded by address, so a test can check which funnel raised the event as well as how
        // often.
        funnel.OnFunnelFull.Add(engine::Owner::Global(), [this, &funnel] { fulls.push_back(&funnel); });
        funnel.OnFunnelEmpty.Add(engine::Owner::Global(), [this, &funnel] { empties.push_back(&funnel); });
        return funnel;
    }
    // Used by the tests once the funnel's object is active.
    static FunnelParticlesHandler& Handler(Funnel& f) { return *f.funnelParticlesHandler; }

    // A still droplet of `liquid` at (x, y).
    LiquidParticle& Drop(LiquidType liquid, float x, float y = 0.f) {
        // Merely marks the starting position; the droplet itself is parented to the container.
        SceneObject& at = Segment().CreateChild("dropper");
        at.GetTransform().SetPosition({x, y, 0.f});
        LiquidParticle* p =
            LiquidSource::MakeParticle(Info(droplet, liquid), &container->GetTransform(), at.GetTransform());
        // Set before Emit, so the droplet does not begin to fall out of the trigger.
        p->rigidBody->SetGravityScale(0.f);
        p->Emit();
        return *p;
    }
    void DropAll(const std::vector<LiquidType>& liquids, float x = 0.f) {
        for (LiquidType l : liquids) Drop(l, x);
    }
    // An output source far from every funnel.
    LiquidSource& Output(const std::string& name, float x) {
        auto& s = AddSource(name, {x, 30.f, 0.f}, Info(droplet, LiquidType::Water));
        return s;
    }
    // Funnels stand at y 0 and outputs at y 30, so the height test leaves out droplets still
    // waiting in a funnel. The narrow x tolerance works because a droplet without gravity rests
    // where it was put.
    static int DropletsAt(const std::vector<LiquidParticle*>& drops, float x) {
        int n = 0;
        for (auto* d : drops)
            if (std::abs(d->GetTransform().Position().x - x) < 1e-3f && d->GetTransform().Position().y > 20.f) ++n;
        return n;
    }

    LiquidContainer* container = nullptr;
    Sprocklet::Data::Blueprint droplet = MakeDropletTemplate();
    std::vector<Funnel*> fulls;
    std::vector<Funnel*> empties;
};

TEST_F(FunnelTest, TheFifthDropletFillsAtOnce) {
    auto& funnel = AddFunnel("funnel", 0.f);
    Activate();
    EXPECT_EQ(Handler(funnel).neededParticlesCount, 5);  // from the data, not the code default
    // One fewer than needed: all four are collected, yet nothing is raised.
    DropAll({LiquidType::Water, LiquidType::Water, LiquidType::Water, LiquidType::Water});
    Step(2);
    EXPECT_EQ(Handler(funnel).particles.size(), 4u);
    EXPECT_TRUE(fulls.empty());
    Drop(LiquidType::Water, 0.f);
    Step(2);
    ASSERT_EQ(fulls.size(), 1u);
    EXPECT_TRUE(Handler(funnel).isFull);
    EXPECT_EQ(funnel.LiquidConverter(), LiquidType::Water);
    // On filling, the funnel's own start connector, its lower joint, becomes that of the host.
    EXPECT_EQ(liquidHost->initConnector.Get(), funnel.initConnector.Get());
    EXPECT_EQ(funnel.initConnector.Get(), &Joint(funnel, 0));
    // Set because this funnel is final.
    EXPECT_TRUE(Funnel::isFinalFunnelActive);
    EXPECT_EQ(vibration->played, (std::vector<HapticType>{HapticType::LightImpact}));
}

TEST_F(FunnelTest, TheDataCountReplacesTheCodeDefault) {
    // Changed before the funnel is activated, since the handler takes its values from the data
    // when it starts up.
    Sand().particlesToActivateFunnel = 3;
    Sand().deleteParticleDelay = 0.4f;
    auto& funnel = AddFunnel("funnel", 0.f);
    Activate();
    EXPECT_FLOAT_EQ(Handler(funnel).deleteParticleDelay, 0.4f);
    DropAll({LiquidType::Water, LiquidType::Water, LiquidType::Water});
    Step(2);
    EXPECT_EQ(fulls.size(), 1u);
}

TEST_F(FunnelTest, OneDropletFillsAfterTwoSeconds) {
    auto& funnel = AddFunnel("funnel", 0.f);
    Activate();
    Drop(LiquidType::Acid, 0.f);
    // One droplet is far below the needed five, so only the delay of 2 s can fill the funnel. 1.9
    // s is just short of it, and the next advance makes 2.1 s.
    world.Advance(1.9f, 1.f / 60.f);
    EXPECT_TRUE(fulls.empty());
    world.Advance(0.2f, 1.f / 60.f);
    ASSERT_EQ(fulls.size(), 1u);
    EXPECT_EQ(funnel.LiquidConverter(), LiquidType::Acid);
    world.Advance(3.f, 1.f / 60.f);
    EXPECT_EQ(fulls.size(), 1u);  // the later delayed starts find it full
}

TEST_F(FunnelTest, TheDominantLiquidDecidesTheConversion) {
    struct Case {
        std::vector<LiquidType> drops;
        LiquidType expected;
    };
    using L = LiquidType;
    // The first case has one Acid against four Water, so being dropped first does not decide. In
    // the second, Petrol and Acid both count two and Acid wins although Petrol was dropped first,
    // so a tie is not settled by drop order either. The third repeats this with Waste and Acid.
    const std::vector<Case> cases = {
        {{L::Acid, L::Water, L::Water, L::Water, L::Water}, L::Water},
        {{L::Petrol, L::Petrol, L::Acid, L::Acid, L::Water}, L::Acid},  // a tie: the earlier liquid
        {{L::Waste, L::Acid, L::Waste, L::Acid, L::Fire}, L::Acid},
    };
    std::vector<Funnel*> funnels;
    // Ten units apart, so the triggers, 2 wide, do not share droplets. None is final, or the first
    // to fill would stop the rest.
    for (size_t i = 0; i < cases.size(); ++i)
        funnels.push_back(&AddFunnel("funnel", 10.f * static_cast<float>(i), false));
    Activate();
    for (size_t i = 0; i < cases.size(); ++i) DropAll(cases[i].drops, 10.f * static_cast<float>(i));
    Step(2);
    for (size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(funnels[i]->LiquidConverter(), cases[i].expected) << i;
}

TEST_F(FunnelTest, AFullFunnelWaitsForItsFirstSpoutThenHandsOnEveryInterval) {
    auto& funnel = AddFunnel("funnel", 0.f, false);
    Activate();
    DropAll(std::vector<LiquidType>(5, LiquidType::Water));
    Step(2);
    ASSERT_TRUE(Handler(funnel).isFull);
    world.Advance(0.5f, 0.01f);
    EXPECT_EQ(Handler(funnel).particles.size(), 5u);  // nowhere to go yet
    auto& out = Output("out", 40.f);
    // The funnel is already full, so the wait ends inside this call and one droplet leaves before
    // any time passes.
    funnel.TransferWater({&out}, LiquidType::None);
    EXPECT_EQ(Handler(funnel).particles.size(), 4u);  // the first hand-on at once
    // 0.08 s is within the interval of 0.1 s; the next advance brings it to 0.12 s and the second
    // droplet leaves.
    world.Advance(0.08f, 0.01f);
    EXPECT_EQ(Handler(funnel).particles.size(), 4u);
    world.Advance(0.04f, 0.01f);
    EXPECT_EQ(Handler(funnel).particles.size(), 3u);
}

TEST_F(FunnelTest, TwoOutputGroupsAlternateAndEachGetsARandomSourceOfItsGroup) {
    auto& funnel = AddFunnel("funnel", 0.f, false);
    Activate();
    std::vector<LiquidParticle*> drops;
    // One more than needed, which gives each of the two groups three turns.
    for (int i = 0; i < 6; ++i) drops.push_back(&Drop(LiquidType::Water, 0.f));
    auto& a1 = Output("a1", 40.f);
    auto& a2 = Output("a2", 50.f);
    auto& b = Output("b", 60.f);
    // Both groups are registered before the first physics step, so the funnel is not yet full and
    // the hand-ons start with both in place.
    funnel.TransferWater({&a1, &a2}, LiquidType::Acid);
    funnel.TransferWater({&b}, LiquidType::None);
    EXPECT_EQ(a1.converterLiquid, LiquidType::Acid);
    // Which group each hand-on went to, and when.
    std::vector<char> groups;
    std::vector<double> times;
    int seenA = 0, seenB = 0;
    // 100 frames of 0.01 s cover the six hand-ons, which span about half a second.
    for (int frame = 0; frame < 100; ++frame) {
        world.Step(1, 0.01f);
        // The two sources of group a are counted together, because the choice between them is
        // random.
        const int inA = DropletsAt(drops, 40.f) + DropletsAt(drops, 50.f);
        const int inB = DropletsAt(drops, 60.f);
        // Droplets stay where they arrive, so the count only grows and each increase is a new
        // hand-on; its letter and its time are noted together.
        for (; seenA < inA; ++seenA, times.push_back(engine::Time::UnscaledElapsed())) groups.push_back('a');
        for (; seenB < inB; ++seenB, times.push_back(engine::Time::UnscaledElapsed())) groups.push_back('b');
    }
    EXPECT_EQ(std::string(groups.begin(), groups.end()), "ababab");
    // The frame length of 0.01 s limits how exactly an interval can be met, hence the tolerance of
    // 0.015 s.
    for (size_t i = 1; i < times.size(); ++i) EXPECT_NEAR(times[i] - times[i - 1], 0.1, 0.015);
    EXPECT_GT(DropletsAt(drops, 40.f) + DropletsAt(drops, 50.f), 0);
    // Group a converts to Acid; group b keeps the droplets' liquid.
    for (auto* d : drops)
        EXPECT_EQ(d->Liquid(), d->GetTransform().Position().x < 55.f ? LiquidType::Acid : LiquidType::Water);
}

TEST_F(FunnelTest, AFunnelTurnsEmptyAQuarterSecondAfterItsLastDropletLeft) {
    auto& funnel = AddFunnel("funnel", 0.f, false);
    Activate();
    DropAll(std::vector<LiquidType>(5, LiquidType::Water));
    auto& out = Output("out", 40.f);
    funnel.TransferWater({&out}, LiquidType::None);
    Step(2);  // full: hand-ons at 0, 0.1, 0.2, 0.3, 0.4 (the last one leaves), then checks each 0.1 s
    world.Advance(0.55f, 0.01f);
    EXPECT_TRUE(Handler(funnel).particles.empty());
    EXPECT_TRUE(empties.empty());
    world.Advance(0.1f, 0.01f);  // 0.2 s after the last one left
    EXPECT_TRUE(empties.empty());
    // The last droplet left at 0.4 s. The checks at 0.5 and 0.6 s find 0.1 and 0.2 s gone, less
    // than a quarter second; the one at 0.7 s finds 0.3 s, and the funnel turns empty.
    world.Advance(0.1f, 0.01f);
    ASSERT_EQ(empties.size(), 1u);
    EXPECT_FALSE(Handler(funnel).isFull);
    // Turning empty also drops the outputs, so a refilled funnel has nowhere to pour until
    // TransferWater is called again.
    EXPECT_TRUE(Handler(funnel).liquidOutputs.empty());
    EXPECT_EQ(liquidHost->initConnector.Get(), &Joint(funnel, 0));
    // One haptic for turning full and one for turning empty.
    EXPECT_EQ(vibration->played.size(), 2u);
    // It fills again with new droplets.
    DropAll(std::vector<LiquidType>(5, LiquidType::Acid));
    Step(2);
    EXPECT_EQ(fulls.size(), 2u);
    EXPECT_EQ(funnel.LiquidConverter(), LiquidType::Acid);
}

TEST_F(FunnelTest, AfterAFinalFunnelIsFullOtherFunnelsCountNothing) {
    auto& final = AddFunnel("final", 0.f);
    auto& other = AddFunnel("other", 10.f, false);
    Activate();
    DropAll(std::vector<LiquidType>(5, LiquidType::Water));
    Step(2);
    ASSERT_TRUE(Funnel::isFinalFunnelActive);
    DropAll({LiquidType::Water, LiquidType::Water}, 10.f);
    // The droplets lie in the other funnel's trigger, but with the final flag set they are not
    // even added to its list.
    Step(2);
    EXPECT_TRUE(Handler(other).particles.empty());
    EXPECT_EQ(fulls, (std::vector<Funnel*>{&final}));
    // A final funnel hands nothing on.
    auto& out = Output("out", 40.f);
    final.TransferWater({&out}, LiquidType::None);
    // With the interval of 0.1 s a funnel that is not final would have lost several droplets by
    // now.
    world.Advance(0.5f, 0.05f);
    EXPECT_EQ(Handler(final).particles.size(), 5u);
}

TEST_F(FunnelTest, AFunnelWakingClearsTheFinalFlag) {
    // Set after the fixture has cleared it, so the funnel's own wake-up is what must clear it
    // again.
    Funnel::isFinalFunnelActive = true;
    AddFunnel("funnel", 0.f);
    Activate();
    EXPECT_FALSE(Funnel::isFinalFunnelActive);
}

TEST_F(FunnelTest, DelayedStartsAndHandOnsDieWithTheFunnel) {
    // The funnel gets a parent of its own, so it can be destroyed while the segment, the container
    // and the droplets live on.
    SceneObject& part = Segment().CreateChild("part");
    auto& funnel = AddPipe<Funnel>(part, "funnel", {0.f, 0.f, 0.f}, {{0.f, -2.f, 0.f}});
    funnel.isFinal = false;
    SceneObject& trigger = funnel.GetSceneObject().CreateChild("trigger");
    trigger.AddComponent<engine::physics2d::BoxCollider2D>().SetIsTrigger(true);
    trigger.GetComponent<engine::physics2d::BoxCollider2D>()->SetSize({2.f, 2.f});
    trigger.AddComponent<FunnelParticlesHandler>();
    int raised = 0;
    funnel.OnFunnelFull.Add(engine::Owner::Global(), [&raised] { ++raised; });
    Activate();
    Drop(LiquidType::Water, 0.f);
    // The droplet has entered and its delayed start is pending.
    Step(2);
    engine::scene::Destroy(&part);
    // Longer than the 2 s delay, so a start that had outlived the funnel would have raised the
    // event.
    world.Advance(3.f, 1.f / 60.f);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(liquidHost->initConnector == nullptr);

    // A full funnel's pending hand-on dies with it too.
    SceneObject& later = Segment().CreateChild("later");
    // The segment is already active, so the new funnel is built under an inactive parent and wakes
    // once its trigger and handler are complete.
    later.SetActive(false);
    auto& full = AddFunnel("full", 20.f, false, &later);
    later.SetActive(true);
    std::vector<LiquidParticle*> drops;
    for (int i = 0; i < 5; ++i) drops.push_back(&Drop(LiquidType::Water, 20.f));
    auto& out = Output("out", 40.f);
    // Registered while the funnel is still filling; the first droplet then leaves during the steps
    // that fill it, which accounts for the four left.
    full.TransferWater({&out}, LiquidType::None);
    Step(2);
    ASSERT_EQ(Handler(full).particles.size(), 4u);
    engine::scene::Destroy(&full.GetSceneObject());
    world.Advance(1.f, 0.05f);
    // The one from before the destruction. A surviving timer would have moved more within this
    // second.
    EXPECT_EQ(DropletsAt(drops, 40.f), 1);
}

TEST_F(FunnelTest, OnSegmentCompletionTheCharactersFinishOnce) {
    AddFunnel("funnel", 0.f);
    Activate();
    liquidHost->segmentComplete.Raise();
    // Raised twice on purpose: the characters' state must be requested a single time.
    liquidHost->segmentComplete.Raise();
    ASSERT_EQ(liquidHost->states.size(), 1u);
    EXPECT_EQ(liquidHost->states[0].state, CharactersState::SuccessfulFinish);
    EXPECT_FLOAT_EQ(liquidHost->states[0].waitTime, 2.f);
    EXPECT_FALSE(liquidHost->states[0].onComplete);
}

// ---- the route's spouts --------------------------------------------------------------------------

class FunnelRouteTest : public FunnelTest {
protected:
    // A water spout template with one droplet source.
    void SetUp() override {
        FunnelTest::SetUp();
        // A detached object serves as the template, so its source is not part of the running
        // scene.
        std::shared_ptr<SceneObject> effect = SceneObject::CreateDetached("Spout");
        effect->CreateChild("source").AddComponent<LiquidSource>().particleSystemInfo =
            Info(droplet, LiquidType::Water, 60.f);
        // Stored under the path of the Water effect for pipe connectors, so a request for that
        // spout gets this template.
        pool->TryAdd(*Vexo::Services::VFXAssetService::WaterEffectPath(LiquidType::Water, ConnectorEffectType::Pipe),
                     effect);
    }
    // The funnel pours from its open upper joint; the route starts at its lower one.
    LiquidSource* SpoutSource(bool isFinal) {
        auto& funnel = AddFunnel("funnel", 0.f, isFinal);
        // No droplets are dropped here, so the conversion that filling would have chosen is set by
        // hand.
        funnel.liquidConverter = LiquidType::Water;
        Activate();
        Joint(funnel, 1).SetConnectorType(ConnectorEffectType::Pipe);
        auto& controller = Segment().AddComponent<PipesController>();
        auto& solver = Segment().AddComponent<WaterEffectController>();
        // Initialised before the route event is raised, as the solver has to be listening by then.
        solver.Initialize(&controller, &Joint(funnel, 0), &host->finals, false, false);
        PipesController::PipeList list{&funnel};
        controller.OnWaterRouteUpdated.Raise(nullptr, &list, nullptr);
        // Gives the solver time to create the spout before it is searched for.
        world.Advance(1.f, 0.05f);
        // No output source is added in these tests, so the one found under the segment is the
        // spout's.
        source = Segment().GetComponentInChildren<LiquidSource>();
        handler = &Handler(funnel);
        return source;
    }
    LiquidSource* source = nullptr;
    FunnelParticlesHandler* handler = nullptr;
};

TEST_F(FunnelRouteTest, APipeSpoutFromACollectingFunnelGetsItsDroplets) {
    // Asserted first, because the checks below dereference the source.
    ASSERT_NE(SpoutSource(false), nullptr);
    // The funnel supplies the droplets, so the source must not make its own as well.
    EXPECT_FALSE(source->IsEmitting());
    ASSERT_EQ(handler->liquidOutputs.size(), 1u);
    // The outer index is the output group, the inner one the source within it.
    EXPECT_EQ(handler->liquidOutputs[0][0].Get(), source);
    EXPECT_EQ(source->converterLiquid, LiquidType::Water);
}

TEST_F(FunnelRouteTest, AFinalFunnelsSpoutEmitsByItself) {
    ASSERT_NE(SpoutSource(true), nullptr);
    // A final funnel hands nothing on, so its spout has to produce the droplets and is not
    // registered as an output.
    EXPECT_TRUE(source->IsEmitting());
    EXPECT_TRUE(handler->liquidOutputs.empty());
}

}  // namespace
}  // namespace PuzzleTest
