/*
 * Sets a random reaction trigger, different from the shared last one, on an animator found at
 * wake. Enabling plays one and subscribes to the builder's preview and unlock events; both
 * handlers compare the event's item with the parent group's before playing again. Disabling
 * unsubscribes.
 */
#include "builder/Props/BuilderCharacterAnimations.h"

#include <vector>

#include "builder/ItemGroups/ItemGroup.h"
#include "builder/Service/BuilderServiceAccess.h"
#include "engine/scene/SceneObject.h"
#include "util/Extensions/ArrayExtension.h"

namespace Modules::UiKit::Builder {

int BuilderCharacterAnimations::latestPositive = -1;

const std::array<int, 3>& BuilderCharacterAnimations::PositiveReactions() {
    // The hashes are computed on the first call, and the same array is returned from then on.
    static const std::array<int, 3> reactions{engine::anim::Animator::StringToHash("Best_00"),
                                              engine::anim::Animator::StringToHash("Best_01"),
                                              engine::anim::Animator::StringToHash("Best_02")};
    return reactions;
}

void BuilderCharacterAnimations::OnWake() {
    characterAnimator = GetComponentInChildren<engine::anim::Animator>();
}

void BuilderCharacterAnimations::OnEnable() {
    // This comes before the events are fetched, so a character reacts on enable even when there
    // are none.
    PlayRandomPositive();
    events = BuilderServiceAccess::Events("BuilderCharacterAnimations");
    if (!events) return;
    events->ItemVariantPreviewed.Add(GetOwner(),
                                     {this, &BuilderCharacterAnimations::BuilderEvents_OnItemVariantPreviewed});
    events->ItemUnlocked.Add(GetOwner(), {this, &BuilderCharacterAnimations::BuilderEvents_OnItemUnlocked});
}

void BuilderCharacterAnimations::OnDisable() {
    // The pointer kept since OnEnable is used, so the handlers are removed from the same object
    // they were added to.
    if (!events) return;
    events->ItemVariantPreviewed.Remove(this, &BuilderCharacterAnimations::BuilderEvents_OnItemVariantPreviewed);
    events->ItemUnlocked.Remove(this, &BuilderCharacterAnimations::BuilderEvents_OnItemUnlocked);
    events.reset();
}

void BuilderCharacterAnimations::PlayRandomPositive() {
    std::vector<int> candidates;
    // Before the first reaction all three qualify, afterwards two. With two characters under one
    // group, if the first plays Best_00, the second picks from Best_01 and Best_02.
    for (int reaction : PositiveReactions())
        if (reaction != latestPositive) candidates.push_back(reaction);
    const int chosen = ArrayExtension::RandomObject(candidates);
    latestPositive = chosen;
    if (characterAnimator) characterAnimator->SetTrigger(chosen);
}

bool BuilderCharacterAnimations::DoesParentItemGroupMatch(const std::string& itemId) const {
    // The group is looked up for each event, so a character moved under another group follows that
    // one. Without a group nothing matches.
    const ItemGroup* group = GetComponentInParent<ItemGroup>();
    return group && group->ItemId() == itemId;
}

void BuilderCharacterAnimations::BuilderEvents_OnItemVariantPreviewed(
    const BuilderEvents::ItemVariantPreviewInfo& info) {
    if (DoesParentItemGroupMatch(info.itemId)) PlayRandomPositive();
}

void BuilderCharacterAnimations::BuilderEvents_OnItemUnlocked(const BuilderEvents::ItemUnlockInfo& info) {
    if (DoesParentItemGroupMatch(info.itemId)) PlayRandomPositive();
}

ENGINE_REGISTER_TYPE(BuilderCharacterAnimations) {
    r.Name("Modules.UiKit.Builder.BuilderCharacterAnimations").Base<engine::scene::Component>();
}

}  // namespace Modules::UiKit::Builder
