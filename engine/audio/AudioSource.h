#pragma once
// AudioSource: a scene component that plays clips. Its playback state (playing, paused, time,
// finished) runs on the engine clock, advanced once a frame by the audio system whatever the
// output, so a headless run behaves like one with a device. Time counts unscaled seconds times
// pitch (and the Doppler factor of a 3D sound); the time scale does not slow sounds.
//   source->SetClip(AudioClip::Load("Sounds/tone_a4"));
//   source->Play();   // ... IsPlaying(), Time(); IsFinished() once a non-looping clip has ended
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/content/SerializedComponent.h"

namespace engine::audio {

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSystem;

class AudioSource : public content::SerializedComponent<AudioSource> {
public:
    AudioSource() = default;
    // Copies the settings; the copy starts stopped.
    AudioSource(const AudioSource& other) = default;
    ~AudioSource() override;

    // A new clip stops what plays. A clip still loading may be set: Play then waits for it.
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }
    void SetClip(std::shared_ptr<AudioClip> clip);
    // The mixer group by name ("" for none): its volume scales the source's.
    const std::string& OutputAudioMixerGroup() const { return outputGroup_; }
    void SetOutputAudioMixerGroup(std::string group) { outputGroup_ = std::move(group); }

    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // 0 (most important) .. 256; the least important sound is dropped when channels run out.
    int Priority() const { return priority_; }
    void SetPriority(int priority);
    float Volume() const { return volume_; }
    void SetVolume(float volume);  // 0..1
    float Pitch() const { return pitch_; }
    void SetPitch(float pitch);  // -3..3; below 0 the clip does not advance
    float PanStereo() const { return panStereo_; }
    void SetPanStereo(float pan);  // -1..1
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);  // 0 (2D) .. 1 (3D)
    float DopplerLevel() const { return dopplerLevel_; }
    void SetDopplerLevel(float level);  // 0..5
    float Spread() const { return spread_; }
    void SetSpread(float degrees);  // 0..360
    AudioRolloffMode RolloffMode() const { return rolloffMode_; }
    void SetRolloffMode(AudioRolloffMode mode) { rolloffMode_ = mode; }
    // Gain over distance / max distance (Custom); without keys, Custom falls back to Logarithmic.
    const anim::AnimationCurve& CustomRolloffCurve() const { return customRolloff_; }
    void SetCustomRolloffCurve(anim::AnimationCurve curve) { customRolloff_ = std::move(curve); }
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    bool Mute() const { return mute_; }
    void SetMute(bool mute) { mute_ = mute; }

    // From the start. Nothing without a clip, with a clip whose load failed or whose samples were
    // unloaded, or on a source that is not active and enabled (a warning).
    void Play();
    // The clip once more over whatever plays, at volume x volumeScale; it is not the source's clip,
    // has no time of its own here and stops with Stop.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.f);
    // Keeps the position; UnPause goes on from it.
    void Pause();
    void UnPause();
    // Back to the start, one-shots too.
    void Stop();

    // Playing (or waiting for its clip to load), not paused; a one-shot counts.
    bool IsPlaying() const;
    bool IsPaused() const { return play_.state == State::Paused; }
    // Seconds into the clip; 0 before the start and again once a non-looping clip has ended.
    float Time() const { return static_cast<float>(play_.time); }
    // A non-looping clip played to its end since the last Play (also when shorter than a frame).
    bool IsFinished() const { return play_.finished; }

    // What the source sounds like now: mute, volume, its group, distance to the listener, pan.
    VoiceMix CurrentMix(float volumeScale = 1.f) const;

    void OnEnable() override;
    void OnDisable() override;

private:
    // After a template filled the fields: every setting back in its range.
    void SanitizeSettings();
    friend class AudioSystem;
    ENGINE_TYPE_FRIEND(AudioSource);

    enum class State { Stopped, Waiting, Playing, Paused };
    struct OneShot {
        VoiceId voice = 0;
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.f;
        double time = 0.0;
        VoiceMix mix;
    };
    // Playback is never copied: a copy starts stopped.
    struct Playback {
        Playback() = default;
        Playback(const Playback&) {}
        Playback& operator=(const Playback&) { return *this; }
        State state = State::Stopped;
        VoiceId voice = 0;
        double time = 0.0;
        bool finished = false;
        bool resumeWaiting = false;  // paused while waiting for the clip
        VoiceMix mix;
        std::vector<OneShot> oneShots;
        double lastDistance = -1.0;
        float doppler = 1.f;
    };

    // Called by the audio system.
    void Advance(double deltaSeconds);
    void OnVoiceDropped(VoiceId voice);
    double VoiceTime(VoiceId voice) const;
    void StartMain(AudioSystem& system);
    void StopVoices();
    float Attenuation(float distance) const;
    void UpdateDoppler(double deltaSeconds);

    std::shared_ptr<AudioClip> clip_;
    std::string outputGroup_;
    bool loop_ = false;
    int priority_ = 128;
    float volume_ = 1.f;
    float pitch_ = 1.f;
    float panStereo_ = 0.f;
    float spatialBlend_ = 0.f;
    float dopplerLevel_ = 1.f;
    float spread_ = 0.f;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    anim::AnimationCurve customRolloff_;
    float minDistance_ = 1.f;
    float maxDistance_ = 500.f;
    bool mute_ = false;
    Playback play_;
};

ENGINE_DECLARE_TYPE(AudioRolloffMode);
ENGINE_DECLARE_TYPE(AudioSource);

}  // namespace engine::audio
