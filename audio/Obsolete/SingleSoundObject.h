#pragma once
// A sound object that plays through one engine audio source on its own object.
#include "audio/Obsolete/SoundObject.h"
#include "engine/audio/AudioSource.h"

namespace Modules::Obsolete::Sound {

class SingleSoundObject : public engine::content::SerializedComponent<SingleSoundObject, SoundObject> {
public:
    // The object's audio source, added when missing.
    engine::Ref<engine::audio::AudioSource> source;

    engine::audio::AudioSource* Source() const { return source.Get(); }

    void ApplySubItem(std::shared_ptr<SoundSubItem> item) override;
    void ApplyPause() override;
    void ApplyMuteChange() override;
    void ApplyLoopChange() override;
    void ApplyPriorityChange() override;
    void ApplyVolumeChange() override;
    void ApplyPitchChange() override;
    void ApplyPanChange() override;
    void ApplySpatialBlendChange() override;
    void ApplySpreadChange() override;
    void ApplyMinDistanceChange() override;
    void ApplyMaxDistanceChange() override;
    void OnPlay() override;
    void StopSound() override;

protected:
    void OnWake() override;
    // Takes the playing state from the source while it plays on its own (not paused, started).
    void OnUpdate() override;
};

ENGINE_DECLARE_TYPE(SingleSoundObject);

}  // namespace Modules::Obsolete::Sound
