#pragma once
// One level icon of the progress map; it pops in after a delay (a short y stretch while it fades in).
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/ui/Image.h"

namespace Modules::UiKit::ProgressMap {

class ProgressMapItem : public engine::content::SerializedComponent<ProgressMapItem> {
public:
    static constexpr float StartScaleY = 0.8f;
    static constexpr float StretchScaleY = 1.2f;
    static constexpr float StretchTime = 0.05f;
    static constexpr float SettleTime = 0.025f;

    virtual void Initialize(const std::shared_ptr<engine::render::Sprite>& icon, float animationDelay);
    virtual void PlayAppearAnimation(float delay);

    engine::Ref<engine::ui::Image> iconImage;

protected:
    void OnDestroy() override;
};

ENGINE_DECLARE_TYPE(ProgressMapItem);

}  // namespace Modules::UiKit::ProgressMap
