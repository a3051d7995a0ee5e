/*
 * Plays a sound through an AudioSource on its own scene object. OnWake makes sure of the source,
 * the Apply methods copy the object's settings to it, and OnUpdate reads the playing state back.
 * Without a source, these copies and OnPlay do nothing.
 */
#include "audio/Obsolete/SingleSoundObject.h"

#include "engine/scene/Scene.h"

namespace Modules::Obsolete::Sound {

using engine::audio::AudioSource;

void SingleSoundObject::OnWake() {
    SoundObject::OnWake();
    // source is a registered field, so it may already be set, even to a source on another scene
    // object. That one is replaced by this object's own, which is added if there is none.
    if (!source || &source->GetSceneObject() != &GetSceneObject()) {
        source = GetComponent<AudioSource>();
        if (!source) source = &GetSceneObject().AddComponent<AudioSource>();
    }
}

void SingleSoundObject::OnUpdate() {
    // While paused or starting, isPlaying keeps its value, so a silent source is not taken for a
    // finished one. The base update then sees the fresh state.
    if (source && !isPaused && !IsStarting()) isPlaying = source->IsPlaying();
    SoundObject::OnUpdate();
}

void SingleSoundObject::ApplySubItem(std::shared_ptr<SoundSubItem> item) {
    // item is moved away here, so the clip is read from subItem afterwards.
    SoundObject::ApplySubItem(std::move(item));
    if (source && subItem) source->SetClip(subItem->Clip());
}

void SingleSoundObject::ApplyPause() {
    if (!source) return;
    if (isPaused)
        source->Pause();
    else
        source->UnPause();
}

void SingleSoundObject::ApplyMuteChange() {
    if (source) source->SetMute(mute);
}
void SingleSoundObject::ApplyLoopChange() {
    if (source) source->SetLoop(loop);
}
void SingleSoundObject::ApplyPriorityChange() {
    if (source) source->SetPriority(priority);
}
void SingleSoundObject::ApplyVolumeChange() {
    if (source) source->SetVolume(TotalVolume());
}
void SingleSoundObject::ApplyPitchChange() {
    if (source) source->SetPitch(pitch);
}
void SingleSoundObject::ApplyPanChange() {
    if (source) source->SetPanStereo(pan);
}
void SingleSoundObject::ApplySpatialBlendChange() {
    if (source) source->SetSpatialBlend(spatialBlend);
}
void SingleSoundObject::ApplySpreadChange() {
    if (source) source->SetSpread(spread);
}
void SingleSoundObject::ApplyMinDistanceChange() {
    if (source) source->SetMinDistance(minDistance);
}
void SingleSoundObject::ApplyMaxDistanceChange() {
    if (source) source->SetMaxDistance(maxDistance);
}

void SingleSoundObject::OnPlay() {
    if (source) source->Play();
}

// Also drops the clip, which OnPlay does not put back; ApplySubItem sets it.
void SingleSoundObject::StopSound() {
    if (source) {
        source->SetClip(nullptr);
        source->Stop();
    }
    SoundObject::StopSound();
}

ENGINE_REGISTER_TYPE(SingleSoundObject) {
    r.Name("Modules.Obsolete.Sound.SingleSoundObject").Base<SoundObject>().Field("source", &SingleSoundObject::source);
}

}  // namespace Modules::Obsolete::Sound
