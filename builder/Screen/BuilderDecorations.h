#pragma once
// The decorations panel of the builder screen: one cell per decor object of the world, sorted
// Incomplete, Complete, then the others, at most one preview open (a touch ending on the world closes
// it). Shown only in a free look, with decor objects, and while the rewarded placement "BuilderDecor"
// is offered at the current level.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

class DecorCell;
class DecorObject;

class BuilderDecorations : public engine::content::SerializedComponent<BuilderDecorations> {
public:
    static constexpr std::string_view AbTestPlacement = "BuilderDecor";

    void SetActive(bool isActive);
    virtual void UpdateCells(const std::vector<DecorObject*>& objects);
    virtual void Sorting();
    // "BuilderDecor" is offered at the current level.
    bool IsAbTestEnabled() const;

    const std::vector<engine::Ref<DecorCell>>& DecorCells() const { return decorCells; }

    // The cell template: an object carrying a DecorCell.
    std::shared_ptr<engine::scene::SceneObject> decorCell;
    engine::Ref<engine::scene::SceneObject> decorRoot;
    engine::Ref<engine::scene::Transform> contentRoot;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void BuilderDecorEvents_DecorScrollRequest() { SetActive(true); }
    void DecorEventsOnPreviewOpened(DecorCell* openedCell);
    void EventsOnTouchEnded();

    std::vector<engine::Ref<DecorObject>> decorObjects;
    std::vector<engine::Ref<DecorCell>> decorCells;
};

ENGINE_DECLARE_TYPE(BuilderDecorations);

}  // namespace Modules::UiKit::Builder
