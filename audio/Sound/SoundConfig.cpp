/*
 * Loads a config's addressable clip, blocking or as a task, and registers the fields that are read
 * from the asset. Both loads share audioClip as their store: a clip already loaded there is handed
 * back without a new load, and GetClip falls back to it when no direct clip is set.
 */
#include "audio/Sound/SoundConfig.h"

#include "engine/core/base/Log.h"

namespace Modules::Sound {

using engine::audio::AudioClip;

SoundConfig::Clip SoundConfig::LoadAddressable() {
    // A clip that is held but does not report itself loaded falls through and is loaded again.
    if (audioClip && audioClip->IsLoaded()) return audioClip;
    if (addressableClip.empty()) {
        engine::Log::Error("SoundConfig: no addressable clip to load");
        return nullptr;
    }
    audioClip = AudioClip::Load(addressableClip);
    return audioClip;
}

SoundConfig::ClipTask SoundConfig::LoadAddressableAsync() {
    if (audioClip && audioClip->IsLoaded()) return ClipTask::FromResult(audioClip);
    // A missing path fails the returned task here, while the blocking load logs it and returns
    // null.
    if (addressableClip.empty())
        return ClipTask::FromException<Clip>(std::make_exception_ptr(
            engine::audio::AudioClipLoadException("The sound config has no addressable clip.")));
    auto load = AudioClip::LoadAsync(addressableClip);
    // The continuation writes through a raw this, so it is tied to the config's own anchor and
    // cannot run on a destroyed config.
    return load.task.ContinueWith(
        [this](const engine::platform::Task<Clip>& task) -> Clip {
            audioClip = task.Result();  // a failed load rethrows into the returned task
            return audioClip;
        },
        loads.anchor.GetOwner());
}

// audioClip stays out because it is run-time state.
ENGINE_REGISTER_TYPE(SoundConfig) {
    r.Name("Modules.Sound.SoundConfig")
        .Interface<General::Abstraction::ISoundConfig>()
        .Field("addressableClip", &SoundConfig::addressableClip)
        .Field("clip", &SoundConfig::clip)
        .Field("soundType", &SoundConfig::soundType)
        .Field("outputGroup", &SoundConfig::outputGroup)
        .Field("loop", &SoundConfig::loop)
        .Field("priority", &SoundConfig::priority)
        .Field("volume", &SoundConfig::volume)
        .Field("pitch", &SoundConfig::pitch)
        .Field("stereoPan", &SoundConfig::stereoPan)
        .Field("spatialBlend", &SoundConfig::spatialBlend)
        .Field("dopplerLevel", &SoundConfig::dopplerLevel)
        .Field("spread", &SoundConfig::spread)
        .Field("rolloffMode", &SoundConfig::rolloffMode)
        .Field("minDistance", &SoundConfig::minDistance)
        .Field("maxDistance", &SoundConfig::maxDistance)
        .Field("isAddressableAsset", &SoundConfig::isAddressableAsset)
        .Field("isAsyncVersion", &SoundConfig::isAsyncVersion)
        .Field("shouldUsePreload", &SoundConfig::shouldUsePreload);
}

}  // namespace Modules::Sound
