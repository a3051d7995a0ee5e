#pragma once
// One dot per page and a marker over the current page's dot; a change shrinks the marker away, moves
// it and grows it back, each half of `dotMoveTime`.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/tween/Sequence.h"

namespace Modules::UiKit {

class PaginationDots : public engine::content::SerializedComponent<PaginationDots> {
public:
    PaginationDots() = default;
    PaginationDots(const PaginationDots&) = delete;  // cloned from its registered fields

    virtual void Initialize(int count, int activeIndex);
    // Does nothing for an index with no pooled dot (negative or past the pool).
    virtual void ChangeActiveIndex(int activeIndex);

    const std::vector<engine::Ref<engine::scene::SceneObject>>& Dots() const { return dotsPool; }

    std::shared_ptr<engine::scene::SceneObject> dotBlueprint;
    engine::Ref<engine::scene::Transform> activeDot;
    float dotMoveTime = 0.5f;

protected:
    void OnDestroy() override;

private:
    void PlaceMarkerAt(int index);

    std::vector<engine::Ref<engine::scene::SceneObject>> dotsPool;
    engine::tween::Sequence sequence;
};

ENGINE_DECLARE_TYPE(PaginationDots);

}  // namespace Modules::UiKit
