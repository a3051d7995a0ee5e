#pragma once
// The UI root's full-screen fade: an image whose alpha is tweened to opaque or transparent. The image
// blocks touches only while a fade runs; a new fade first completes the running one (its callback runs).
#include <functional>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Modules::UiKit {

class FadeComponent : public engine::content::SerializedComponent<FadeComponent> {
public:
    using Callback = std::function<void()>;

    FadeComponent() = default;
    // Kept: CustomFade's copy, which carries more, builds on it.
    FadeComponent(const FadeComponent& other);

    virtual void FadeIn(Callback callback);
    virtual void FadeOut(Callback callback);
    virtual void DoFade(float value, const engine::anim::AnimationCurve& curve, Callback callback);

    engine::Ref<engine::ui::Image> image;
    engine::anim::AnimationCurve fadeInCurve;
    engine::anim::AnimationCurve fadeOutCurve;
    float duration = 0.f;

protected:
    void OnFirstFrame() override;

private:
    void SetBlocking(bool blocking);
};

ENGINE_DECLARE_TYPE(FadeComponent);

}  // namespace Modules::UiKit
