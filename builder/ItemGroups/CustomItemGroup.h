#pragma once
// The game's item group: the previewed variant springs up with an elastic ease, and an unlock bounces the
// chosen variant up with two medium haptics 0.4 s apart (the second as the bounce lands).
#include "builder/ItemGroups/ItemGroup.h"

namespace Modules::UiKit::Builder {

class CustomItemGroup : public engine::content::SerializedComponent<CustomItemGroup, ItemGroup> {
protected:
    void OnEnable() override;
    void OnDisable() override;
    void BuilderEvents_OnItemVariantPreviewed(const BuilderEvents::ItemVariantPreviewInfo& info) override;
    void BuilderEvents_OnItemUnlocked(const BuilderEvents::ItemUnlockInfo& info);

private:
    void PlayMediumHaptic();
};
ENGINE_DECLARE_TYPE(CustomItemGroup);

}  // namespace Modules::UiKit::Builder
