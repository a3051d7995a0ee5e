#pragma once
// The game's full-screen transition around screen changes and reward popups: the kit's alpha fade
// (DefaultFade) or a wave cover with bubbles that slides up from below the screen, rests over it and
// leaves through the top (WaveFade; None looks the same). Every FadeInOut keeps its own pairing, so its
// uncover is the look it covered with, whatever other fades start or are ignored meanwhile.
#include <memory>
#include <vector>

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
    CustomFade(const CustomFade& other);

    void FadeInOut(FadeType fadeType, Callback inCallback, Callback outCallback) override;
    void FadeIn(FadeType fadeType, Callback callback);
    void FadeOut(FadeType fadeType, Callback callback);
    // A value of about 0 covers, any other uncovers. An uncover takes the look of the latest open
    // FadeIn; without one it uncovers with the look it asks for.
    void DoFade(FadeType fadeType, float value, const engine::anim::AnimationCurve& curve, Callback callback);
    // Covers (value about 0) or uncovers to `value`. A cover while a cover-in runs is ignored: its
    // callback never runs and no pairing changes.
    void DoWaveFade(float value, Callback callback);

    // A default / wave cover is done or under way and waits for its uncover.
    bool IsFadeActive() const;
    bool IsWaveActive() const;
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
    // One cover waiting for its uncover, with the look it covered with.
    struct Pairing {
        bool wave = false;
        bool ownedByFadeInOut = false;
    };
    using PairingPtr = std::shared_ptr<Pairing>;

    static bool IsCover(float value);
    static bool IsWave(FadeType type) { return type != FadeType::DefaultFade; }
    // A new pairing, or null when a wave cover would be ignored (a cover-in runs).
    PairingPtr Open(bool wave, bool ownedByFadeInOut);
    void StartCover(bool wave, const engine::anim::AnimationCurve& curve, Callback callback);
    void Uncover(bool wave, float value, const engine::anim::AnimationCurve& curve, Callback callback);
    void Close(const PairingPtr& pairing);
    void RunDefaultFade(float value, const engine::anim::AnimationCurve& curve, Callback callback);
    void Park();

    float shiftY = 0.f;
    engine::Ref<engine::render::ParticleSystem> bubblesVfx;
    engine::tween::Tween waveFadeInTween;
    std::vector<PairingPtr> openPairings;
};

ENGINE_DECLARE_TYPE(CustomFade);
