/*
 * Drives droplet sources, a droplet pool and the segment's container frame by frame and checks
 * what they leave behind. A source makes droplets from a template under the container, colours
 * them from the liquids table and takes expired ones back for reuse. The container counts the
 * droplets it tracks and plays, pauses or stops a sound loop for the dominant liquid. The second
 * fixture extends the first, so both get a camera, a container and a template per test. Order
 * matters: table entries and the template are changed before a source plays, and tracked droplets
 * are made before the container's first frame.
 */
#include <algorithm>
#include <vector>

#include "LiquidWorld.h"
#include "engine/core/base/Log.h"
#include "puzzle/Liquids/LiquidPool.h"

namespace PuzzleTest {
namespace {

using engine::Color;

class LiquidSourceTest : public LiquidWorld {
protected:
    void SetUp() override {
        LiquidWorld::SetUp();
        MakeCamera({0.f, 0.f, -10.f});
        // The container must exist before the segment is activated: making it also sets the host's
        // answer, so whatever wakes with the segment already finds a parent for its droplets.
        container = &MakeContainer();
        Activate();
    }
    static void ExpectColor(const Color& actual, const Color& expected) {
        EXPECT_NEAR(actual.r, expected.r, 1e-5f);
        EXPECT_NEAR(actual.g, expected.g, 1e-5f);
        EXPECT_NEAR(actual.b, expected.b, 1e-5f);
        EXPECT_NEAR(actual.a, expected.a, 1e-5f);
    }
    // The light and dark shades are not fields of the droplet. They are set per renderer in the
    // property block of the volume sprite, so they have to be read back from there.
    static Color Property(const LiquidParticle& p, const char* name) {
        engine::render::MaterialPropertyBlock block;
        p.volumeRenderer->GetPropertyBlock(block);
        return block.GetColor(name);
    }
    size_t DropletsInContainer() const { return container->GetComponentsInChildren<LiquidParticle>(true).size(); }

    LiquidContainer* container = nullptr;
    // Built anew with the fixture for each test, so a test may change the template, as the alpha
    // multiplier test does, without touching the next one. The change must come before the source
    // makes its droplets.
    Sprocklet::Data::Blueprint droplet = MakeDropletTemplate();
};

TEST_F(LiquidSourceTest, Rate30At60FramesASecondEmitsEverySecondFrame) {
    auto& source = AddSource("source", {0.f, 0.f, 0.f}, Info(droplet, LiquidType::Water, 30.f));
    source.Play();
    ASSERT_TRUE(source.IsEmitting());
    std::vector<size_t> counts;
    for (int i = 0; i < 6; ++i) {
        Step();
        counts.push_back(source.particles.size());
    }
    // At 30 a second a 60 Hz frame earns half a droplet, and the fraction is carried over: 0.5
    // gives none, 1.0 gives the first, 1.5 still one, 2.0 the second. Without the carry the source
    // would never emit. After 60 frames in all the count is 30.
    EXPECT_EQ(counts, (std::vector<size_t>{0, 1, 1, 2, 2, 3}));
    Step(54);
    EXPECT_EQ(source.particles.size(), 30u);
    EXPECT_EQ(DropletsInContainer(), 30u);
    // Droplets live under the container, on the "Water" layer.
    EXPECT_EQ(source.particles[0]->GetTransform().Parent(), &container->GetTransform());
    EXPECT_EQ(source.particles[0]->GetSceneObject().Layer(), HelperClasses::LayerManager::WaterLayer());
    source.Stop();
    Step(10);
    EXPECT_EQ(source.particles.size(), 30u);
}

TEST_F(LiquidSourceTest, ASourceOffScreenAtPlayStaysSilentUntilPlayedAgain) {
    // The camera's half-height is 5 at aspect 1, so x = 20 is well out of view. Visibility is
    // decided inside Play: moving the source into view afterwards starts nothing until Play is
    // called again.
    auto& source = AddSource("source", {20.f, 0.f, 0.f}, Info(droplet, LiquidType::Water, 60.f));
    source.Play();
    EXPECT_FALSE(source.IsEmitting());
    source.GetTransform().SetPosition({0.f, 0.f, 0.f});
    Step(10);
    EXPECT_TRUE(source.particles.empty());
    source.Play();
    Step(10);
    EXPECT_FALSE(source.particles.empty());
}

TEST_F(LiquidSourceTest, TheSegmentMatrixDecidesVisibilityWhenTheLevelHasOne) {
    liquidHost->mvp = engine::Matrix4x4::Identity();  // clip = world: on screen inside [-1, 1]
    struct Case {
        Vector3 at;
        bool onScreen;
    };
    // The edge itself counts as on screen, as (1, 1) shows. The points at x = 1.2 and x = 3 lie
    // inside the camera's view of 5 to each side and are still refused, so the matrix replaces the
    // camera test rather than adding to it.
    for (const Case& c : std::vector<Case>{{{0.9f, -0.9f, 0.f}, true},
                                           {{1.f, 1.f, 0.f}, true},
                                           {{1.2f, 0.f, 0.f}, false},
                                           {{3.f, 0.f, 0.f}, false}}) {
        auto& source = AddSource("source", c.at, Info(droplet, LiquidType::Water, 30.f));
        source.Play();
        EXPECT_EQ(source.IsEmitting(), c.onScreen) << c.at.x << ", " << c.at.y;
    }
}

TEST_F(LiquidSourceTest, ColoursFollowTheLiquidsTable) {
    auto liquids = Sprocklet::Data::DataHub::Instance()->LiquidData();
    const Color water(0.f, 0.f, 1.f, 1.f);
    const Color light(1.f, 0.5f, 0.f, 1.f);
    liquids->liquidColors.Add(LiquidType::Waste, {{Color(0.5f, 0.5f, 0.f, 1.f)}, light, 0.f});

    // The same info is edited and reused for three sources. AddSource takes it by value, so the
    // later changes of liquid and index do not reach the sources already made.
    auto info = Info(droplet, LiquidType::Water, 60.f);
    auto& plain = AddSource("water", {0.f, 0.f, 0.f}, info);
    plain.Play();
    Step();
    ASSERT_EQ(plain.particles.size(), 1u);
    const LiquidParticle& p = *plain.particles[0];
    ExpectColor(p.color, water);
    ExpectColor(p.volumeRenderer->GetColor(), water);
    ExpectColor(p.mainRenderer->GetColor(), water * water);
    // A black light colour in the table means none is given, and the light shade is then derived
    // from the droplet's own colour: blue 1 becomes 1.5. The waste entry below has a light colour,
    // which is used as it stands.
    ExpectColor(Property(p, "_ColorLight"), water * 1.5f);  // black light colour
    ExpectColor(Property(p, "_ColorDark"), water * 0.5f);

    info.liquid = LiquidType::Waste;
    auto& lit = AddSource("waste", {0.f, 0.f, 0.f}, info);
    lit.Play();
    Step();
    ExpectColor(Property(*lit.particles[0], "_ColorLight"), light);

    info.liquid = LiquidType::Petrol;
    // Petrol has three base colours, so index 7 is clamped to the last one, 2, which is the 0.3
    // grey. The droplet's own copy of the info holds the clamped index, not the 7 asked for.
    info.colorIndex = 7;
    auto& clamped = AddSource("petrol", {0.f, 0.f, 0.f}, info);
    clamped.Play();
    Step();
    ExpectColor(clamped.particles[0]->color, Color(0.3f, 0.3f, 0.3f, 1.f));
    EXPECT_EQ(clamped.particles[0]->SourceInfo().colorIndex, 2);
}

TEST_F(LiquidSourceTest, VarianceAndAlphaMultiplierScaleTheColour) {
    auto liquids = Sprocklet::Data::DataHub::Instance()->LiquidData();
    // The last value is the variance. With 1 the colour is multiplied by a random factor from 0.5
    // to 1.5, so red 0.4 ends between 0.2 and 0.6. A factor of 1.5 gives red 0.6 and alpha 1.5 *
    // 0.5 = 0.75.
    liquids->liquidColors.Add(LiquidType::Foam, {{Color(0.4f, 0.4f, 0.4f, 1.f)}, Color::White(), 1.f});
    droplet->GetComponent<LiquidParticle>()->alphaMultiplier = 0.5f;
    // A rate of 600 makes about ten droplets in a single frame, enough to check the random range
    // on several of them.
    auto& source = AddSource("foam", {0.f, 0.f, 0.f}, Info(droplet, LiquidType::Foam, 600.f));
    source.Play();
    Step();
    ASSERT_GT(source.particles.size(), 5u);
    for (const auto& ref : source.particles) {
        const Color& c = ref->color;
        EXPECT_GE(c.r, 0.4f * 0.5f - 1e-5f);
        EXPECT_LE(c.r, 0.4f * 1.5f + 1e-5f);
        EXPECT_NEAR(c.a, c.r / 0.4f * 0.5f, 1e-5f);  // all four channels scaled, then alpha halved
    }
}

TEST_F(LiquidSourceTest, AnEmptyColourListGivesWhiteDropletsAndAnError) {
    auto liquids = Sprocklet::Data::DataHub::Instance()->LiquidData();
    liquids->liquidColors.Add(LiquidType::Money, {{}, Color::Black(), 0.f});
    engine::CaptureLog log;
    // Both ways of choosing a colour are tried on the empty list: a fixed index and -1, which
    // names no fixed colour. Neither may index into the list; each source falls back to white and
    // logs one error, hence two in total.
    for (int index : {0, -1}) {
        auto info = Info(droplet, LiquidType::Money, 60.f);
        info.colorIndex = index;
        auto& source = AddSource("money", {0.f, 0.f, 0.f}, info);
        source.Play();
        Step();
        source.Stop();
        ASSERT_EQ(source.particles.size(), 1u);
        ExpectColor(source.particles[0]->color, Color::White());
    }
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log->Contains("no base colours for Money"));
}

TEST_F(LiquidSourceTest, AMortalDropletScalesOverItsLifeThenReturnsToItsSourceForReuse) {
    auto info = Info(droplet, LiquidType::Water, 60.f, 1.f);
    info.startScale = 1.f;
    info.endScale = 0.f;
    auto& source = AddSource("source", {0.f, 0.f, 0.f}, info);
    source.Play();
    Step();
    source.Stop();
    ASSERT_EQ(source.particles.size(), 1u);
    LiquidParticle& p = *source.particles[0];
    EXPECT_FLOAT_EQ(p.rigidBody->LinearDrag(), 1.3f);
    std::vector<LiquidParticle*> completed;
    SceneObject& listener = Segment().CreateChild("listener");
    // The completion event belongs to the class, not to one droplet, so the subscription is tied
    // to an object in the segment. The list then shows that the droplet completed exactly once.
    LiquidParticle::OnComplete().Add(listener.GetOwner(), [&completed](LiquidParticle* d) { completed.push_back(d); });
    world.Advance(0.5f, 0.05f);
    // The scale eases with the square of the age. Ten frames of 0.05 s have run, but the last one
    // used the age at its start, 0.45, so the scale is 1 - 0.2025 = 0.7975.
    EXPECT_NEAR(p.GetTransform().LocalScale().x, 1.f - 0.45f * 0.45f, 1e-4f);  // age before the frame
    // This brings the time to 1.05 s, just past the life of 1 s. The droplet is switched off and
    // put in the free list but stays in the list of particles, which is why that count is still 1
    // after the reuse.
    world.Advance(0.55f, 0.05f);
    EXPECT_FALSE(p.isActive);
    EXPECT_FALSE(p.GetSceneObject().ActiveSelf());
    EXPECT_EQ(completed, (std::vector<LiquidParticle*>{&p}));
    ASSERT_EQ(source.freeParticles.size(), 1u);
    source.Play();
    Step();
    EXPECT_EQ(source.particles.size(), 1u);  // reused, not made again
    EXPECT_TRUE(p.isActive);
    EXPECT_TRUE(source.freeParticles.empty());
}

TEST_F(LiquidSourceTest, AnEndlessDropletFallingBelowMinYStartsAgainAtItsSource) {
    // A life of 0 makes the droplet endless. It also gets the lower drag, 0.2 against 1.3 for a
    // mortal one, and since it never expires, falling below minY is what sends it back to the
    // source.
    auto info = Info(droplet, LiquidType::Water, 60.f, 0.f);
    auto& source = AddSource("source", {0.f, 2.f, 0.f}, info);
    source.Play();
    Step();
    source.Stop();
    LiquidParticle& p = *source.particles[0];
    EXPECT_TRUE(p.infinite);
    EXPECT_FLOAT_EQ(p.rigidBody->LinearDrag(), 0.2f);
    p.minY = -1.f;
    p.GetTransform().SetPosition({5.f, -3.f, 0.f});
    Step();
    EXPECT_NEAR(p.GetTransform().Position().y, 2.f, 0.05f);
    EXPECT_TRUE(p.isActive);
}

TEST_F(LiquidSourceTest, EmissionSpeedAndDirectionComeFromTheSourceRotation) {
    auto info = Info(droplet, LiquidType::Water, 60.f);
    info.speed = 3.f;
    auto& source = AddSource("source", {0.f, 0.f, 0.f}, info);
    source.GetTransform().SetEulerAngles({0.f, 0.f, 90.f});  // (-1, 0) turned to (0, -1)
    source.Play();
    Step();
    const engine::Vector2 v = source.particles[0]->rigidBody->Velocity();
    EXPECT_NEAR(v.x, 0.f, 1e-4f);
    EXPECT_NEAR(v.y, -3.f, 1e-4f);
}

TEST_F(LiquidSourceTest, ATransferredDropletTakesTheConverterLiquidAndReturnsToItsMaker) {
    auto makerInfo = Info(droplet, LiquidType::Water, 60.f, 2.f);
    makerInfo.speed = 1.f;
    auto& maker = AddSource("maker", {0.f, 0.f, 0.f}, makerInfo);
    maker.Play();
    Step();
    maker.Stop();
    LiquidParticle& p = *maker.particles[0];

    auto outInfo = Info(droplet, LiquidType::Petrol, 0.f, 9.f);
    outInfo.speed = 4.f;
    // With no spawn radius the droplet lands exactly on the source, so its position can be
    // compared without a tolerance.
    outInfo.spawnRadius = 0.f;
    auto& out = AddSource("out", {1.f, 1.f, 0.f}, outInfo);
    out.SetConverterLiquid(LiquidType::Petrol);
    // The droplet takes the speed and position of the new source and the converter's liquid, but
    // keeps its life of 2 s rather than 9. The receiving source does not list it: the maker still
    // owns it and gets it back when it expires.
    out.TransferParticle(p);
    EXPECT_EQ(p.Liquid(), LiquidType::Petrol);
    EXPECT_EQ(p.SourceInfo().colorIndex, -1);
    EXPECT_FLOAT_EQ(p.SourceInfo().life, 2.f);  // its own life
    EXPECT_FLOAT_EQ(p.SourceInfo().speed, 4.f);
    EXPECT_FLOAT_EQ(p.rigidBody->Velocity().Magnitude(), 4.f);
    EXPECT_EQ(p.GetTransform().Position(), Vector3(1.f, 1.f, 0.f));
    // Index -1 leaves open which petrol colour is picked, so any of the three is accepted. They
    // are greys, which makes one channel enough to tell them apart.
    const std::vector<float> petrol{0.1f, 0.2f, 0.3f};
    EXPECT_NE(std::find_if(petrol.begin(), petrol.end(), [&](float g) { return std::abs(p.color.g - g) < 1e-5f; }),
              petrol.end());
    EXPECT_TRUE(out.particles.empty());

    auto& keeper = AddSource("keeper", {0.f, 0.f, 0.f}, Info(droplet, LiquidType::Water));
    keeper.TransferParticle(p);  // converter None: the droplet keeps its liquid
    EXPECT_EQ(p.Liquid(), LiquidType::Petrol);

    world.Advance(2.1f, 0.05f);
    EXPECT_FALSE(p.isActive);
    EXPECT_EQ(maker.freeParticles.size(), 1u);
    EXPECT_TRUE(out.freeParticles.empty());
}

TEST_F(LiquidSourceTest, APoolDropsItsDropletsOnceWhenItWakes) {
    SceneObject& object = Segment().CreateChild("pool");
    // Adding the component to an active object would wake the pool before its info is set. While
    // the object is off the fields can be filled in, and switching it on makes all 100 droplets at
    // once, since the container is already answered.
    object.SetActive(false);
    auto& pool = object.AddComponent<LiquidPool>();
    pool.particleSystemInfo = Info(droplet, LiquidType::Acid);
    EXPECT_EQ(pool.particlesCount, 100);
    object.SetActive(true);
    EXPECT_EQ(DropletsInContainer(), 100u);
    Step(5);
    EXPECT_EQ(DropletsInContainer(), 100u);
    EXPECT_EQ(container->GetComponentInChildren<LiquidParticle>()->Liquid(), LiquidType::Acid);
}

TEST_F(LiquidSourceTest, ABrokenTemplateLogsOnceAndStopsTheSource) {
    // The template has no LiquidParticle. At 60 a second the source would try again on each of the
    // five frames, so a single error shows that the first failure ended the emission.
    engine::CaptureLog log;
    auto& source =
        AddSource("source", {0.f, 0.f, 0.f}, Info(SceneObject::CreateDetached("plain"), LiquidType::Water, 60.f));
    source.Play();
    Step(5);
    EXPECT_FALSE(source.IsEmitting());
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(DropletsInContainer(), 0u);
}

// ---- container ----------------------------------------------------------------------------------

class LiquidContainerTest : public LiquidSourceTest {
protected:
    // Droplets made before the container's first frame, so it tracks them.
    std::vector<LiquidParticle*> Droplets(LiquidType liquid, int count) {
        std::vector<LiquidParticle*> out;
        for (int i = 0; i < count; ++i) {
            // Made directly, without a source, so the count and the liquid are exact. Gravity is
            // switched off to keep the droplets at rest until a test sets a velocity, because the
            // container picks pause or unpause by their movement.
            auto* p = LiquidSource::MakeParticle(Info(droplet, liquid), &container->GetTransform(),
                                                 container->GetTransform());
            p->Emit();
            p->rigidBody->SetGravityScale(0.f);
            out.push_back(p);
        }
        return out;
    }
    std::vector<std::string> Controls() const {
        std::vector<std::string> out;
        for (const auto& [what, handle] : sounds->controls) out.push_back(what);
        return out;
    }
    std::shared_ptr<FakeAudio> water = std::make_shared<FakeAudio>();
    std::shared_ptr<FakeAudio> acid = std::make_shared<FakeAudio>();
};

TEST_F(LiquidContainerTest, SlowDropletsPauseTheLoopAndMovingOnesResumeIt) {
    sounds->handles["water"] = water;
    auto drops = Droplets(LiquidType::Water, 3);
    // The loop is loaded once and paused at once; with the droplets at rest the later checks keep
    // it paused and never stop it. Given a speed of 1, they are noticed within the next three
    // frames.
    world.Advance(0.25f, 0.05f);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"water"}));
    const auto controls = Controls();
    ASSERT_FALSE(controls.empty());
    EXPECT_EQ(controls.front(), "pause");  // loaded paused
    EXPECT_EQ(std::count(controls.begin(), controls.end(), "stop"), 0);
    EXPECT_EQ(controls.back(), "pause");
    for (auto* d : drops) d->rigidBody->SetVelocity({0.f, 1.f});
    sounds->controls.clear();
    world.Advance(0.15f, 0.05f);
    EXPECT_EQ(Controls().back(), "unpause");
    EXPECT_EQ(sounds->played.size(), 1u);  // the same liquid is not loaded again
}

TEST_F(LiquidContainerTest, TheDominantLiquidPicksTheLoopAndAChangeSwapsIt) {
    sounds->handles["water"] = water;
    sounds->handles["acid_liquid"] = acid;
    auto acids = Droplets(LiquidType::Acid, 2);
    Droplets(LiquidType::Water, 1);
    // Two acid droplets outweigh one of water. Turning both into water makes it three to none, and
    // the change must stop the handle of the old loop, not just start the new one, or both would
    // be heard together.
    world.Advance(0.25f, 0.05f);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"acid_liquid"}));
    EXPECT_EQ(container->baseLiquidType, LiquidType::Acid);
    // The tracked droplets are fixed: re-emitted with another liquid they change the count.
    for (auto* p : acids) p->sourceInfo.liquid = LiquidType::Water;
    world.Advance(0.15f, 0.05f);
    EXPECT_EQ(sounds->played.back(), "water");
    ASSERT_FALSE(sounds->controls.empty());
    EXPECT_NE(std::find(sounds->controls.begin(), sounds->controls.end(),
                        std::pair<std::string, Vexo::Services::ISoundsService::AudioHandle>{"stop", acid}),
              sounds->controls.end());
}

TEST_F(LiquidContainerTest, OnATieTheLiquidCountedFirstIsDominant) {
    sounds->handles["water"] = water;
    sounds->handles["acid_liquid"] = acid;
    Droplets(LiquidType::Acid, 1);
    Droplets(LiquidType::Water, 1);
    // With one droplet of each liquid, acid wins only because its droplet was made, and so
    // counted, first.
    world.Advance(0.25f, 0.05f);
    EXPECT_EQ(sounds->played, (std::vector<std::string>{"acid_liquid"}));
}

TEST_F(LiquidContainerTest, MutedItChecksNothingAndDroppingItStopsTheLoop) {
    sounds->handles["water"] = water;
    Droplets(LiquidType::Water, 2);
    container->SetMuteSound(true);
    world.Advance(0.3f, 0.05f);
    EXPECT_TRUE(sounds->played.empty());
    container->SetMuteSound(false);
    world.Advance(0.15f, 0.05f);
    ASSERT_EQ(sounds->played.size(), 1u);
    // Destroyed at once, with no frame in between, so the stop has to come from the container's
    // own teardown and not from its next check.
    engine::scene::DestroyImmediate(&container->GetSceneObject());
    EXPECT_EQ(sounds->controls.back().first, "stop");
}

TEST_F(LiquidContainerTest, TracksTheDropletsPresentOnItsFirstFrameOnly) {
    auto early = Droplets(LiquidType::Water, 2);
    Step();
    Droplets(LiquidType::Water, 3);
    // The two early droplets each add three transforms: their own, the main sprite's and the
    // volume sprite's, 6 in all. The three made after the first frame are not picked up.
    EXPECT_EQ(container->ParticlesTransforms().size(), 2u * 3u);  // each droplet with its two sprites
    EXPECT_EQ(container->particles.size(), 2u);
}

TEST(LiquidContainerKeys, LoopKeysByLiquid) {
    // Three liquids have a loop of their own; the others listed share the water loop. The lookup
    // is static, so no fixture is needed.
    const std::vector<std::pair<LiquidType, std::string>> cases = {
        {LiquidType::Acid, "acid_liquid"}, {LiquidType::Petrol, "petrol_liquid"}, {LiquidType::Waste, "waste_liquid"},
        {LiquidType::Water, "water"},      {LiquidType::Fire, "water"},           {LiquidType::Money, "water"},
    };
    for (const auto& [liquid, key] : cases) EXPECT_EQ(LiquidContainer::LiquidSoundKey(liquid), key);
}

}  // namespace
}  // namespace PuzzleTest
