#pragma once
// A draggable hose laid out as the hose template does, and a segment around hoses: a source pipe
// whose sockets hold the hoses' fixed ends and, for each hose, a target pipe with a free socket. No
// test framework here: the hose-frame benchmark builds the same segment.
#include <memory>
#include <string>
#include <vector>

#include "engine/physics3d/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Hoses/CorrugatedHose.h"
#include "puzzle/Hoses/ElasticRopeController.h"
#include "puzzle/Hoses/FollowingNode.h"
#include "puzzle/Hoses/HoseConnector.h"
#include "puzzle/Hoses/HoseFlowViewHandler.h"
#include "puzzle/Hoses/HoseMovementHandler.h"
#include "puzzle/Hoses/HoseParticleSystem.h"
#include "puzzle/Hoses/HoseToHoseCollisionHandler.h"
#include "puzzle/Pipes/PipeConnector.h"

namespace PuzzleTest {

struct HoseParts {
    Sprocklet::Pipes::CorrugatedHose* hose = nullptr;
    Sprocklet::Pipes::ElasticRopeController* rope = nullptr;
    Sprocklet::Pipes::HoseMovementHandler* handler = nullptr;
    FollowingNode* node = nullptr;
    Sprocklet::Pipes::HoseConnector* fixed = nullptr;
    Sprocklet::Pipes::HoseConnector* free = nullptr;
    Sprocklet::Pipes::HoseFlowViewHandler* view = nullptr;
    // Forward (liquid through the fixed end) and reversed.
    Sprocklet::Pipes::HoseParticleSystem* particles[2] = {};
};

struct HoseSegmentParts {
    Sprocklet::Pipes::Pipe* source = nullptr;
    // The joint the liquid starts from.
    Sprocklet::Pipes::BaseConnector* start = nullptr;
    std::vector<HoseParts> hoses;
    std::vector<Sprocklet::Pipes::Pipe*> targets;
    std::vector<Sprocklet::Pipes::HoseConnector*> targetSockets;
};

namespace hose_segment {

using engine::Vector3;
using engine::scene::SceneObject;
using namespace Sprocklet::Pipes;

// Deep along z: a dragged end and the sockets lie at different depths.
inline void AddTrigger(SceneObject& object) {
    auto& box = object.AddComponent<engine::physics3d::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({1.f, 1.f, 20.f});
}

// A connection slot of `pipe` at `local` holding a hose end (a socket unless movable) with a trigger box.
inline HoseConnector& AddHoseSlot(Pipe& pipe, SceneObject& slotParent, const std::string& name, Vector3 local,
                                  bool movable) {
    SceneObject& slot = slotParent.CreateChild(name + "_slot");
    slot.GetTransform().SetLocalPosition(local);
    SceneObject& end = slot.CreateChild(name);
    AddTrigger(end);
    auto& connector = end.AddComponent<HoseConnector>();
    connector.isMovableConnector = movable;
    pipe.conections.emplace_back(&slot.GetTransform());
    return connector;
}

// An open rigid joint of `pipe` at `local`.
inline BaseConnector& AddOpenJoint(Pipe& pipe, const std::string& name, Vector3 local) {
    SceneObject& slot = pipe.GetSceneObject().CreateChild(name + "_slot");
    slot.GetTransform().SetLocalPosition(local);
    SceneObject& joint = slot.CreateChild(name);
    AddTrigger(joint);
    auto& connector = joint.AddComponent<PipeConnector>();
    pipe.conections.emplace_back(&slot.GetTransform());
    return connector;
}

// A hose whose root (and fixed end) is at `root`: its free end rests 6 below it, the rope runs from
// the root to the free end, a flow view with a forward and a reversed particle system below it.
inline HoseParts BuildHose(SceneObject& parent, const std::string& name, Vector3 root) {
    HoseParts parts;
    SceneObject& object = parent.CreateChild(name);
    object.GetTransform().SetPosition(root);
    parts.hose = &object.AddComponent<CorrugatedHose>();
    parts.rope = &object.AddComponent<ElasticRopeController>();
    parts.rope->material = std::make_shared<engine::render::Material>("Hose");
    parts.hose->elasticRopeController = parts.rope;

    parts.fixed = &AddHoseSlot(*parts.hose, object, name + "_fixed", {}, false);

    SceneObject& end = object.CreateChild(name + "_end");
    parts.handler = &end.AddComponent<HoseMovementHandler>();
    SceneObject& node = end.CreateChild("node");
    node.GetTransform().SetLocalPosition({0.f, 0.2f, 0.f});
    parts.node = &node.AddComponent<FollowingNode>();
    SceneObject& grab = end.CreateChild("grab");
    grab.SetLayer(HelperClasses::LayerManager::HoseMovementLayer());
    grab.AddComponent<engine::physics3d::BoxCollider>().SetSize({1.5f, 1.5f, 1.5f});
    SceneObject& free = end.CreateChild(name + "_free");
    AddTrigger(free);
    parts.free = &free.AddComponent<HoseConnector>();
    parts.free->isMovableConnector = true;
    free.CreateChild("hits").AddComponent<HoseToHoseCollisionHandler>();
    parts.hose->conections.emplace_back(&end.GetTransform());

    auto handle = [](SceneObject& at, Vector3 local) {
        SceneObject& h = at.CreateChild("direction");
        h.GetTransform().SetLocalPosition(local);
        return &h.GetTransform();
    };
    parts.rope->FirstPoint = &parts.fixed->GetTransform();
    parts.rope->FirstDirection = handle(parts.fixed->GetSceneObject(), {0.f, -1.f, 0.f});
    parts.rope->LastPoint = &parts.free->GetTransform();
    parts.rope->LastDirection = handle(parts.free->GetSceneObject(), {0.f, 1.f, 0.f});

    SceneObject& view = object.CreateChild("view");
    parts.view = &view.AddComponent<HoseFlowViewHandler>();
    for (int i = 0; i < 2; ++i) {
        auto& system = view.CreateChild(i == 0 ? "particles" : "particles_reversed").AddComponent<HoseParticleSystem>();
        system.particleSystemInfo.rate = 10.f;
        system.particleSystemInfo.scale = 0.3f;
        system.particleSystemInfo.opacity = 0.8f;
        system.particleSystemInfo.spawnRadius = 0.3f;
        system.particleSystemInfo.haveTrail = i == 1;
        system.particleSystemInfo.reverse = i == 1;
        parts.particles[i] = &system;
    }
    return parts;
}

// `count` hoses 10 apart along x, their fixed ends in sockets of one water source at y 0; hose i's
// target pipe has its socket at (10 i + 5, -8) and an open joint 3 to its right. Build under an
// inactive segment root, then activate it.
inline HoseSegmentParts BuildHoseSegment(SceneObject& segment, int count) {
    HoseSegmentParts parts;
    SceneObject& sourceObject = segment.CreateChild("source");
    parts.source = &sourceObject.AddComponent<Pipe>();
    parts.source->liquidConverter = BaseConnector::LiquidType::Water;
    parts.start = &AddOpenJoint(*parts.source, "source_start", {-3.f, 3.f, 0.f});
    for (int i = 0; i < count; ++i) {
        const float x = 10.f * static_cast<float>(i);
        const std::string n = std::to_string(i);
        AddHoseSlot(*parts.source, sourceObject, "source_socket" + n, {x, 0.f, 0.f}, false);
        parts.hoses.push_back(BuildHose(segment, "hose" + n, {x, 0.f, 0.f}));
        SceneObject& targetObject = segment.CreateChild("target" + n);
        targetObject.GetTransform().SetPosition({x + 5.f, -8.f, 0.f});
        Pipe& target = targetObject.AddComponent<Pipe>();
        parts.targetSockets.push_back(&AddHoseSlot(target, targetObject, "target_socket" + n, {}, false));
        AddOpenJoint(target, "target_out" + n, {3.f, 0.f, 0.f});
        parts.targets.push_back(&target);
    }
    return parts;
}

}  // namespace hose_segment
}  // namespace PuzzleTest
