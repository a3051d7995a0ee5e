#pragma once
// The splash shown while the game starts (not a managed screen: the game root shows and hides it).
// The platform's splash picture over a full-screen backdrop with an optional spinner; the picture
// zooms slowly, and the loader fades in and out. Every tween carries the loader as its id.
#include <memory>

#include "engine/anim/AnimationCurve.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Image.h"
#include "engine/ui/layout/LayoutElement.h"
#include "foundation/Splash/ISplashHelper.h"

namespace Modules::UiKit {

class LoaderScreen : public engine::content::SerializedComponent<LoaderScreen> {
public:
    LoaderScreen() = default;
    // Kept: GameLoaderScreen copy their own members whole and come through here for this part.
    LoaderScreen(const LoaderScreen& other)
        : SerializedComponent(other),
          loaderImage(other.loaderImage),
          backImage(other.backImage),
          spinner(other.spinner),
          fadeInDuration(other.fadeInDuration),
          fadeOutDuration(other.fadeOutDuration),
          fadeCurve(other.fadeCurve),
          loaderLayoutElement(other.loaderLayoutElement),
          backLayoutElement(other.backLayoutElement),
          scaleMultiplier(other.scaleMultiplier),
          scaleDuration(other.scaleDuration),
          hideSpinner(other.hideSpinner),
          destroyOnHide(other.destroyOnHide) {}

    // Raised when the loader has finished hiding.
    engine::Event<> OnLoaderHide;

    // The splash source: the platform's, made on first use unless one was given.
    virtual General::ISplashHelper& SplashHelper();
    void SetSplashHelper(std::shared_ptr<General::ISplashHelper> helper) { splashHelper = std::move(helper); }
    virtual void Show();
    // At once when fadeOutDuration is 0 or less, else after the fade; ends in OnComplete.
    virtual void Hide();
    virtual engine::tween::Sequence CreateShowSequence();
    virtual void OnComplete();

    engine::Ref<engine::ui::RawImage> loaderImage;
    engine::Ref<engine::ui::RawImage> backImage;
    engine::Ref<engine::ui::Image> spinner;
    float fadeInDuration = 0.f;
    float fadeOutDuration = 0.f;
    engine::anim::AnimationCurve fadeCurve;
    engine::Ref<engine::ui::LayoutElement> loaderLayoutElement;
    engine::Ref<engine::ui::LayoutElement> backLayoutElement;
    float scaleMultiplier = 1.5f;
    float scaleDuration = 10.f;
    bool hideSpinner = false;
    bool destroyOnHide = false;

protected:
    void OnDestroy() override;

private:
    engine::tween::Tween Eased(engine::tween::Tween tween) const;

    std::shared_ptr<General::ISplashHelper> splashHelper;
    engine::tween::Sequence showSequence;
};

ENGINE_DECLARE_TYPE(LoaderScreen);

}  // namespace Modules::UiKit
