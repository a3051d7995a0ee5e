#pragma once
// How one sound key plays (a data asset): its clip, direct or "addressable" (a clip by resource path,
// loaded on demand, blocking or as a task), its category and the settings copied onto an audio source.
#include <memory>
#include <string>

#include "audio/Sound/SoundType.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/base/Lifetime.h"
#include "engine/platform/tasks/Task.h"
#include "foundation/Abstraction/SoundContracts.h"

namespace Modules::Sound {

class SoundConfig : public General::Abstraction::ISoundConfig {
public:
    using ClipTask = engine::platform::Task<Clip>;

    // The direct clip when set, else the loaded addressable clip (possibly none).
    Clip GetClip() const override { return clip ? clip : audioClip; }
    void SetClip(Clip value) override { clip = std::move(value); }
    const std::string& OutputGroup() const override { return outputGroup; }
    void SetOutputGroup(std::string value) override { outputGroup = std::move(value); }
    bool Loop() const override { return loop; }
    void SetLoop(bool value) override { loop = value; }
    int Priority() const override { return priority; }
    void SetPriority(int value) override { priority = value; }
    float Volume() const override { return volume; }
    void SetVolume(float value) override { volume = value; }
    float Pitch() const override { return pitch; }
    void SetPitch(float value) override { pitch = value; }
    float StereoPan() const override { return stereoPan; }
    void SetStereoPan(float value) override { stereoPan = value; }
    float SpatialBlend() const override { return spatialBlend; }
    void SetSpatialBlend(float value) override { spatialBlend = value; }
    float DopplerLevel() const override { return dopplerLevel; }
    void SetDopplerLevel(float value) override { dopplerLevel = value; }
    int Spread() const override { return spread; }
    void SetSpread(int value) override { spread = value; }
    engine::audio::AudioRolloffMode RolloffMode() const override { return rolloffMode; }
    void SetRolloffMode(engine::audio::AudioRolloffMode value) override { rolloffMode = value; }
    float MinDistance() const override { return minDistance; }
    void SetMinDistance(float value) override { minDistance = value; }
    float MaxDistance() const override { return maxDistance; }
    void SetMaxDistance(float value) override { maxDistance = value; }
    void Initialize(Clip currentClip) override { clip = std::move(currentClip); }

    bool IsAddressableAsset() const { return isAddressableAsset; }
    bool IsAsyncVersion() const { return isAsyncVersion; }
    bool ShouldUsePreload() const { return shouldUsePreload; }
    SoundType TypeOfSound() const { return soundType; }
    void SetTypeOfSound(SoundType value) { soundType = value; }

    // The loaded addressable clip, else a blocking load of it (kept when it loads).
    Clip LoadAddressable();
    // Completes with the loaded clip; a failed load fails the task. Each call before the first load
    // has finished starts its own load, and the later result wins.
    ClipTask LoadAddressableAsync();

    // The addressable clip's resource path ("" for none).
    std::string addressableClip;
    Clip clip;
    SoundType soundType = SoundType::Common;
    std::string outputGroup;
    bool loop = false;
    int priority = 128;
    float volume = 1.f;
    float pitch = 1.f;
    float stereoPan = 0.f;
    float spatialBlend = 0.f;
    float dopplerLevel = 1.f;
    int spread = 0;
    engine::audio::AudioRolloffMode rolloffMode = engine::audio::AudioRolloffMode::Logarithmic;
    float minDistance = 1.f;
    float maxDistance = 500.f;
    bool isAddressableAsset = false;
    bool isAsyncVersion = true;
    bool shouldUsePreload = false;
    // Filled at run time by the first completed load.
    Clip audioClip;

private:
    // Load continuations end with the config; a copy gets an anchor of its own.
    struct LoadAnchor {
        LoadAnchor() = default;
        LoadAnchor(const LoadAnchor&) {}
        LoadAnchor& operator=(const LoadAnchor&) { return *this; }
        engine::LifetimeAnchor anchor;
    };
    LoadAnchor loads;
};

ENGINE_DECLARE_TYPE(SoundConfig);

}  // namespace Modules::Sound
