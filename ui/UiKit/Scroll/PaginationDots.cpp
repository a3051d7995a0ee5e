/*
 * Keeps a pool of dots and moves one marker among them. Initialize shows as many dots as there are
 * pages and puts the marker in place at once, while ChangeActiveIndex gets it there through a
 * shrink, move and grow sequence. Both place it through PlaceMarkerAt, which copies the position
 * of a pooled dot, so the dots have to be created and laid out before the marker can follow an
 * index.
 */
#include "ui/UiKit/Scroll/PaginationDots.h"

#include <algorithm>

#include "engine/scene/Instantiate.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/layout/LayoutRebuilder.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(PaginationDots) {
    r.Name("Modules.UiKit.PaginationDots").Base<engine::scene::Component>();
    r.Field("dotBlueprint", &PaginationDots::dotBlueprint)
        .Field("activeDot", &PaginationDots::activeDot)
        .Field("dotMoveTime", &PaginationDots::dotMoveTime);
}

void PaginationDots::Initialize(int count, int activeIndex) {
    for (int i = 0; i < count; ++i) {
        if (static_cast<int>(dotsPool.size()) < i + 1) {
            if (!dotBlueprint) break;
            dotsPool.emplace_back(&engine::scene::Instantiate(dotBlueprint.get(), &GetTransform()));
        }
        if (auto* dot = dotsPool[static_cast<size_t>(i)].Get()) dot->SetActive(true);
    }
    // A negative count is raised to 0 before the cast, as it would otherwise become a huge
    // unsigned value and no dot would be hidden.
    for (size_t i = static_cast<size_t>(std::max(count, 0)); i < dotsPool.size(); ++i)
        if (auto* dot = dotsPool[i].Get()) dot->SetActive(false);
    // New dots are added under this same transform, so the marker is moved behind them in sibling
    // order to be drawn on top.
    if (auto* marker = activeDot.Get()) marker->SetAsLastSibling();
    // The layout is rebuilt now because PlaceMarkerAt reads the dot's position right after, and
    // new or newly shown dots have not been arranged yet.
    if (auto* rect = dynamic_cast<engine::ui::RectTransform*>(&GetTransform()))
        engine::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    PlaceMarkerAt(activeIndex);
}

void PaginationDots::PlaceMarkerAt(int index) {
    auto* marker = activeDot.Get();
    if (!marker || index < 0 || index >= static_cast<int>(dotsPool.size())) return;
    if (auto* dot = dotsPool[static_cast<size_t>(index)].Get()) marker->SetPosition(dot->GetTransform().Position());
}

void PaginationDots::ChangeActiveIndex(int activeIndex) {
    if (activeIndex < 0 || activeIndex >= static_cast<int>(dotsPool.size())) return;
    auto* marker = activeDot.Get();
    if (!marker) return;
    // An earlier change may still be running; stopping it keeps two sequences from scaling the
    // marker at once and its callback from moving the marker to the old index.
    engine::tween::Kill(marker);
    sequence.Kill();
    engine::Ref<PaginationDots> self(this);
    const float half = dotMoveTime * 0.5f;
    sequence = engine::tween::NewSequence(GetOwner());
    sequence.Append(engine::tween::Scale(*marker, 0.f, half))
        .AppendCallback([self, activeIndex] {
            if (self) self->PlaceMarkerAt(activeIndex);
        })
        .Append(engine::tween::Scale(*marker, 1.f, half));
}

void PaginationDots::OnDestroy() {
    if (auto* marker = activeDot.Get()) engine::tween::Kill(marker);
    sequence.Kill();
}

}  // namespace Modules::UiKit
