#pragma once
// A row of equally wide pooled pages in a horizontal layout, positioned by the layout's integer left
// padding: the finger drags the row one to one in canvas units, a release past `dragThreshold` turns
// one page, and the row glides linearly to the current page on scaled time.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/layout/HorizontalOrVerticalLayoutGroup.h"
#include "ui/UiKit/Scroll/PaginationDots.h"

namespace Modules::UiKit {

class HorizontalScroll : public engine::content::SerializedComponent<HorizontalScroll>,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler,
                         public engine::ui::IEndDragHandler {
public:
    HorizontalScroll() = default;
    HorizontalScroll(const HorizontalScroll&) = delete;  // cloned from its registered fields

    void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
    void OnDrag(engine::ui::PointerEventData& eventData) override;
    void OnEndDrag(engine::ui::PointerEventData& eventData) override;

    // Sets up `count` pages at page 0. Below one page nothing is in use and no page or dot is touched.
    virtual void Initialize(int count);
    // Clamped to the pages in use; ignored while none is.
    virtual void SetActiveIndex(int index);
    // Pooled pages, the ones in use first.
    const std::vector<engine::Ref<engine::scene::SceneObject>>& Childs() const { return pool; }
    int CurrentIndex() const { return currentIndex; }
    int CurrentCount() const { return currentCount; }
    engine::ui::Canvas* ParentCanvas();

    float dragThreshold = 0.f;
    float scrollSpeed = 0.f;
    engine::Ref<engine::ui::HorizontalLayoutGroup> viewport;
    std::shared_ptr<engine::scene::SceneObject> contentBlueprint;
    engine::Ref<PaginationDots> paginationDots;

protected:
    void OnUpdate() override;

private:
    float ViewportWidth() const;
    float DragDelta(const engine::ui::PointerEventData& eventData);
    void SetLeftPadding(float value);
    void SelectIndex(int index);

    engine::Ref<engine::ui::Canvas> canvas;
    std::vector<engine::Ref<engine::scene::SceneObject>> pool;
    int currentCount = 0;
    int currentIndex = 0;
    bool isDragging = false;
    float dragStartX = 0.f;
};

ENGINE_DECLARE_TYPE(HorizontalScroll);

}  // namespace Modules::UiKit
