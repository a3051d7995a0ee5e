/*
 * Holds layout sizes as plain values that are read through the layout interfaces. The setters go
 * through Change, which stores a new value and then marks the rectangle for rebuild; nothing is
 * measured or resized here. Enabling and disabling mark it too.
 */
#pragma once
// LayoutElement: overrides the layout sizes of its object (negative: no override) at its layout
// priority, or takes the object out of its group's layout (ignoreLayout).
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/layout/LayoutInterfaces.h"

namespace engine::ui {

class LayoutElement : public scene::Cloneable<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
public:
    bool IgnoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { Change(ignoreLayout_, value); }
    float MinWidth() const override { return minWidth_; }
    void SetMinWidth(float v) { Change(minWidth_, v); }
    float MinHeight() const override { return minHeight_; }
    void SetMinHeight(float v) { Change(minHeight_, v); }
    float PreferredWidth() const override { return preferredWidth_; }
    void SetPreferredWidth(float v) { Change(preferredWidth_, v); }
    float PreferredHeight() const override { return preferredHeight_; }
    void SetPreferredHeight(float v) { Change(preferredHeight_, v); }
    float FlexibleWidth() const override { return flexibleWidth_; }
    void SetFlexibleWidth(float v) { Change(flexibleWidth_, v); }
    float FlexibleHeight() const override { return flexibleHeight_; }
    void SetFlexibleHeight(float v) { Change(flexibleHeight_, v); }
    int LayoutPriority() const override { return layoutPriority_; }
    void SetLayoutPriority(int v) { Change(layoutPriority_, v); }

    // Either switch marks a rebuild even though no field has changed.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }

private:
    ENGINE_TYPE_FRIEND(LayoutElement);
    template <class T>
    void Change(T& field, T value) {
        // Setting the same value again costs no rebuild, so callers may set these repeatedly.
        if (field == value) return;
        field = value;
        // Marked after the store, so a rebuild reads the new value.
        SetDirty();
    }
    void SetDirty();

    bool ignoreLayout_ = false;
    // The sizes start negative, so a newly added element overrides nothing until one is set; 0 is
    // a real override.
    float minWidth_ = -1.f;
    float minHeight_ = -1.f;
    float preferredWidth_ = -1.f;
    float preferredHeight_ = -1.f;
    float flexibleWidth_ = -1.f;
    float flexibleHeight_ = -1.f;
    int layoutPriority_ = 1;
};

ENGINE_DECLARE_TYPE(LayoutElement);

}  // namespace engine::ui
