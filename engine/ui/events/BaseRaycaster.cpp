/*
 * Keeps the list of enabled raycasters and defines how hits rank. OnEnable appends to the shared
 * list, OnDisable removes from it, and AllRaycasters answers a filtered copy, so a raycaster that
 * comes or goes does not disturb a caller's loop.
 */
#include "engine/ui/events/BaseRaycaster.h"

#include <algorithm>

#include "engine/core/base/FrameHooks.h"
#include "engine/render/SortingLayer.h"

namespace engine::ui {

namespace {
struct RaycasterList {
    std::vector<Ref<BaseRaycaster>> live;
};
}  // namespace

// True when a ranks in front of b. Each key counts only when those before it are equal: with equal
// layer and order, depth 5 beats depth 3 at any distance.
bool RaycastComparer(const RaycastResult& a, const RaycastResult& b) {
    if (a.isGraphic != b.isGraphic) return a.isGraphic;
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.distance < b.distance;
}

void BaseRaycaster::OnEnable() {
    auto& list = Systems::Get<RaycasterList>();
    std::erase_if(list.live, [](const Ref<BaseRaycaster>& r) { return !r; });
    list.live.emplace_back(this);
}

void BaseRaycaster::OnDisable() {
    if (auto* list = Systems::TryGet<RaycasterList>())
        std::erase_if(list->live, [this](const Ref<BaseRaycaster>& r) { return !r || r.Get() == this; });
}

std::vector<BaseRaycaster*> BaseRaycaster::AllRaycasters() {
    std::vector<BaseRaycaster*> out;
    if (auto* list = Systems::TryGet<RaycasterList>())
        for (const auto& r : list->live)
            if (BaseRaycaster* b = r.Get(); b && b->IsActiveAndEnabled()) out.push_back(b);
    return out;
}

}  // namespace engine::ui
