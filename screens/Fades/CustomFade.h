#pragma once
// The game's full-screen transition around screen changes and reward popups: the kit's alpha fade
// (DefaultFade) or a wave cover with bubbles that slides up from below the screen, rests over it and
// leaves through the top (WaveFade; None looks the same). Two marks pair each cover with the next
// request, which runs with the cover's look whatever look it asks for.

#include "engine/anim/AnimationCurve.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/UiKit/Fades/IScreenFade.h"
#include "ui/UiKit/Transitions/FadeComponent.h"

class CustomFade : public engine::content::SerializedComponent<CustomFade, Modules::UiKit::FadeComponent>,
                   public Modules::UiKit::IScreenFade {
public:
    using Modules::UiKit::FadeComponent::DoFade;
    using Modules::UiKit::FadeComponent::FadeIn;
    using Modules::UiKit::FadeComponent::FadeOut;
    using FadeType = Modules::UiKit::IScreenFade::FadeType;
    using Callback = Modules::UiKit::IScreenFade::Callback;

    static constexpr float WaveDuration = 0.6f;
    static constexpr float ParkDelay = 0.5f;

    static constexpr const char* BlueprintPath = "Blueprints/Gui/Fades/CustomFade";

    // The fade that woke last while it lives; null otherwise.
    static CustomFade* Instance();
    // The running fade, else one made from its template under `uiRoot` (null, logged, without one).
    static CustomFade* Attach(engine::scene::Transform& uiRoot);

    CustomFade();
    // Also sets the copy's shift from the screen height, as the constructor does.
    CustomFade(const CustomFade& other);

    void FadeInOut(FadeType fadeType, Callback inCallback, Callback outCallback) override;
    void FadeIn(FadeType fadeType, Callback callback);
    void FadeOut(FadeType fadeType, Callback callback);
    // A value of about 0 covers, any other uncovers. A request while a mark is set clears it and runs
    // with the marked look; otherwise it sets the mark of its own look. A wave cover that is ignored
    // (a cover-in runs) leaves the marks as they were, so the running cover keeps its pair.
    void DoFade(FadeType fadeType, float value, const engine::anim::AnimationCurve& curve, Callback callback);
    // Covers (value about 0) or uncovers to `value`. A cover while a cover-in runs is ignored: its
    // callback never runs.
    void DoWaveFade(float value, Callback callback);

    // A default / wave cover has been asked for and waits for its uncover.
    bool IsFadeActive() const { return isFadeActive; }
    bool IsWaveActive() const { return isWaveActive; }
    bool IsWaveCoverRunning() const { return waveFadeInTween.IsActive(); }
    float ShiftY() const { return shiftY; }

    // Authored.
    engine::Ref<engine::ui::RectTransform> fadeObject;
    engine::anim::AnimationCurve customFadeInCurve;
    engine::anim::AnimationCurve customFadeOutCurve;

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    static bool IsCover(float value);
    void RunDefaultFade(float value, const engine::anim::AnimationCurve& curve, Callback callback);
    void Park();

    float shiftY = 0.f;
    bool isFadeActive = false;
    bool isWaveActive = false;
    engine::Ref<engine::render::ParticleSystem> bubblesVfx;
    engine::tween::Tween waveFadeInTween;
};

ENGINE_DECLARE_TYPE(CustomFade);
