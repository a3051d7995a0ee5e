/*
 * Runs one play of a sound from its delayed start to its return to the pool. Play marks the object
 * as playing and starts a routine that waits, calls the kind's OnPlay and fades in; Pause and Stop
 * cancel the running routine and fade from there. The state flags link these steps to the frame
 * callbacks: OnUpdate advances the play times and the master volume, and OnLateUpdate chains the
 * next play and hands a finished object back. Fades reach the output through ApplyVolumeChange,
 * which each kind overrides.
 */
#include "audio/Obsolete/SoundObject.h"

#include <algorithm>

#include "audio/Obsolete/SoundItem.h"
#include "audio/Obsolete/SoundsCategory.h"
#include "audio/Obsolete/SoundsManager.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Scene.h"
#include "util/Obsolete/PoolManager.h"

namespace Modules::Obsolete::Sound {

using engine::scene::Routine;

namespace {
// The run's live sound objects, listed by type.
struct LiveRegistry {
    std::vector<engine::Ref<SoundObject>> live;
};
}  // namespace

std::vector<SoundObject*> SoundObject::LiveObjects() {
    auto& registry = engine::Systems::Get<LiveRegistry>().live;
    // References to objects that are gone are dropped first, so the pointers handed out are live
    // at the time of the call; they keep nothing alive afterwards.
    std::erase_if(registry, [](const auto& ref) { return !ref; });
    std::vector<SoundObject*> out;
    out.reserve(registry.size());
    for (const auto& ref : registry) out.push_back(ref.Get());
    return out;
}

std::string SoundObject::SoundID() const {
    const auto item = subItem ? subItem->OwningItem() : nullptr;
    return item ? item->Name : std::string();
}

template <class T>
void SoundObject::Change(T& field, T value, void (SoundObject::*apply)()) {
    // An unchanged value stops here, which lets OnUpdate set the master volume each frame without
    // pushing it to the output. The call through the member pointer is virtual, so the kind's
    // override runs.
    if (field == value) return;
    field = value;
    isDirty = true;
    (this->*apply)();
}

void SoundObject::SetMute(bool value) {
    Change(mute, value, &SoundObject::ApplyMuteChange);
}
void SoundObject::SetLoop(bool value) {
    Change(loop, value, &SoundObject::ApplyLoopChange);
}
void SoundObject::SetVolume(float value) {
    Change(volume, value, &SoundObject::ApplyVolumeChange);
}
void SoundObject::SetMasterVolume(float value) {
    Change(masterVolume, value, &SoundObject::ApplyVolumeChange);
}
void SoundObject::SetPitch(float value) {
    Change(pitch, value, &SoundObject::ApplyPitchChange);
}
void SoundObject::SetPan(float value) {
    Change(pan, value, &SoundObject::ApplyPanChange);
}
void SoundObject::SetSpatialBlend(float value) {
    Change(spatialBlend, value, &SoundObject::ApplySpatialBlendChange);
}
void SoundObject::SetSpread(float value) {
    Change(spread, value, &SoundObject::ApplySpreadChange);
}
void SoundObject::SetMinDistance(float value) {
    Change(minDistance, value, &SoundObject::ApplyMinDistanceChange);
}
void SoundObject::SetMaxDistance(float value) {
    Change(maxDistance, value, &SoundObject::ApplyMaxDistanceChange);
}
void SoundObject::SetOverrideZAxis(bool value) {
    Change(overrideZAxis, value, &SoundObject::ApplyOverrideZAxisChange);
}
void SoundObject::SetZAxisPosition(float value) {
    Change(zAxisPosition, value, &SoundObject::ApplyZAxisPositionChange);
}

void SoundObject::ApplySettings(const SoundObject& source) {
    SetMute(source.mute);
    SetPriority(source.priority);
    SetVolume(source.volume);
    SetMasterVolume(source.masterVolume);
    SetPitch(source.pitch);
    SetPan(source.pan);
    SetSpatialBlend(source.spatialBlend);
    SetSpread(source.spread);
    SetMinDistance(source.minDistance);
    SetMaxDistance(source.maxDistance);
    SetOverrideZAxis(source.overrideZAxis);
    SetZAxisPosition(source.zAxisPosition);
}

// --- Lifecycle ---

void SoundObject::OnWake() {
    cachedTransform = &GetTransform();
    engine::Systems::Get<LiveRegistry>().live.emplace_back(this);
}

void SoundObject::StopAtOnce() {
    // Does nothing when the object is already stopped, which is why the flags are checked next.
    Stop(0.f);
    // A stop that was still fading ends here too.
    if (isPlaying || isPaused) StopSound();
}

void SoundObject::OnDisable() {
    StopAtOnce();
    DestroyAudioObject();
}

void SoundObject::OnDestroy() {
    StopAtOnce();
    const engine::Ref<SoundObject> self(this);
    std::erase_if(engine::Systems::Get<LiveRegistry>().live, [&](const auto& ref) { return !ref || ref == self; });
}

void SoundObject::OnUpdate() {
    // Neither a pause nor the wait for a delayed start counts as playing time.
    if (!isPlaying || isPaused || isStarting) return;
    const auto item = subItem ? subItem->OwningItem() : nullptr;
    if (SoundsManager* manager = SoundsManager::InstanceIfExist()) {
        const auto category = item ? item->Category() : nullptr;
        // A manager volume of 0.8, an item at 0.5 and a category at 0.5 give 0.2; a missing item
        // or category counts as 1.
        SetMasterVolume(manager->Volume() * (item ? item->Volume : 1.f) * (category ? category->VolumeTotal() : 1.f));
    }
    // Unscaled time keeps the play clock running while the game's time scale is 0, unlike the
    // fades, which use scaled time.
    const float dt = engine::Time::UnscaledDeltaTime();
    playingTime += dt;
    totalPlayingTime += dt;
    if (playingDuration > 0.f && totalPlayingTime > playingDuration) DestroyAudioObject();
}

void SoundObject::OnLateUpdate() {
    const auto item = subItem ? subItem->OwningItem() : nullptr;
    // Overlap chaining: with OverlapTime 10 and FadeOut 2, the item is played again just after 10
    // seconds while this object fades out over the next 2. Stop sets isStopped, so the same play
    // cannot chain twice.
    if (item && item->OverlapTime > 0.f && !isStopped && !isStarting && playingTime > item->OverlapTime &&
        !scheduledNextItem) {
        scheduledNextItem = true;
        if (SoundsManager* manager = SoundsManager::InstanceIfExist()) {
            if (IsMusic)
                manager->PlayMusic(item->Name);
            else
                manager->Play(item->Name, GetTransform().Position(), GetTransform().Parent());
        }
        Stop(subItem->FadeOut);
    }
    // A fading stop still has isPlaying set, so the object goes back only after StopSound has
    // cleared it.
    if (IsFinish()) DestroyAudioObject();
    isDirty = false;
}

bool SoundObject::IsFinish() {
    return !isPlaying && !isPaused && !isStarting;
}

// --- Play, pause, stop ---

void SoundObject::BeginPlay() {
    // Routines of the previous play end before the flags are set, so none of them can change the
    // new play's state.
    StopRoutines();
    ++playToken;
    isStopped = false;
    scheduledNextItem = false;
    isPlaying = true;
    startPlayingTime = SoundsManager::SystemTime();
}

void SoundObject::StopRoutines() {
    StopAllRoutines();
    // The cancelled routine can no longer clear this flag itself, and a leftover true would keep
    // IsFinish false.
    isStarting = false;
}

void SoundObject::Play(float delay, float fadeIn) {
    BeginPlay();
    // The routine is started only on an active object; otherwise the play is marked but OnPlay is
    // not reached.
    if (!GetSceneObject().ActiveInHierarchy()) return;
    isStarting = true;
    StartRoutine(DelayedStart(delay, fadeIn));
}

Routine SoundObject::DelayedStart(float delay, float fadeIn) {
    if (delay > 0.f) co_await engine::scene::WaitSecondsRealtime(delay);
    StartPlaying(fadeIn);
    co_await ElapseFader(fadeIn, {});
}

void SoundObject::StartPlaying(float fadeIn) {
    isStarting = false;
    playingTime = 0.f;
    isPlaying = true;
    isPaused = false;
    pauseSources.clear();
    // Reset ends any running fade, so FadeIn starts from 0 and not from a leftover value. Both
    // come before OnPlay, so the kind starts at the faded volume.
    fader.Reset();
    fader.FadeIn(fadeIn);
    OnPlay();
}

Routine SoundObject::ElapseFader(float time, Callback action) {
    time = std::max(0.f, time);
    // With a time of 1 and frames of 0.4 the samples are 0, 0.4 and 0.8. A time of 0 still makes
    // one pass, so the action then runs a frame later.
    for (float t = 0.f; t <= time; t += engine::Time::DeltaTime()) {
        fader.Elapsed = t;
        ApplyVolumeChange();
        co_await engine::scene::NextFrame();
    }
    // The ramp ends on its target, not on the last frame's sample of it.
    fader.Elapsed = time;
    ApplyVolumeChange();
    if (action) action();
}

void SoundObject::RunFader(float time, Callback action) {
    if (GetSceneObject().ActiveInHierarchy() && !IsDestroying()) {
        StartRoutine(ElapseFader(time, std::move(action)));
        return;
    }
    // Without a routine the fade jumps to its end, so Fade returns the target before the action
    // runs.
    fader.Elapsed = fader.fadeDuration;
    ApplyVolumeChange();
    if (action) action();
}

void SoundObject::Pause(bool pause, const std::string& pauseSource, float fadeTime) {
    if (isStopped) return;
    if (pause) {
        // Cancels a running fade or a pending start, whose later steps would otherwise work
        // against the pause.
        StopRoutines();
        fader.FadeOut(fadeTime);
        pauseSources.insert(pauseSource);
        // isPaused is set only when the fade-out ends; until then the object still counts as
        // playing.
        RunFader(fadeTime, [this] {
            isPaused = true;
            ApplyPause();
        });
        return;
    }
    // Lifting a source that never paused the object changes nothing. With "a" and "b" held,
    // lifting "a" leaves it paused until "b" is lifted too.
    if (pauseSources.erase(pauseSource) == 0 || !pauseSources.empty()) return;
    StopRoutines();
    fader.FadeIn(fadeTime);
    RunFader(fadeTime, [this] {
        isPaused = false;
        ApplyPause();
    });
}

void SoundObject::Stop(float fadeOut) {
    if (isStopped) return;
    // Stays set until the next BeginPlay, so later Stop and Pause calls are ignored.
    isStopped = true;
    ++playToken;
    StopRoutines();
    // The ramp is set even for an immediate stop: with a duration of 0 Fade returns its target, 0.
    fader.FadeOut(fadeOut);
    if (fadeOut > 0.f && GetSceneObject().ActiveInHierarchy() && !IsDestroying() && !isPaused) {
        StartRoutine(ElapseFader(fadeOut, [this] { StopSound(); }));
        return;
    }
    StopSound();
}

void SoundObject::StopSound() {
    playingTime = 0.f;
    isPaused = false;
    // With isPaused also cleared and no start pending, IsFinish becomes true and the next
    // OnLateUpdate returns the object to the pool.
    isPlaying = false;
    pauseSources.clear();
    scheduledNextItem = false;
}

void SoundObject::DestroyAudioObject() {
    StopRoutines();
    ++playToken;
    // A destroyed object and one already on its way back stay where they are.
    if (returningToPool || IsDestroying()) return;
    // Set around the call so that a nested one, for instance from OnDisable during the return,
    // does not hand the object back twice.
    returningToPool = true;
    General::Obsolete::ObjectPoolHelper::ReturnToPool(GetSceneObject());
    returningToPool = false;
}

// Registers the parameter set and the duration limit; the master volume and the play state are set
// while running.
ENGINE_REGISTER_TYPE(SoundObject) {
    r.Name("Modules.Obsolete.Sound.SoundObject")
        .Base<engine::scene::Component>()
        .Field("mute", &SoundObject::mute)
        .Field("loop", &SoundObject::loop)
        .Field("priority", &SoundObject::priority)
        .Field("volume", &SoundObject::volume)
        .Field("pitch", &SoundObject::pitch)
        .Field("pan", &SoundObject::pan)
        .Field("spatialBlend", &SoundObject::spatialBlend)
        .Field("spread", &SoundObject::spread)
        .Field("minDistance", &SoundObject::minDistance)
        .Field("maxDistance", &SoundObject::maxDistance)
        .Field("overrideZAxis", &SoundObject::overrideZAxis)
        .Field("zAxisPosition", &SoundObject::zAxisPosition)
        .Field("playingDuration", &SoundObject::playingDuration);
}

}  // namespace Modules::Obsolete::Sound
