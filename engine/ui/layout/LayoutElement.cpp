/*
 * Registers the layout overrides as named fields and turns a change to them into a rebuild mark on
 * the object's rectangle. An object whose transform is not a RectTransform is left unmarked.
 */
#include "engine/ui/layout/LayoutElement.h"

#include "engine/ui/layout/LayoutRebuilder.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(LayoutElement) {
    r.Name("engine.ui.LayoutElement").Base<scene::Component>();
    r.Field("ignoreLayout", &LayoutElement::ignoreLayout_).Field("minWidth", &LayoutElement::minWidth_);
    r.Field("minHeight", &LayoutElement::minHeight_).Field("preferredWidth", &LayoutElement::preferredWidth_);
    r.Field("preferredHeight", &LayoutElement::preferredHeight_).Field("flexibleWidth", &LayoutElement::flexibleWidth_);
    r.Field("flexibleHeight", &LayoutElement::flexibleHeight_).Field("layoutPriority", &LayoutElement::layoutPriority_);
}

void LayoutElement::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

}  // namespace engine::ui
