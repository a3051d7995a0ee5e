#pragma once
// One playing variant of the older sound library: a pooled scene component with a parameter set
// that is pushed to its output only when a value changes, a fader for fade-in, fade-out and pauses,
// a delayed start, pause by named sources, overlap chaining and self-destruction when finished.
// The kinds (one engine audio source, a streamed clip, a native sound) override the apply
// operations and the start. Every routine and pending callback of a play belongs to the object and
// ends with that play, so an object handed out again by the pool never gets a late step of its
// previous play.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "audio/Obsolete/SoundFader.h"
#include "audio/Obsolete/SoundSubItem.h"
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Routine.h"

namespace Modules::Obsolete::Sound {

class SoundObject : public engine::content::SerializedComponent<SoundObject> {
public:
    using Callback = std::function<void()>;

    bool mute = false;
    bool loop = false;
    int priority = 128;
    float volume = 1.f;
    float pitch = 1.f;
    float pan = 0.f;
    float spatialBlend = 0.f;
    float spread = 0.f;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    bool overrideZAxis = false;
    float zAxisPosition = 0.f;
    std::shared_ptr<SoundSubItem> subItem;
    bool isDirty = false;
    float masterVolume = 1.f;
    double startPlayingTime = 0.0;
    bool isPaused = false;
    bool isPlaying = true;
    bool isStopped = false;
    float playingTime = 0.f;
    bool scheduledNextItem = false;
    float totalPlayingTime = 0.f;
    float playingDuration = 0.f;  // 0: unlimited
    std::set<std::string> pauseSources;
    SoundFader fader;
    Callback onStopCallback;
    engine::Ref<engine::scene::Transform> cachedTransform;
    bool IsMusic = false;

    // volume x master volume x fade.
    float TotalVolume() const { return volume * masterVolume * fader.Fade(); }
    // The name of the variant's item ("" without one).
    std::string SoundID() const;
    // Playing and not paused (a fading stop still plays).
    bool IsPlaying() const { return isPlaying && !isPaused; }
    bool IsPaused() const { return isPaused; }
    bool IsStopped() const { return isStopped; }
    // Waiting for its delayed start.
    bool IsStarting() const { return isStarting; }

    // Each setter stores the value, marks the object dirty and applies it only when it changed.
    void SetMute(bool value);
    void SetLoop(bool value);
    void SetPriority(int value) { priority = value; }
    void SetVolume(float value);
    void SetMasterVolume(float value);
    void SetPitch(float value);
    void SetPan(float value);
    void SetSpatialBlend(float value);
    void SetSpread(float value);
    void SetMinDistance(float value);
    void SetMaxDistance(float value);
    void SetOverrideZAxis(bool value);
    void SetZAxisPosition(float value);

    // Holds the variant it plays.
    virtual void ApplySubItem(std::shared_ptr<SoundSubItem> item) { subItem = std::move(item); }
    virtual void ApplyPause() {}
    virtual void ApplyMuteChange() {}
    virtual void ApplyLoopChange() {}
    virtual void ApplyPriorityChange() {}
    virtual void ApplyVolumeChange() {}
    virtual void ApplyPitchChange() {}
    virtual void ApplyPanChange() {}
    virtual void ApplySpatialBlendChange() {}
    virtual void ApplySpreadChange() {}
    virtual void ApplyMinDistanceChange() {}
    virtual void ApplyMaxDistanceChange() {}
    virtual void ApplyOverrideZAxisChange() {}
    virtual void ApplyZAxisPositionChange() {}

    // Starts after `delay` seconds of real time, fading in over `fadeIn` (scaled) seconds.
    virtual void Play(float delay, float fadeIn);
    // The kind's own start.
    virtual void OnPlay() {}
    // Once: fades out over `fadeOut` seconds and then stops; at once when paused, inactive or 0.
    virtual void Stop(float fadeOut);
    virtual void StopSound();
    // Pauses under a named source, or lifts it; resumes only once no source is left. Ignored once stopped.
    void Pause(bool pause, const std::string& pauseSource, float fadeTime);
    // Copies the parameters of a parameter set through the setters (loop excepted).
    virtual void ApplySettings(const SoundObject& source);
    // Back to the object pool, with every routine of the play stopped.
    virtual void DestroyAudioObject();
    // Neither playing nor paused (nor waiting to start).
    virtual bool IsFinish();

    // Every live sound object of the run (woken and not destroyed), in waking order.
    static std::vector<SoundObject*> LiveObjects();

protected:
    void OnWake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;
    void OnLateUpdate() override;

    // The play bookkeeping shared by every kind's start: a new play token, not stopped.
    void BeginPlay();
    // Stops the routines of the play (a pending delayed start too).
    void StopRoutines();
    // Increases with every play, stop and return to the pool; callbacks of a play check it.
    uint64_t PlayToken() const { return playToken; }
    engine::Ref<SoundObject> Self() { return engine::Ref<SoundObject>(this); }

private:
    void StopAtOnce();
    engine::scene::Routine DelayedStart(float delay, float fadeIn);
    engine::scene::Routine ElapseFader(float time, Callback action);
    // The fader as a routine while active; at once (action included) otherwise.
    void RunFader(float time, Callback action);
    void StartPlaying(float fadeIn);
    // A parameter changed: store, mark, apply.
    template <class T>
    void Change(T& field, T value, void (SoundObject::*apply)());

    uint64_t playToken = 0;
    bool isStarting = false;
    bool returningToPool = false;
};

ENGINE_DECLARE_TYPE(SoundObject);

}  // namespace Modules::Obsolete::Sound
