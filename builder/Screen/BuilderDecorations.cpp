/*
 * Fills a panel with one cell per decor object and keeps the cells sorted by status. Enabling
 * rebuilds the cells from the decor service and then subscribes to scroll, preview and touch
 * events; disabling unsubscribes. UpdateCells replaces the cells and ends in Sorting, which
 * refills decorCells, the list the preview handlers walk. SetActive depends on decorObjects, so
 * the panel can show only after a rebuild has found something to list.
 */
#include "builder/Screen/BuilderDecorations.h"

#include <algorithm>

#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/BuilderDecorService.h"
#include "builder/Decor/DecorObject.h"
#include "builder/Events/BuilderEvents.h"
#include "builder/Screen/DecorCell.h"
#include "builder/Session/BuilderService.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"

namespace Modules::UiKit::Builder {

namespace {

using General::Abstraction::RewardedVideoShowingAdsState;

// The placement's state; the settings' default (Rewarded) without an ad manager, with an error.
RewardedVideoShowingAdsState DecorPlacementState() {
    const auto ads = General::Services::GetService<General::Abstraction::IAdvertisingManager>();
    if (!ads) {
        engine::Log::Error("BuilderDecorations: no advertising manager; the placement's default applies");
        return General::Abstraction::RewardedVideoPlacementSettings{}.showAdsState;
    }
    return ads->GetPlacementSettings(std::string(BuilderDecorations::AbTestPlacement)).showAdsState;
}

// The cells below the content whose own object is on, whether or not the panel is shown now: the list
// is taken on enable, often before the panel is switched on.
std::vector<DecorCell*> LiveCells(engine::scene::Transform& content) {
    std::vector<DecorCell*> cells;
    // Passing true includes inactive objects, which a hidden panel needs. The filter then drops
    // cells that are switched off themselves, so those are neither destroyed nor sorted.
    for (DecorCell* cell : content.GetSceneObject().GetComponentsInChildren<DecorCell>(true))
        if (cell->GetSceneObject().ActiveSelf() && cell->IsEnabled()) cells.push_back(cell);
    return cells;
}

// Gives the sort key: incomplete decor comes first, then complete, then every other status.
int Rank(DecorObjectStatus status) {
    switch (status) {
        case DecorObjectStatus::Incomplete:
            return 0;
        case DecorObjectStatus::Complete:
            return 1;
        default:
            return 2;
    }
}

}  // namespace

bool BuilderDecorations::IsAbTestEnabled() const {
    return DecorPlacementState() != RewardedVideoShowingAdsState::None;
}

void BuilderDecorations::OnEnable() {
    const auto service = BuilderService::Service();
    if (!service) {
        engine::Log::Error("BuilderDecorations: no builder service; the panel stays empty");
        return;
    }
    // The cells are built before the subscriptions below, so no handler added here runs against an
    // unfilled list.
    UpdateCells(service->DecorService()->DecorObjects());
    service->DecorEvents()->DecorScrollRequest.Add(GetOwner(),
                                                   {this, &BuilderDecorations::BuilderDecorEvents_DecorScrollRequest});
    service->DecorEvents()->PreviewOpened.Add(GetOwner(), {this, &BuilderDecorations::DecorEventsOnPreviewOpened});
    service->Events()->TouchEnded.Add(GetOwner(), {this, &BuilderDecorations::EventsOnTouchEnded});
}

void BuilderDecorations::OnDisable() {
    const auto service = BuilderService::Service();
    if (!service) return;
    service->DecorEvents()->DecorScrollRequest.Remove(this, &BuilderDecorations::BuilderDecorEvents_DecorScrollRequest);
    service->DecorEvents()->PreviewOpened.Remove(this, &BuilderDecorations::DecorEventsOnPreviewOpened);
    service->Events()->TouchEnded.Remove(this, &BuilderDecorations::EventsOnTouchEnded);
}

void BuilderDecorations::SetActive(bool isActive) {
    // The placement is asked for last and afresh on each call, so a changed setting takes effect
    // at the next SetActive.
    if (auto* root = decorRoot.Get()) root->SetActive(isActive && !decorObjects.empty() && IsAbTestEnabled());
}

void BuilderDecorations::UpdateCells(const std::vector<DecorObject*>& objects) {
    engine::scene::Transform* content = contentRoot.Get();
    if (content) {
        // Moves the content back to its origin, undoing any scroll offset from the previous list.
        content->SetLocalPosition({0.f, 0.f, 0.f});
        // Destruction has to be immediate: Sorting collects the cells below the content again
        // within this same call and would otherwise pick up the old ones. LiveCells returns its
        // own list, so destroying while looping is fine.
        for (DecorCell* old : LiveCells(*content)) engine::scene::DestroyImmediate(&old->GetSceneObject());
    }
    decorObjects.clear();
    decorCells.clear();
    // Read once, so all cells of one rebuild get the same ad state.
    const RewardedVideoShowingAdsState state = DecorPlacementState();
    auto* cellTemplate = decorCell ? decorCell->GetComponent<DecorCell>() : nullptr;
    if (!cellTemplate && !objects.empty()) engine::Log::Error("BuilderDecorations: no decor cell template is set");
    for (DecorObject* object : objects) {
        if (!object || !cellTemplate) continue;
        // Each object gets one cell even if the input repeats it: A, B, A gives cells for A and B.
        const bool listed =
            std::any_of(decorObjects.begin(), decorObjects.end(),
                        [object](const engine::Ref<DecorObject>& seen) { return seen.Get() == object; });
        if (listed) continue;
        auto& cell = engine::scene::Instantiate(cellTemplate, content);
        // A copy of an inactive template would start inactive, and LiveCells would then leave it
        // out of the sort.
        cell.GetSceneObject().SetActive(true);
        cell.Initialize(*object, state);
        decorObjects.emplace_back(object);
    }
    // Sorting reads each cell's status, so it has to follow the Initialize calls.
    Sorting();
}

void BuilderDecorations::Sorting() {
    decorCells.clear();
    engine::scene::Transform* content = contentRoot.Get();
    if (!content) return;
    std::vector<DecorCell*> cells = LiveCells(*content);
    // A stable sort keeps the given order within a rank: complete A, incomplete B, complete C,
    // incomplete D becomes B, D, A, C.
    std::stable_sort(cells.begin(), cells.end(),
                     [](const DecorCell* a, const DecorCell* b) { return Rank(a->Status()) < Rank(b->Status()); });
    for (size_t i = 0; i < cells.size(); ++i) {
        // Indices are assigned in ascending order, so the sorted cells take the first places under
        // their parent and decorCells matches the order on screen.
        cells[i]->GetTransform().SetSiblingIndex(i);
        decorCells.emplace_back(cells[i]);
    }
}

void BuilderDecorations::DecorEventsOnPreviewOpened(DecorCell* openedCell) {
    // Closing all but the opened cell keeps at most one of the listed previews open.
    for (const auto& ref : decorCells)
        if (DecorCell* cell = ref.Get(); cell && cell != openedCell && cell->IsPreviewing()) cell->ClosePreview();
}

void BuilderDecorations::EventsOnTouchEnded() {
    // Here no cell is spared: the end of a touch closes whichever preview is open.
    for (const auto& ref : decorCells)
        if (DecorCell* cell = ref.Get(); cell && cell->IsPreviewing()) cell->ClosePreview();
}

ENGINE_REGISTER_TYPE(BuilderDecorations) {
    r.Name("Modules.UiKit.Builder.BuilderDecorations").Base<engine::scene::Component>();
    r.Field("decorCell", &BuilderDecorations::decorCell)
        .Field("decorRoot", &BuilderDecorations::decorRoot)
        .Field("contentRoot", &BuilderDecorations::contentRoot);
}

}  // namespace Modules::UiKit::Builder
