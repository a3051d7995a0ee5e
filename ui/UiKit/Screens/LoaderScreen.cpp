/*
 * Shows a splash picture, backdrop and spinner, then fades them out and reports the end through
 * OnLoaderHide. Show activates and sizes the images, starts the zoom and, with a positive fade-in
 * time, the sequence from CreateShowSequence. Hide stops that sequence and fades everything out,
 * and both the faded and the immediate path finish in OnComplete. The tweens are tagged with the
 * loader's address, which lets OnDestroy stop them with one call.
 */
#include "ui/UiKit/Screens/LoaderScreen.h"

#include "engine/render/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "foundation/Splash/SplashHelper.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(LoaderScreen) {
    using L = LoaderScreen;
    r.Name("Modules.UiKit.LoaderScreen").Base<engine::scene::Component>();
    r.Field("loaderImage", &L::loaderImage)
        .Field("backImage", &L::backImage)
        .Field("spinner", &L::spinner)
        .Field("fadeInDuration", &L::fadeInDuration)
        .Field("fadeOutDuration", &L::fadeOutDuration)
        .Field("fadeCurve", &L::fadeCurve)
        .Field("loaderLayoutElement", &L::loaderLayoutElement)
        .Field("backLayoutElement", &L::backLayoutElement)
        .Field("scaleMultiplier", &L::scaleMultiplier)
        .Field("scaleDuration", &L::scaleDuration)
        .Field("hideSpinner", &L::hideSpinner)
        .Field("destroyOnHide", &L::destroyOnHide);
}

General::ISplashHelper& LoaderScreen::SplashHelper() {
    if (!splashHelper) splashHelper = std::make_shared<General::SplashHelper>();
    return *splashHelper;
}

// Gives a fade the loader's id and the configured curve. The zoom does not pass through here, so
// fadeCurve has no effect on it.
engine::tween::Tween LoaderScreen::Eased(engine::tween::Tween tween) const {
    tween.SetId(static_cast<const void*>(this));
    // A curve without keys would hold the start; the default ease stands in.
    if (fadeCurve.Length() > 0) tween.SetEase(fadeCurve);
    return tween;
}

void LoaderScreen::Show() {
    auto* picture = loaderImage.Get();
    if (picture) {
        picture->GetSceneObject().SetActive(true);
        auto texture = SplashHelper().LoadSplash();
        picture->SetTexture(texture);
        // The layout takes the splash's size only when a texture was loaded; otherwise it keeps
        // the preferred size it had.
        if (texture)
            if (auto* layout = loaderLayoutElement.Get()) {
                const engine::Vector2 size = SplashHelper().SplashSize();
                layout->SetPreferredWidth(size.x);
                layout->SetPreferredHeight(size.y);
            }
    }
    if (auto* back = backImage.Get()) back->GetSceneObject().SetActive(true);
    if (auto* layout = backLayoutElement.Get()) {
        layout->SetPreferredWidth(static_cast<float>(engine::render::Screen::Width()));
        layout->SetPreferredHeight(static_cast<float>(engine::render::Screen::Height()));
    }
    if (auto* s = spinner.Get()) s->GetSceneObject().SetActive(!hideSpinner);
    // The zoom runs on its own, outside the show sequence, so it goes on while the loader fades
    // out. With the defaults the picture heads for 1.5 times scale over 10 seconds.
    if (picture)
        engine::tween::Scale(picture->GetTransform(),
                             engine::Vector3(scaleMultiplier, scaleMultiplier, scaleMultiplier), scaleDuration)
            .SetId(static_cast<const void*>(this));
    if (fadeInDuration > 0.f) showSequence = CreateShowSequence();
}

// Joined tweens run side by side, so picture and spinner appear together over fadeInDuration. Each
// alpha is set to 0 first because the fade is given only its end value, 1. The backdrop is left
// out and stands there in full from the first frame.
engine::tween::Sequence LoaderScreen::CreateShowSequence() {
    auto sequence = engine::tween::NewSequence(GetOwner()).SetId(static_cast<const void*>(this));
    if (auto* picture = loaderImage.Get()) {
        picture->SetAlpha(0.f);
        sequence.Join(Eased(engine::tween::Fade(*picture, 1.f, fadeInDuration)));
    }
    if (auto* s = spinner.Get(); s && !hideSpinner) {
        s->SetAlpha(0.f);
        sequence.Join(Eased(engine::tween::Fade(*s, 1.f, fadeInDuration)));
    }
    return sequence;
}

void LoaderScreen::Hide() {
    if (fadeOutDuration <= 0.f) {
        OnComplete();
        return;
    }
    // The fade-in has to stop first, or it and the fade-out would both write the alpha of the
    // picture and the spinner.
    showSequence.Kill(false);
    if (auto* back = backImage.Get()) Eased(engine::tween::Fade(*back, 0.f, fadeOutDuration));
    if (auto* s = spinner.Get(); s && !hideSpinner) Eased(engine::tween::Fade(*s, 0.f, fadeOutDuration));
    // The picture's fade ends the hide; without a picture a delayed call on the loader stands in.
    engine::Ref<LoaderScreen> self(this);
    // The callback runs after the fade, when the loader may already be gone, so it holds a Ref and
    // checks it instead of using a plain pointer.
    auto done = [self] {
        if (self) self->OnComplete();
    };
    if (auto* picture = loaderImage.Get())
        Eased(engine::tween::Fade(*picture, 0.f, fadeOutDuration)).OnComplete(done);
    else
        engine::tween::DelayedCall(GetOwner(), fadeOutDuration, done, false).SetId(static_cast<const void*>(this));
}

void LoaderScreen::OnComplete() {
    if (auto* back = backImage.Get()) back->GetSceneObject().SetActive(false);
    if (auto* picture = loaderImage.Get()) picture->GetSceneObject().SetActive(false);
    if (auto* s = spinner.Get()) s->GetSceneObject().SetActive(false);
    // Listeners are told before the object is destroyed, so they can still reach the loader while
    // they handle the event.
    OnLoaderHide.Raise();
    if (destroyOnHide) engine::scene::Destroy(&GetSceneObject());
}

void LoaderScreen::OnDestroy() {
    // The shared id covers the fades, the zoom and the delayed call of a hide without a picture.
    // TryInstance guards the call for the case that there is no tween manager.
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(static_cast<const void*>(this), false);
    if (auto* picture = loaderImage.Get())
        if (auto texture = std::dynamic_pointer_cast<engine::render::Texture2D>(picture->GetTexture()))
            SplashHelper().UnloadSplash(texture);
}

}  // namespace Modules::UiKit
