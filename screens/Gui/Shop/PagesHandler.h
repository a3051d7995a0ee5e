#pragma once
// The page indicator under the shop's scroll: one pooled dot per page, the current one active. With a
// single page (or none) the indicator is hidden.
#include <memory>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Vexo::Gui {

enum class PageDotState { Inactive = 0, Active = 1 };
ENGINE_DECLARE_TYPE(PageDotState);

class PageDot : public engine::content::SerializedComponent<PageDot> {
public:
    PageDot() = default;
    PageDot(const PageDot&) = delete;  // cloned from its registered fields

    PageDotState State() const { return currentState; }
    // The property setter: only a different state applies.
    void State(PageDotState value);
    void SetState(PageDotState state);

    engine::Ref<engine::ui::Image> icon;
    std::shared_ptr<engine::render::Sprite> activeStateIcon;
    std::shared_ptr<engine::render::Sprite> inactiveStateIcon;

protected:
    void OnWake() override { SetState(PageDotState::Inactive); }

private:
    PageDotState currentState = PageDotState::Inactive;
};

class PagesHandler : public engine::content::SerializedComponent<PagesHandler> {
public:
    PagesHandler() = default;
    PagesHandler(const PagesHandler&) = delete;  // cloned from its registered fields

    void Init(int pagesNum, int currentPage);
    int CurrentPage() const { return currentPageIndex; }
    // Switches to the page, limited to the dots there are.
    void CurrentPage(int page);
    int PageMin() const { return 0; }
    int PageMax() const { return static_cast<int>(activePages.size()) - 1; }
    const std::vector<engine::Ref<PageDot>>& ActivePages() const { return activePages; }

    std::shared_ptr<engine::scene::SceneObject> pageDotBlueprint;

protected:
    void OnDestroy() override;

private:
    void SwitchPage(int page);

    std::vector<engine::Ref<PageDot>> activePages;
    std::vector<engine::Ref<PageDot>> dotsPool;
    engine::Ref<PageDot> currentPage;
    int currentPageIndex = -1;
};

ENGINE_DECLARE_TYPE(PageDot);
ENGINE_DECLARE_TYPE(PagesHandler);

}  // namespace Vexo::Gui
