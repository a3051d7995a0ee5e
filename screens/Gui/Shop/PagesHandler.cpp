/*
 * Shows one dot per page and marks the current one. Init fits the row to the page count, taking
 * dots from a pool before it instantiates new ones and returning spare ones to it, then selects a
 * page through SwitchPage. Pooled dots stay alive until OnDestroy.
 */
#include "screens/Gui/Shop/PagesHandler.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"

namespace Vexo::Gui {

ENGINE_REGISTER_TYPE(PageDotState) {
    r.Name("Vexo.Gui.PageDotState");
    r.Value("Inactive", PageDotState::Inactive).Value("Active", PageDotState::Active);
}

ENGINE_REGISTER_TYPE(PageDot) {
    r.Name("Vexo.Gui.PageDot").Base<engine::scene::Component>();
    r.Field("icon", &PageDot::icon)
        .Field("activeStateIcon", &PageDot::activeStateIcon)
        .Field("inactiveStateIcon", &PageDot::inactiveStateIcon);
}

ENGINE_REGISTER_TYPE(PagesHandler) {
    r.Name("Vexo.Gui.PagesHandler").Base<engine::scene::Component>();
    r.Field("pageDotBlueprint", &PagesHandler::pageDotBlueprint);
}

void PageDot::State(PageDotState value) {
    if (value != currentState) SetState(value);
}

void PageDot::SetState(PageDotState state) {
    currentState = state;
    if (auto* image = icon.Get()) image->SetSprite(state == PageDotState::Active ? activeStateIcon : inactiveStateIcon);
}

void PagesHandler::Init(int pagesNum, int page) {
    auto& parent = GetTransform();
    // The size is cast to int so that a negative pagesNum compares as less than it; as an unsigned
    // number it would be huge and the loop would keep adding dots.
    while (static_cast<int>(activePages.size()) < pagesNum) {
        PageDot* dot = nullptr;
        // Pooled dots may have been destroyed meanwhile; such entries give null and are dropped
        // until a live one turns up.
        while (!dot && !dotsPool.empty()) {
            dot = dotsPool.back().Get();
            dotsPool.pop_back();
        }
        if (dot) {
            dot->GetSceneObject().SetActive(true);
            dot->GetTransform().SetParent(&parent, false);
        } else {
            if (!pageDotBlueprint) {
                engine::Log::Error("PagesHandler '" + Name() + "': no page dot template; the dots stop at " +
                                   std::to_string(activePages.size()) + ".");
                // The row is then shorter than asked, which SwitchPage copes with by clamping to
                // the real number of dots.
                break;
            }
            auto& object = engine::scene::Instantiate(pageDotBlueprint.get(), &parent);
            dot = object.GetComponent<PageDot>();
            if (!dot) dot = &object.AddComponent<PageDot>();
        }
        activePages.emplace_back(dot);
    }
    while (static_cast<int>(activePages.size()) > std::max(pagesNum, 0)) {
        engine::Ref<PageDot> first = activePages.front();
        activePages.erase(activePages.begin());
        if (auto* dot = first.Get()) {
            dot->GetTransform().SetParent(nullptr, false);
            dot->GetSceneObject().SetActive(false);
            dot->State(PageDotState::Inactive);
            dotsPool.push_back(first);
        }
    }
    // Dots leave from the front, so the one marked before may now stand for another page. All
    // marks are cleared before the new one is set.
    for (auto& ref : activePages)
        if (auto* dot = ref.Get()) dot->State(PageDotState::Inactive);
    currentPage = {};
    SwitchPage(page);
    // With one page or none there is nothing to switch, so the whole row hides; a later Init with
    // more pages shows it again.
    GetSceneObject().SetActive(activePages.size() > 1);
}

void PagesHandler::CurrentPage(int page) {
    SwitchPage(page);
}

void PagesHandler::SwitchPage(int page) {
    if (auto* previous = currentPage.Get()) previous->State(PageDotState::Inactive);
    // With 3 dots, page 7 becomes 2 and page -1 becomes 0. With no dots the upper bound is -1 and
    // the index ends at 0, so the empty check must come before the lookup.
    currentPageIndex = std::max(std::min(page, static_cast<int>(activePages.size()) - 1), 0);
    if (activePages.empty()) {
        currentPage = {};
        return;
    }
    currentPage = activePages[static_cast<size_t>(currentPageIndex)];
    if (auto* dot = currentPage.Get()) dot->State(PageDotState::Active);
}

void PagesHandler::OnDestroy() {
    // Pooled dots were detached from this object and would not go with its children, so both lists
    // are destroyed here.
    for (auto* list : {&activePages, &dotsPool})
        for (auto& ref : *list)
            if (auto* dot = ref.Get()) engine::scene::Destroy(&dot->GetSceneObject());
    activePages.clear();
    dotsPool.clear();
}

}  // namespace Vexo::Gui
