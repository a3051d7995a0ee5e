/*
 * Keeps pipe joints blocked while the mud clods of one cluster lie on them, and frees a joint when
 * its last clod breaks. The constructor finds the joints through the borders the clods overlap and
 * records in connectorsEntries which clods lie on which joint; OnClodDestroyed takes broken clods
 * out of those lists. Reset puts the blocks back and keeps the clods locked for a short time.
 */
#include "level/Mud/MudController.h"

#include <algorithm>

#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "level/Destructibles/LevelObjectDestructionHandler.h"
#include "level/Tutorials/TutorialController.h"
#include "puzzle/Helpers/LayerManager.h"
#include "puzzle/Pipes/BaseConnector.h"

namespace Sprocklet::Level {

using Sprocklet::Pipes::BaseConnector;

namespace {
template <class T>
bool Holds(const std::vector<engine::scene::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const auto& r) { return r.Get() == item; });
}
}  // namespace

MudController::MudController(const std::vector<LevelObjectDestructionHandler*>& clods) {
    const engine::physics2d::ContactFilter2D borders{HelperClasses::LayerManager::MudBorderLayerMask(), true};
    for (LevelObjectDestructionHandler* clod : clods) {
        if (!clod) continue;
        mudPieces.emplace_back(clod);
        clod->OnDestroyed.Add(lifetime.GetOwner(), [this](LevelObjectDestructionHandler* c) { OnClodDestroyed(c); });
        auto* collider = clod->GetComponent<engine::physics2d::Collider2D>();
        if (!collider) continue;
        for (engine::physics2d::Collider2D* border : collider->Overlap(borders)) {
            // A border leads to its joint through its parent: the connector is searched for
            // beneath that parent, and a border without a parent or a connector is left out.
            engine::scene::Transform* parent = border->GetTransform().Parent();
            auto* joint = parent ? parent->GetSceneObject().GetComponentInChildren<BaseConnector>(true) : nullptr;
            if (!joint) continue;
            if (!Holds(affectedConnectors, joint)) affectedConnectors.emplace_back(joint);
            // affectedConnectors and connectorsEntries grow together, so each joint found has an
            // entry. The clod is added right after, so no list starts out empty.
            auto entry = std::find_if(connectorsEntries.begin(), connectorsEntries.end(),
                                      [joint](const auto& e) { return e.first.Get() == joint; });
            if (entry == connectorsEntries.end()) {
                connectorsEntries.emplace_back(JointRef(joint), std::vector<ClodRef>{});
                entry = std::prev(connectorsEntries.end());
            }
            // Once per joint, however many of its borders the clod touches: every break removes one entry.
            if (!Holds(entry->second, static_cast<const LevelObjectDestructionHandler*>(clod)))
                entry->second.emplace_back(clod);
        }
    }
    for (const JointRef& jointRef : affectedConnectors) {
        BaseConnector* joint = jointRef.Get();
        if (!joint) continue;
        joint->SetIsBlockedByObject(true);
        engine::scene::Transform* parent = joint->GetTransform().Parent();
        auto* jointCollider =
            parent ? parent->GetSceneObject().GetComponentInChildren<engine::physics2d::Collider2D>(true) : nullptr;
        if (!jointCollider) continue;
        // Every clod of the cluster is paired with the joint's collider, not only those lying on
        // that joint: 3 clods and 2 joints give up to 6 ignored pairs.
        for (const ClodRef& clodRef : mudPieces)
            if (auto* clodCollider = clodRef ? clodRef->GetComponent<engine::physics2d::Collider2D>() : nullptr)
                engine::physics2d::Physics2D::IgnoreCollision(*clodCollider, *jointCollider);
    }
    Reset();
}

void MudController::Reset() {
    for (const JointRef& joint : affectedConnectors)
        if (joint) joint->SetIsBlockedByObject(true);
    for (const ClodRef& clod : mudPieces)
        if (clod) clod->SetIsLockedForCollision(true);
    if (mudPieces.empty() || !mudPieces.front()) return;
    // The call belongs to the first clod's owner, which can outlive this controller, so the lambda
    // tests alive before it touches any member.
    engine::tween::DelayedCall(
        mudPieces.front()->GetSceneObject().GetOwner(), AfterResetInactivityTime,
        [this, alive = lifetime.GetOwner()] {
            if (!alive.IsAlive()) return;
            for (const ClodRef& clod : mudPieces)
                if (clod) clod->SetIsLockedForCollision(false);
        },
        true);
}

// The result is empty when the cluster does not affect the joint or when all the joint's clods are
// gone.
std::vector<LevelObjectDestructionHandler*> MudController::ClodsOn(const BaseConnector* joint) const {
    std::vector<LevelObjectDestructionHandler*> clods;
    for (const auto& [key, list] : connectorsEntries)
        if (key.Get() == joint)
            for (const ClodRef& clod : list)
                if (clod) clods.push_back(clod.Get());
    return clods;
}

void MudController::OnClodDestroyed(LevelObjectDestructionHandler* clod) {
    if (auto* tutorial = clod->GetComponent<TutorialController>()) {
        tutorial->StopTutorial();
        engine::scene::DestroyImmediate(tutorial);
    }
    // With clods A and B on a joint, breaking A leaves {B} and the joint stays blocked; breaking B
    // leaves an empty list and frees it. One clod can lie on several joints, so the loop goes
    // through all entries.
    for (auto& [joint, list] : connectorsEntries) {
        auto it = std::find_if(list.begin(), list.end(), [clod](const ClodRef& c) { return c.Get() == clod; });
        if (it != list.end()) list.erase(it);
        if (list.empty())
            if (BaseConnector* j = joint.Get()) j->SetIsBlockedByObject(false);
    }
}

}  // namespace Sprocklet::Level
