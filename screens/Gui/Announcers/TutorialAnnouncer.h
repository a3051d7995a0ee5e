#pragma once
// The pulsing caption of a tutorial: the translated key in upper case fades in, and after a delay on
// unscaled time the caption pulses until stopped; a pause hides it and rewinds the pulse.
#include <string>

#include "engine/content/SerializedComponent.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/RichLabel.h"
#include "puzzle/Host/ITutorialAnnouncer.h"

class TutorialAnnouncer : public engine::content::SerializedComponent<TutorialAnnouncer>,
                          public Sprocklet::Pipes::ITutorialAnnouncer {
public:
    static constexpr float PulseScale = 1.18f;
    static constexpr float FadeInDuration = 0.5f;

    TutorialAnnouncer() = default;
    TutorialAnnouncer(const TutorialAnnouncer&) = delete;  // cloned from its registered fields

    void Initialize(const std::string& text, float delay, float maxTextSize, float bounceTime) override;
    // Kills the pulse; a start still pending then plays nothing.
    void Stop() override;
    void SetPauseState(bool isPaused) override;

    bool IsPulsing() const { return announcerSequence.IsPlaying(); }
    bool IsStartPending() const { return waitTween.IsActive(); }

    // Authored.
    engine::Ref<engine::ui::RichLabel> lable;

private:
    float sequenceDelay = 0.f;
    engine::tween::Sequence announcerSequence;
    engine::tween::Tween waitTween;
};

ENGINE_DECLARE_TYPE(TutorialAnnouncer);
