#pragma once
// The game's decor item: its parts grow with a bounce when it comes into view and shrink when the preview
// closes, with the item's own effects. Each operation stops the sequence it started last.
#include <vector>

#include "builder/Decor/DecorItem.h"
#include "engine/tween/Tween.h"

namespace Modules::UiKit::Builder {

class CustomDecorItem : public engine::content::SerializedComponent<CustomDecorItem, DecorItem> {
public:
    // After 0.6 s the item appears and its parts bounce up over 0.7 s.
    void OpenPreview() override;
    // The parts shrink over 0.3 s; the item hides effectDisappearTime after the close began.
    void ClosePreview() override;
    // As the preview's appearance, without touching the parts' objects or a close's shrinks.
    void OpenVFXPlay() override;
    // Authoring aid: the first child is the root, its first particle system the effect, the root's first
    // child the one growing part.
    void SetRoots();

    engine::Ref<engine::scene::Transform> customRoot;
    std::vector<engine::Ref<engine::render::ParticleSystem>> customShowVfx;
    std::vector<engine::Ref<engine::scene::Transform>> scaleItems;
    float effectDisappearTime = 0.5f;

private:
    void FlattenParts();
    void StartGrowth();

    engine::tween::Sequence customSequence;
    std::vector<engine::tween::Tween> stopTweens;
};
ENGINE_DECLARE_TYPE(CustomDecorItem);

}  // namespace Modules::UiKit::Builder
