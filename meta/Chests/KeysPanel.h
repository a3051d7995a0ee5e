#pragma once
// The chest room's key counter: fades in and pops one key icon per key, pops a key out when one is
// spent, and scales every key out and fades away when hidden.
#include <functional>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace Modules::UiKit {

class KeysPanel : public engine::content::SerializedComponent<KeysPanel> {
public:
    void Show(int keysCount, std::function<void()> callback);
    void Hide(std::function<void()> callback);
    // Pops out the last shown key; false when none is shown.
    bool TrySpendKey();
    // Transparent, every key icon active at scale 0.
    void Reset();

    int ActiveKeysCount() const { return activeKeysCount; }
    // A hide is running: the panel is on its way out although its object is still active.
    bool IsHiding() const { return hiding; }
    int CurrentKeysCount() const { return currentKeysCount; }

    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    std::vector<engine::Ref<engine::ui::Image>> keyIcons;
    std::vector<engine::Ref<engine::render::ParticleSystem>> keyEffects;
    engine::anim::AnimationCurve keysScaleUpCurve;
    float keysScaleUpDuration = 0.3f;
    engine::anim::AnimationCurve keysScaleDownCurve;
    float keysScaleDownDuration = 0.3f;
    float keysTimeOffset = 0.1f;
    engine::anim::AnimationCurve fadeInCurve;
    float fadeInDuration = 0.15f;
    engine::anim::AnimationCurve fadeOutCurve;
    float fadeOutDuration = 0.15f;

protected:
    void OnDestroy() override;

private:
    void ResetKeys();

    int activeKeysCount = 0;
    int currentKeysCount = 0;
    bool hiding = false;
};

ENGINE_DECLARE_TYPE(KeysPanel);

}  // namespace Modules::UiKit
