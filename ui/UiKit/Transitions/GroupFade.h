#pragma once
// Tweens of an alpha bound to the component that asks for them: they die with that component, and the
// faded group or graphic is read through a weak handle, so one that goes first is simply left alone.
#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace Modules::UiKit {

inline engine::tween::Tween FadeBound(engine::scene::Component& owner, engine::ui::CanvasGroup& group, float end,
                                      float duration) {
    engine::Ref<engine::ui::CanvasGroup> ref(&group);
    return engine::tween::To(
               owner.GetOwner(), [ref] { return ref ? ref->Alpha() : 0.f; },
               [ref](float a) {
                   if (auto* g = ref.Get()) g->SetAlpha(a);
               },
               end, duration)
        .SetTarget(&owner);
}

inline engine::tween::Tween FadeBound(engine::scene::Component& owner, engine::ui::Graphic& graphic, float end,
                                      float duration) {
    engine::Ref<engine::ui::Graphic> ref(&graphic);
    return engine::tween::To(
               owner.GetOwner(), [ref] { return ref ? ref->Alpha() : 0.f; },
               [ref](float a) {
                   if (auto* g = ref.Get()) g->SetAlpha(a);
               },
               end, duration)
        .SetTarget(&owner);
}

}  // namespace Modules::UiKit
