#pragma once
// Fits its rectangle's anchors to the screen's safe area when enabled (and on Refresh). On a screen
// without width or height the anchors stay as they are.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Rect.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"

namespace Modules::UiKit {

class SafeArea : public engine::content::SerializedComponent<SafeArea> {
public:
    void Refresh();
    // `rect` in screen pixels, origin bottom left.
    void ApplySafeArea(const engine::Rect& rect);

protected:
    void OnEnable() override;

private:
    engine::Ref<engine::ui::RectTransform> safeAreaRect;
};

ENGINE_DECLARE_TYPE(SafeArea);

}  // namespace Modules::UiKit
