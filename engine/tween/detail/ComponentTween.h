#pragma once
// The common shape of the component shortcuts: bound to the component's own owner (it dies with
// the component, or with its object) and targeting the component, so Kill(&component) stops it.
// The component pointer in the accessors is only used while that owner lives: a tween checks
// its owner before every step.
#include <utility>

#include "engine/tween/Tweens.h"

namespace engine::tween::detail {

template <class C, class G, class S>
Tween ComponentTo(C& component, G get, S set, std::type_identity_t<ValueOf<G>> end, float duration) {
    return To(component.GetOwner(), std::move(get), std::move(set), end, duration).SetTarget(&component);
}

// The alpha of a colour read and written through `get` and `set`; the other channels are read
// again at every step, so a colour tween running beside it keeps its own channels.
template <class G, class S>
auto AlphaOf(G get, S set) {
    return std::pair{[get] { return get().a; },
                     [get, set](float a) {
                         Color c = get();
                         c.a = a;
                         set(c);
                     }};
}

}  // namespace engine::tween::detail
