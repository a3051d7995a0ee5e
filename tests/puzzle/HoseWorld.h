/*
 * Wires hose connectors, skins, ropes and effect templates into a puzzle segment, so tests can
 * drive hose code without level assets. SetUp registers an asset service whose effects part shares
 * the fixture's pool: a template added to the pool is available to code that asks the service, and
 * CountCopies then finds the copies by name. Connectors get a skin in a second step, and the
 * skin's tweener is what IsBlinking looks at. Ropes are built inactive and woken at the end, so
 * they need no separate activation within an active segment.
 */
#pragma once
// Hose parts in code: sockets and free ends with trigger boxes, connector skins with a tweener,
// pooled effect templates that tests can count, and a playing-sound handle.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "PuzzleWorld.h"
#include "engine/render/ParticleSystem.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "puzzle/Hoses/ElasticRopeController.h"
#include "puzzle/Hoses/HoseConnectorTweener.h"
#include "services/Assets/IAssetServices.h"

namespace PuzzleTest {

// The hub's asset services with a pool the test fills with effect templates.
struct PooledAssets : Vexo::Services::IAssetServices {
    explicit PooledAssets(std::shared_ptr<Vexo::Services::BlueprintPool> pool) : vfx(pool) {}
    Vexo::Services::PopupAssetService& Popups() override { return popups; }
    Vexo::Services::ShopAssetService& Shop() override { return shop; }
    Vexo::Services::PlumberSkinAssetService& PlumberSkinAssetService() override { return plumbers; }
    Vexo::Services::ConnectorSkinAssetService& ConnectorSkinAssetService() override { return connectors; }
    Vexo::Services::PetSkinAssetService& PetSkinAssetService() override { return pets; }
    Vexo::Services::VFXAssetService& VFXService() override { return vfx; }
    // Does nothing, so templates a test has put into the pool outlast a clean-up request.
    void Clean() override {}
    Vexo::Services::PopupAssetService popups;
    Vexo::Services::ShopAssetService shop;
    Vexo::Services::PlumberSkinAssetService plumbers;
    Vexo::Services::ConnectorSkinAssetService connectors;
    Vexo::Services::PetSkinAssetService pets;
    // The one service built on the shared pool; the others are default-constructed. Because the
    // pool is shared, templates added after the service was registered are found too.
    Vexo::Services::VFXAssetService vfx;
};

// A sound that stays playing: it is never done, has no audio source behind it and ignores changes
// of volume, mute and loop. Clear valid to play a handle that has expired.
struct FakeAudio : Modules::General::Abstraction::IAudioSourceWrapper {
    bool IsValid() const override { return valid; }
    bool IsDone() const override { return false; }
    // Returned by reference, so the callback has to be a member. Nothing here calls it; a test
    // that wants the sound to finish invokes it itself.
    const FinishCallback& FinishPlayCallback() const override { return finish; }
    engine::audio::AudioSource* Source() const override { return nullptr; }
    float Time() const override { return 0.f; }
    bool IsMuted() const override { return false; }
    void SetIsMuted(bool) override {}
    float Volume() const override { return 1.f; }
    void SetVolume(float) override {}
    bool Loop() const override { return true; }
    void SetLoop(bool) override {}
    bool valid = true;
    FinishCallback finish;
};

class HoseWorld : public PuzzleWorld {
protected:
    void SetUp() override {
        PuzzleWorld::SetUp();
        // Registered under the interface, so code that asks the hub for IAssetServices gets this
        // object and, through it, the fixture's pool.
        Modules::Trellon::Ioc::AddSingletonService<PooledAssets, Vexo::Services::IAssetServices>(
            Vexo::Services::ServicesHub::Instance().Container(), std::make_shared<PooledAssets>(pool));
    }

    // An effect template (with a particle system) under its resource path; its copies are named
    // `name` + "(Clone)".
    void AddEffect(const std::string& path, const std::string& name) {
        // Created outside the scene, so the template itself does not appear among the segment's
        // children and is reached by its path in the pool.
        std::shared_ptr<SceneObject> effect = SceneObject::CreateDetached(name);
        effect->CreateChild("particles").AddComponent<engine::render::ParticleSystem>();
        pool->TryAdd(path, effect);
    }
    // Looks at direct children only and needs the exact name: for "Splash" it counts
    // "Splash(Clone)" but neither "Splash" nor a copy nested one level deeper. Without a match the
    // result is 0.
    static int CountCopies(const SceneObject& parent, const std::string& name) {
        int count = 0;
        for (size_t i = 0; i < parent.GetTransform().ChildCount(); ++i)
            if (parent.GetTransform().Child(i).GetSceneObject().Name() == name + "(Clone)") ++count;
        return count;
    }

    // A hose connector with a 1 x 1 x 1 trigger box at `position`, under a holder object.
    HoseConnector& AddConnector(const std::string& name, Vector3 position, bool movable) {
        SceneObject& holder = Segment().CreateChild(name + "_holder");
        SceneObject& object = holder.CreateChild(name);
        // The position is a world position and goes on the connector; the holder stays where the
        // segment puts it.
        object.GetTransform().SetPosition(position);
        auto& box = object.AddComponent<engine::physics3d::BoxCollider>();
        box.SetIsTrigger(true);
        box.SetSize({1.f, 1.f, 1.f});
        auto& connector = object.AddComponent<HoseConnector>();
        connector.isMovableConnector = movable;
        return connector;
    }
    // A skin object with a tweener and a renderer, attached to the connector.
    HoseConnectorTweener& AddSkin(HoseConnector& connector) {
        SceneObject& skin = connector.GetSceneObject().CreateChild("skin");
        skin.CreateChild("mesh").AddComponent<engine::render::MeshRenderer>();
        auto& tweener = skin.AddComponent<HoseConnectorTweener>();
        // Hands over the skin's transform and its tweener together. Without this call the
        // connector would not know of the skin, although it is its child.
        connector.SetMeshTransform(&skin.GetTransform(), &tweener);
        return tweener;
    }
    static bool IsBlinking(const HoseConnector& connector) {
        const HoseConnectorTweener* t = connector.tweener.Get();
        // A connector without a skin has no tweener and counts as not blinking. Otherwise the
        // sequence must be both playing and active, so one that is paused or over does not count.
        return t && t->sequence.IsPlaying() && t->sequence.IsActive();
    }

    // A rope from (0, 0, z) to (length, 0, z) whose end handles point down; a hose end with a
    // renderer of its own below it.
    ElasticRopeController& AddRope(float length, int nodes = 8, bool gas = false, float z = 0.f) {
        SceneObject& object = Segment().CreateChild("hose");
        object.SetActive(false);  // wakes once its fields are set
        // Makes one end of the rope and returns its point and its direction handle. The point is
        // set in world space and the handle 1 unit below it in local space, so the handle keeps
        // its offset wherever the point is moved.
        auto end = [&](const std::string& name,
                       Vector3 at) -> std::pair<engine::scene::Transform*, engine::scene::Transform*> {
            SceneObject& point = object.CreateChild(name);
            point.GetTransform().SetPosition(at);
            SceneObject& handle = point.CreateChild(name + "_direction");
            handle.GetTransform().SetLocalPosition({0.f, -1.f, 0.f});
            return {&point.GetTransform(), &handle.GetTransform()};
        };
        auto [first, firstDirection] = end("first", {0.f, 0.f, z});
        auto [last, lastDirection] = end("last", {length, 0.f, z});
        SceneObject& connector = object.CreateChild("free");
        connector.AddComponent<HoseConnector>().isMovableConnector = true;
        auto& renderer = connector.CreateChild("skin").AddComponent<engine::render::MeshRenderer>();
        // A material of its own, distinct from the rope's, so a test can tell which of the two a
        // change has reached.
        renderer.SetSharedMaterial(std::make_shared<engine::render::Material>("Connector"));
        // Holds the renderer of the rope added last; a second AddRope replaces it, so save it
        // first when testing two ropes.
        connectorRenderer = &renderer;

        auto& rope = object.AddComponent<ElasticRopeController>();
        rope.FirstPoint = first;
        rope.FirstDirection = firstDirection;
        rope.LastPoint = last;
        rope.LastDirection = lastDirection;
        rope.NodesCount = nodes;
        rope.isGasHose = gas;
        rope.material = std::make_shared<engine::render::Material>("Hose");
        // Last on purpose: the ends, node count, gas flag and material must all be set when the
        // rope wakes.
        object.SetActive(true);
        return rope;
    }
    static bool Finite(const ElasticRopeController::Line& line) {
        // Checks w along with x, y and z, and one NaN or infinity fails the line. An empty line
        // passes, so a caller that expects nodes has to check the size as well.
        for (const engine::Vector4& p : line)
            if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.w)) return false;
        return true;
    }

    engine::render::MeshRenderer* connectorRenderer = nullptr;
    std::shared_ptr<Vexo::Services::BlueprintPool> pool = std::make_shared<Vexo::Services::BlueprintPool>();
};

// Tells the type registry that PooledAssets implements the interface it is registered under in
// SetUp.
ENGINE_REGISTER_TYPE_INLINE(PooledAssets) {
    r.Interface<Vexo::Services::IAssetServices>();
}

}  // namespace PuzzleTest
