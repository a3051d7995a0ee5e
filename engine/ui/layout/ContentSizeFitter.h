#pragma once
// ContentSizeFitter: sizes its own rectangle to its layout's minimum or preferred size on each
// axis it is asked to (the anchors stay; the size is set around the pivot).
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {

class ContentSizeFitter : public scene::Cloneable<ContentSizeFitter>, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode mode);
    FitMode VerticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode mode);

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnLateUpdate() override;
    void SetDirty();

private:
    ENGINE_TYPE_FRIEND(ContentSizeFitter);
    void Fit(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
    size_t textSeen_ = 0;  // what the object's label shows, hashed: a change refits
};

ENGINE_DECLARE_TYPE(ContentSizeFitter::FitMode);
ENGINE_DECLARE_TYPE(ContentSizeFitter);

}  // namespace engine::ui
