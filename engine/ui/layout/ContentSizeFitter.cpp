/*
 * Resizes an object's own rectangle to fit its content. The setters and the label check only mark
 * the rectangle for a layout rebuild; the size itself is written in Fit, through
 * SetLayoutHorizontal and SetLayoutVertical, one axis at a time.
 */
#include "engine/ui/layout/ContentSizeFitter.h"

#include <functional>

#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/layout/LayoutRebuilder.h"
#include "engine/ui/layout/LayoutUtility.h"

namespace engine::ui {

ENGINE_REGISTER_TYPE(ContentSizeFitter::FitMode) {
    r.Name("engine.ui.ContentSizeFitter+FitMode")
        .Value("Unconstrained", ContentSizeFitter::FitMode::Unconstrained)
        .Value("MinSize", ContentSizeFitter::FitMode::MinSize)
        .Value("PreferredSize", ContentSizeFitter::FitMode::PreferredSize);
}
ENGINE_REGISTER_TYPE(ContentSizeFitter) {
    r.Name("engine.ui.ContentSizeFitter").Base<scene::Component>();
    r.Field("horizontalFit", &ContentSizeFitter::horizontalFit_).Field("verticalFit", &ContentSizeFitter::verticalFit_);
}

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    if (horizontalFit_ == mode) return;
    horizontalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    if (verticalFit_ == mode) return;
    verticalFit_ = mode;
    SetDirty();
}

void ContentSizeFitter::SetDirty() {
    if (auto* rt = dynamic_cast<RectTransform*>(&GetTransform())) LayoutRebuilder::MarkLayoutForRebuild(*rt);
}

// Folds the label's text and font size into one hash and refits when it differs from the last one;
// a Label is taken before a RichLabel. The rich label's size is multiplied by 4 before truncation
// so that quarter steps count (12.25 gives 49). With neither label the hash stays 0, which equals
// the initial textSeen_, so nothing is marked.
void ContentSizeFitter::OnLateUpdate() {
    size_t seen = 0;
    if (const Label* l = GetComponent<Label>())
        seen = std::hash<std::string>()(l->Text()) ^ (static_cast<size_t>(l->FontSize()) << 1);
    else if (const RichLabel* r = GetComponent<RichLabel>())
        seen = std::hash<std::string>()(r->Text()) ^ (static_cast<size_t>(r->FontSize() * 4.f) << 1);
    if (seen == textSeen_) return;
    textSeen_ = seen;
    SetDirty();
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    auto* rt = dynamic_cast<RectTransform*>(&GetTransform());
    // An unconstrained axis keeps whatever size it has.
    if (!rt || mode == FitMode::Unconstrained) return;
    const float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis) : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

}  // namespace engine::ui
