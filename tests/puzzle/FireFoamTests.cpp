/*
 * Checks how the foam and fire controllers tie particle emitters to the skinned meshes of marked
 * character parts, and what they do with those emitters afterwards. The fixture keeps marked parts
 * and effects under two separate roots, so a controller has to find its meshes outside its own
 * object. Each test fills the controller's public array or dictionary, steps the world, and reads
 * the result from the emitter's modules, its particles or the log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/base/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "puzzle/Effects/FireController.h"
#include "puzzle/Effects/FoamController.h"
#include "puzzle/Effects/MeshMarker.h"
#include "tests/support/World.h"

namespace {

using engine::render::ParticleSystem;
using engine::render::ParticleSystemShapeType;
using engine::render::SkinnedMeshRenderer;
using engine::scene::SceneObject;
using Sprocklet::Effects::FireController;
using Sprocklet::Effects::FoamController;
using Sprocklet::Effects::MeshMarker;
using Part = MeshMarker::MeshPart;

class EffectsTest : public ::testing::Test {
protected:
    // A marked part with its skinned mesh.
    SkinnedMeshRenderer& Marker(Part part) {
        SceneObject& object = characters.CreateChild("part");
        object.AddComponent<MeshMarker>().myMeshPart = part;
        return object.AddComponent<SkinnedMeshRenderer>();
    }
    // A still emitter that makes nothing by itself.
    ParticleSystem& Emitter(SceneObject& parent, const std::string& name) {
        SceneObject& object = parent.CreateChild(name);
        auto& p = object.AddComponent<ParticleSystem>();
        // With no start speed and no emission rate, a velocity read later comes from the
        // controller and a particle from an explicit Emit.
        p.Main().playOnAwake = false;
        p.Main().startSpeed = 0.f;
        p.Emission().rateOverTime = 0.f;
        // The component exists before playOnAwake is cleared, so this also stops and empties a
        // system that has already begun to play.
        p.Stop(false, engine::render::ParticleSystemStopBehavior::StopEmittingAndClear);
        return p;
    }
    // Both the shape type and the mesh must match; the right mesh under another shape type counts
    // as unbound.
    static bool BoundTo(ParticleSystem& p, SkinnedMeshRenderer& mesh) {
        return p.Shape().shapeType == ParticleSystemShapeType::SkinnedMeshRenderer &&
               p.Shape().skinnedMeshRenderer.Get() == &mesh;
    }

    engine::testing::World world;
    SceneObject& characters = SceneObject::Create("Characters");
    SceneObject& effects = SceneObject::Create("Effects");
};

TEST_F(EffectsTest, FoamBindsBodyAndHeadAndANoneMarkerSwitchesTheHeadOffInAnyOrder) {
    // The None marker is created before the head in one pass and after it in the other, so the
    // result cannot hang on the order in which markers are found.
    for (bool noneFirst : {false, true}) {
        SCOPED_TRACE(noneFirst);
        if (noneFirst) Marker(Part::None);
        auto& head = Marker(Part::Head);
        auto& body = Marker(Part::Body);
        // A part with no emitter in the foam array; it must not take the place of body or head.
        Marker(Part::LeftArm);
        if (!noneFirst) Marker(Part::None);
        SceneObject& holder = effects.CreateChild("foam");
        auto& foam = holder.AddComponent<FoamController>();
        // The position in the array decides the part: index 0 is tied to the body, index 1 to the
        // head.
        foam.foamArray = {&Emitter(holder, "body"), &Emitter(holder, "head")};
        world.Step(1, 0.02f);
        EXPECT_TRUE(BoundTo(*foam.foamArray[0], body));
        EXPECT_TRUE(BoundTo(*foam.foamArray[1], head));
        // The head emitter is switched off but stays bound to its mesh.
        EXPECT_FALSE(foam.foamArray[1]->GetSceneObject().ActiveSelf());
        EXPECT_TRUE(foam.foamArray[0]->GetSceneObject().ActiveSelf());
        // Destroyed at once, since a None marker left from this pass would spoil the order tested
        // in the next.
        engine::scene::DestroyImmediate(&holder);
        for (SceneObject* child : characters.Children()) engine::scene::DestroyImmediate(child);
    }
}

TEST_F(EffectsTest, TheShowerRunsFoamDownSlowingToAStopAtTheEndOfItsLife) {
    SceneObject& holder = effects.CreateChild("foam");
    auto& foam = holder.AddComponent<FoamController>();
    ParticleSystem& emitter = Emitter(holder, "body");
    foam.foamArray = {&emitter};
    // The lifetime sets the scale of the slowdown: 1.5 units per second downwards at birth, close
    // to zero near 2 s.
    emitter.Main().startLifetime = 2.f;
    emitter.Play();
    emitter.Emit(1);
    foam.SetIsShowerActivated(true);
    world.Step(1, 0.01f);
    EXPECT_FALSE(emitter.Main().loop);
    std::vector<engine::render::Particle> buffer(1);
    ASSERT_EQ(emitter.GetParticles(buffer), 1);
    EXPECT_NEAR(buffer[0].velocity.y, -1.5f, 0.02f);  // just born
    EXPECT_FLOAT_EQ(buffer[0].velocity.x, 0.f);
    const float y0 = buffer[0].position.y;
    world.Step(10, 0.01f);
    emitter.GetParticles(buffer);
    // Ten steps of 0.01 s at about 1.5 units per second give 0.15; the tolerance leaves room for
    // the slight slowing.
    EXPECT_NEAR(buffer[0].position.y - y0, -0.15f, 0.01f);
    // 1 + 10 + 185 steps make 1.96 s, which leaves the particle 0.04 s to live, so it can still be
    // read.
    world.Step(185, 0.01f);  // 1.96 s old
    ASSERT_EQ(emitter.GetParticles(buffer), 1);
    EXPECT_NEAR(buffer[0].velocity.y, 0.f, 0.05f);
    foam.SetIsShowerActivated(false);
    emitter.Main().loop = true;
    world.Step(1, 0.01f);
    EXPECT_TRUE(emitter.Main().loop);  // left alone without the shower
}

TEST_F(EffectsTest, FlamesBindToTheirPartsAndARequestStartsThemOnce) {
    Marker(Part::Kitchen_Stove);
    auto& lastStove = Marker(Part::Kitchen_Stove);
    auto& bbq = Marker(Part::BBQ);
    SceneObject& holder = effects.CreateChild("fire");
    // Kept inactive until the dictionary and the flag are filled, so the controller wakes with its
    // setup complete.
    holder.SetActive(false);
    auto& fire = holder.AddComponent<FireController>();
    ParticleSystem& a = Emitter(holder, "a");
    ParticleSystem& b = Emitter(holder, "b");
    ParticleSystem& c = Emitter(holder, "c");
    // Starts without looping, so the loop check below proves that the request turns it on.
    a.Main().loop = false;
    fire.dictionary.Add(Part::Kitchen_Stove, {&a, &b});
    fire.dictionary.Add(Part::BBQ, {&c});
    // A part with neither emitters nor a marker must pass without effect.
    fire.dictionary.Add(Part::Head, {});
    fire.isFlameActivated = true;  // shipped set in the template
    holder.SetActive(true);
    world.Step(1, 0.02f);
    EXPECT_TRUE(BoundTo(a, lastStove));  // the last marker of a part wins
    EXPECT_TRUE(BoundTo(b, lastStove));
    EXPECT_TRUE(BoundTo(c, bbq));
    for (ParticleSystem* p : {&a, &b, &c}) {
        EXPECT_TRUE(p->IsPlaying());
        EXPECT_TRUE(p->Main().loop);
    }
    // The flag is a request that is cleared once served; otherwise the stop below would be undone
    // by the next steps.
    EXPECT_FALSE(fire.isFlameActivated);
    a.Stop();
    world.Step(2, 0.02f);
    EXPECT_FALSE(a.IsPlaying());  // the request ran once
    fire.SetEffectActive(true);
    world.Step(1, 0.02f);
    EXPECT_TRUE(a.IsPlaying());
}

TEST_F(EffectsTest, AMarkerWithoutASkinnedMeshLeavesTheEmitterAlone) {
    characters.CreateChild("bare").AddComponent<MeshMarker>().myMeshPart = Part::Body;
    SceneObject& holder = effects.CreateChild("foam");
    auto& foam = holder.AddComponent<FoamController>();
    foam.foamArray = {&Emitter(holder, "body")};  // no head entry either
    // Opened before the step, because the message is logged while the controller binds.
    engine::CaptureLog log;
    world.Step(1, 0.02f);
    EXPECT_NE(foam.foamArray[0]->Shape().shapeType, ParticleSystemShapeType::SkinnedMeshRenderer);
    EXPECT_TRUE(log->Contains("no skinned mesh"));
}

}  // namespace
