/*
 * Looks up an object's layout sizes by passing what its live components report through one
 * priority contest. The three size getters differ in the property they read, and the preferred
 * size also takes in the graphic's own measure and is raised to the minimum.
 */
#include "engine/ui/layout/LayoutUtility.h"

#include <algorithm>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutInterfaces.h"
#include "engine/ui/text/LabelLayout.h"

namespace engine::ui {

namespace {

enum class Property { Min, Preferred, Flexible };

// Axis 0 reads widths, any other value heights. The final -1 counts as no opinion.
float Read(const ILayoutElement& e, Property p, int axis) {
    switch (p) {
        case Property::Min:
            return axis == 0 ? e.MinWidth() : e.MinHeight();
        case Property::Preferred:
            return axis == 0 ? e.PreferredWidth() : e.PreferredHeight();
        case Property::Flexible:
            return axis == 0 ? e.FlexibleWidth() : e.FlexibleHeight();
    }
    return -1.f;
}

// What a graphic without a layout element of its own prefers (priority 0): text or sprite size.
float GraphicPreferred(const scene::SceneObject& o, int axis) {
    // The first match in component order decides; an image without a sprite is passed over.
    for (scene::Component* c : o.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (auto* label = dynamic_cast<Label*>(c)) return LabelLayout::PreferredSize(*label)[axis];
        if (auto* rich = dynamic_cast<RichLabel*>(c)) return LabelLayout::PreferredSize(*rich)[axis];
        if (auto* image = dynamic_cast<Image*>(c); image && image->GetSprite())
            return image->GetSprite()->Rect().Size()[axis];
    }
    return -1.f;
}

// Shares its name with the enum. Lookup before `::` ignores functions, so Property::Min still
// means the enum value.
float Property(const RectTransform& rect, Property p, int axis, float defaultValue) {
    const scene::SceneObject& o = rect.GetSceneObject();
    int bestPriority = std::numeric_limits<int>::min();
    float best = defaultValue;
    bool found = false;
    // Values 50 and 80 at priority 0 give 80; a further 30 at priority 1 then replaces it, smaller
    // as it is. `found` lets the first valid value replace the default whatever its priority.
    auto consider = [&](float value, int priority) {
        if (value < 0.f) return;
        if (!found || priority > bestPriority) {
            best = value;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && value > best) {
            best = value;
        }
    };
    for (scene::Component* c : o.Components())
        if (c->IsActiveAndEnabled())
            if (auto* e = dynamic_cast<ILayoutElement*>(c)) consider(Read(*e, p, axis), e->LayoutPriority());
    // The graphic competes as one more priority 0 element: a label measuring 80 beats an element
    // of priority 0 asking for 50, but loses to one of priority 1.
    if (p == Property::Preferred) consider(GraphicPreferred(o, axis), 0);
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return Property(rect, Property::Min, axis, 0.f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    // A minimum of 100 with a preferred 60 gives 100.
    return std::max(GetMinSize(rect, axis), Property(rect, Property::Preferred, axis, 0.f));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, Property::Flexible, axis, 0.f);
}

bool LayoutUtility::IsIgnored(const RectTransform& rect) {
    const scene::SceneObject& o = rect.GetSceneObject();
    if (!o.ActiveInHierarchy()) return true;
    for (scene::Component* c : o.Components())
        if (c->IsActiveAndEnabled())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c); ig && ig->IgnoreLayout()) return true;
    return false;
}

}  // namespace engine::ui
