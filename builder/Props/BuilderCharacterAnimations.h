#pragma once
// A character of the builder world that cheers (one of three reactions, never the one any character
// played last) when it is shown and when the item of the group it stands under is previewed or built.
#include <array>
#include <memory>
#include <string>

#include "builder/Events/BuilderEvents.h"
#include "engine/anim/Animator.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"

namespace Modules::UiKit::Builder {

class BuilderCharacterAnimations : public engine::content::SerializedComponent<BuilderCharacterAnimations> {
public:
    static const std::array<int, 3>& PositiveReactions();
    // The trigger id of the last reaction played by any character; -1 before the first.
    static int latestPositive;

    void PlayRandomPositive();
    // The nearest item group on this object or its ancestors holds that item.
    bool DoesParentItemGroupMatch(const std::string& itemId) const;

    engine::Ref<engine::anim::Animator> characterAnimator;

protected:
    void OnWake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuilderEvents_OnItemVariantPreviewed(const BuilderEvents::ItemVariantPreviewInfo& info);
    void BuilderEvents_OnItemUnlocked(const BuilderEvents::ItemUnlockInfo& info);

    std::shared_ptr<BuilderEvents> events;
};
ENGINE_DECLARE_TYPE(BuilderCharacterAnimations);

}  // namespace Modules::UiKit::Builder
