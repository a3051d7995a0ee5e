/*
 * Runs one location's look: its item groups, its decor and the drop-in that plays when it opens.
 * Waking gathers the groups, the initial roots and the resting poses of their children, and the
 * later steps rely on those lists. While enabled it listens for the visual unlock to start; for
 * its own id it plays the drop-in, waits out a delay or goes straight on, and then tells the
 * events hub that the unlock is finished. Disabling unsubscribes, stops the drop-in and puts the
 * children back at rest.
 */
#include "builder/World/LocationController.h"

#include <algorithm>

#include "builder/Data/BuilderData.h"
#include "builder/Decor/BuilderDecorService.h"
#include "builder/Decor/DecorObject.h"
#include "builder/Events/BuilderEvents.h"
#include "builder/ItemGroups/ItemGroup.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Settings/IBuilderSettings.h"
#include "builder/World/LocationLockVisual.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Strings.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"

namespace Modules::UiKit::Builder {

namespace tw = engine::tween;
using engine::scene::SceneObject;
using engine::scene::Transform;

namespace {
constexpr float kDropHeight = 20.f;
constexpr float kDropStagger = 0.1f;
constexpr float kDropDuration = 0.3f;
// Counted from the start of the child's own fall. With a fall of 0.3 s the squash begins 0.1 s
// before landing and, lasting 0.3 s itself, ends 0.2 s after it.
constexpr float kSquashDelay = 0.2f;
}  // namespace

void LocationController::OnWake() {
    itemGroups.clear();
    for (ItemGroup* group : GetComponentsInChildren<ItemGroup>(true)) itemGroups.emplace_back(group);
    initialRoots.clear();
    GetSceneObject().VisitPreOrder(true, [this](const SceneObject& object) {
        if (engine::EndsWith(object.Name(), "_initial", engine::StringComparison::OrdinalIgnoreCase))
            initialRoots.emplace_back(&object.GetTransform());
        return false;
    });
    // Needs initialRoots to be filled, and must run before a drop-in moves anything: these poses
    // are what the drop-in and RestoreChildren return to. Direct children that are inactive now
    // are left out, so the drop-in does not switch on an object that was hidden on purpose.
    savedInitialChilderLocalParams.clear();
    for (const auto& root : initialRoots)
        for (SceneObject* child : root->GetSceneObject().Children())
            if (child->ActiveSelf())
                savedInitialChilderLocalParams.push_back({root, &child->GetTransform(),
                                                          child->GetTransform().LocalPosition(),
                                                          child->GetTransform().LocalScale()});
}

void LocationController::OnEnable() {
    const auto events = BuilderServiceAccess::Events("LocationController '" + locationId + "'");
    // Remembers the very hub subscribed to, so OnDisable unsubscribes from that one even if the
    // service has changed since. The weak pointer does not keep the hub alive.
    subscribedEvents = events;
    if (events)
        events->LocationVisualUnlockStarted.Add(GetOwner(), {this, &LocationController::OnLocationVisualUnlockStarted});
    InitializeDecorObjects();
}

void LocationController::OnDisable() {
    if (const auto events = subscribedEvents.lock())
        events->LocationVisualUnlockStarted.Remove(this, &LocationController::OnLocationVisualUnlockStarted);
    // Stopped before the poses are restored; a running tween would move the children away from
    // rest again.
    tw::Kill(DropInTag());
    RestoreChildren();
}

// Puts back position and scale, the two values the drop-in changes. Whether a child is active is
// left as it is.
void LocationController::RestoreChildren() {
    for (const RestingChild& saved : savedInitialChilderLocalParams) {
        if (!saved.child) continue;
        saved.child->SetLocalPosition(saved.localPosition);
        saved.child->SetLocalScale(saved.localScale);
    }
}

void LocationController::InitializeDecorObjects() {
    if (!decorRoot) return;
    const std::vector<DecorObject*> objects = decorRoot->GetSceneObject().GetComponentsInChildren<DecorObject>(true);
    if (objects.empty()) return;
    // Each object learns its location id before the decor service receives the list, so the
    // service is not handed objects that lack it. A location without decor objects returned above
    // and does not reach the service.
    for (DecorObject* object : objects) object->Initialize(locationId);
    if (const auto decor = BuilderServiceAccess::DecorService("LocationController '" + locationId + "'"))
        decor->SetObjects(objects);
}

ItemGroup* LocationController::FindItemGroup(const std::string& itemId) const {
    for (const auto& group : itemGroups)
        if (group && group->ItemId() == itemId) return group.Get();
    return nullptr;
}

LocationLockVisual* LocationController::GetLockVisual() const {
    return GetComponent<LocationLockVisual>();
}

void LocationController::InitializeLockedState(bool isLocked) {
    // The lock visual is optional; a location without one still has its initial roots switched.
    if (LocationLockVisual* visual = GetLockVisual()) visual->SetLockedImmediately(isLocked);
    // Roots hidden here are switched on again by CreateInitialRootsShowSequence when the unlock
    // plays.
    for (const auto& root : initialRoots)
        if (root) root->GetSceneObject().SetActive(!isLocked);
}

void LocationController::ShowUnlockedItemsImmediately(const UnlockedVariantProvider& unlockedVariantProvider) {
    // Calling an empty std::function throws, so a missing provider means there is nothing to show.
    if (!unlockedVariantProvider) return;
    const std::vector<std::string> knownIds = BuilderData::Instance()->GetAllItemIds();
    for (const auto& group : itemGroups) {
        if (!group) continue;
        // The unlock storage refuses an id the data lacks; such a group stays as it woke.
        if (std::find(knownIds.begin(), knownIds.end(), group->ItemId()) == knownIds.end()) {
            engine::Log::Error("Location '" + locationId + "': item group '" + group->ItemId() +
                               "' is not in BuilderData; it is skipped");
            continue;
        }
        const std::string variantId = unlockedVariantProvider(group->ItemId());
        // An empty id means the item is still locked, and its group keeps its present look.
        if (!variantId.empty()) group->TryShowVariantImmediately(variantId);
    }
}

std::vector<std::string> LocationController::GetItemGroupIds() const {
    std::vector<std::string> ids;
    for (const auto& group : itemGroups)
        if (group) ids.push_back(group->ItemId());
    return ids;
}

std::vector<std::string> LocationController::GetAllLocationIds() {
    return BuilderData::Instance()->LocationIds();
}

// The caller gets the sequence to hang its own completion on. Each root counts its children from
// 0, so several roots drop side by side. With three children the falls start at 0, 0.1 and 0.2 s;
// the last child lands at 0.5 s and its squash ends at 0.7 s.
tw::Sequence LocationController::CreateInitialRootsShowSequence() {
    tw::Kill(DropInTag());
    tw::Sequence sequence = tw::NewSequence(GetOwner()).SetId(DropInTag());
    for (const auto& root : initialRoots) {
        if (!root) continue;
        root->GetSceneObject().SetActive(true);
        int j = 0;
        for (const RestingChild& saved : savedInitialChilderLocalParams) {
            // The poses of all roots share one list, so children of the other roots are passed
            // over here and do not advance j.
            if (saved.root != root || !saved.child) continue;
            Transform& child = *saved.child;
            child.GetSceneObject().SetActive(true);
            // Raised at once rather than by the tween, so a child waiting its turn is already in
            // the air and not seen at rest. The scale is reset because a stopped squash may have
            // left it bent.
            child.SetLocalPosition(saved.localPosition + engine::Vector3(0.f, kDropHeight, 0.f));
            child.SetLocalScale(saved.localScale);
            const float at = static_cast<float>(j) * kDropStagger;
            sequence.Insert(at, tw::LocalMoveY(child, saved.localPosition.y, kDropDuration));
            // The squash is in proportion to the child's own height scale: a y scale of 2 is
            // punched by -0.8, a scale of 1 by -0.4.
            sequence.Insert(at + kSquashDelay,
                            tw::PunchScale(child, {0.f, -0.4f * saved.localScale.y, 0.f}, kDropDuration, 10, 1.f));
            ++j;
        }
    }
    return sequence;
}

void LocationController::FinishUnlock(const std::weak_ptr<BuilderEvents>& events) {
    // The hub may be gone by the time a tween completes; then there is nobody left to tell.
    if (const auto hub = events.lock()) hub->FinishUnlockLocationVisual(locationId);
}

void LocationController::OnLocationVisualUnlockStarted(const std::string& id) {
    // The event carries the id of the location being opened, and each enabled location hears it,
    // so the others drop out here.
    if (id != locationId) return;
    // Copied so that the completion reports to the hub that started this unlock, even if
    // subscribedEvents is set anew in the meantime.
    const std::weak_ptr<BuilderEvents> events = subscribedEvents;
    if (!initialRoots.empty()) {
        // With initial roots the length of the drop-in sets the pace, and the delay from the
        // settings is not used.
        CreateInitialRootsShowSequence().OnComplete([this, events] { FinishUnlock(events); });
        return;
    }
    const auto settings = BuilderServiceAccess::Settings("LocationController '" + locationId + "'");
    // Without settings the delay is 0, so the unlock finishes at once instead of hanging.
    const float delay = settings ? settings->LocationUnlockDelay() : 0.f;
    if (delay > 0.f) {
        tw::NewSequence(GetOwner()).AppendInterval(delay).OnComplete([this, events] { FinishUnlock(events); });
        return;
    }
    // Runs inside the handler of the start event, so the finish is reported before that event has
    // returned to its sender.
    FinishUnlock(events);
}

ENGINE_REGISTER_TYPE(LocationController) {
    r.Name("Modules.UiKit.Builder.LocationController").Base<engine::scene::Component>();
    // The lists gathered on waking are not registered as fields, since OnWake rebuilds them from
    // the hierarchy.
    r.Field("locationId", &LocationController::locationId)
        .Field("cameraAnchor", &LocationController::cameraAnchor)
        .Field("decorRoot", &LocationController::decorRoot);
}

}  // namespace Modules::UiKit::Builder
