#pragma once
// One variant of a sound item: its clip (held, or linked by project path for a streaming clip) and
// its own probability, volume, pitch, pan, delay and fades.
#include <memory>
#include <string>

#include "audio/Obsolete/SoundEnums.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/meta/TypeRegistry.h"
#include "util/Assets/AssetLink.h"

namespace Modules::Obsolete::Sound {

class SoundItem;

class SoundSubItem {
public:
    std::shared_ptr<engine::audio::AudioClip> clip;
    General::HelperClasses::AssetLink clipref;
    float Probability = 1.f;
    float Volume = 1.f;
    float PitchShift = 0.f;  // semitones
    float Pan2D = 0.f;
    float Delay = 0.f;
    float RandomPitch = 0.f;  // semitones
    float RandomVolume = 0.f;
    float RandomDelay = 0.f;
    float FadeIn = 0.f;
    float FadeOut = 0.f;
    bool RandomStartPosition = false;  // no effect
    bool AndroidIsStreaming = false;   // passed to streaming loads
    // The owning item, set whenever the manager rebuilds its index.
    std::weak_ptr<SoundItem> Item;
    float _summedProbability = -1.f;

    // The clip reference's name; for a link bound to a clip object (no project path), the clip's name.
    std::string Name();
    // Clip when a clip is held, StreamingClip when the link names a streaming asset, else Unknown.
    SoundClipType SubItemType();
    // The held clip for type Clip, else the one the link loads from the resources (null when it cannot).
    std::shared_ptr<engine::audio::AudioClip> Clip();
    // Holds the clip and links to it.
    void SetClip(std::shared_ptr<engine::audio::AudioClip> value);
    // The link's project path, "" when it has none.
    std::string FullPath();
    // The link's path under the streaming assets, "" when it names none.
    std::string StreamingAssetPath();

    std::shared_ptr<SoundItem> OwningItem() const { return Item.lock(); }
};

ENGINE_DECLARE_TYPE(SoundSubItem);

}  // namespace Modules::Obsolete::Sound
