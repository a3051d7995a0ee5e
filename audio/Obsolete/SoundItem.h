#pragma once
// A named sound of the older library: its variants, how it picks them, its loop, volume, delay,
// overlap and throttles (minimum interval between plays, instance cap).
#include <memory>
#include <string>
#include <vector>

#include "audio/Obsolete/SoundEnums.h"
#include "audio/Obsolete/SoundSubItem.h"
#include "engine/scene/Ref.h"

namespace Modules::Obsolete::Sound {

class SoundsCategory;
class SoundSettings;

class SoundItem {
public:
    static constexpr float MIN_TIME_BETWEEN_PLAY_CALLS = 0.05f;

    std::string Name;
    SoundLoopMode Loop = SoundLoopMode::DoNotLoop;
    int loopSequenceCount = 0;  // no effect
    bool DestroyOnLoad = true;
    float Volume = 1.f;
    SoundPickSubItemMode SubItemPickMode = SoundPickSubItemMode::RandomNotSameTwice;
    int MaxInstanceCount = 0;  // 0: unlimited
    bool SkipWhenExeeded = false;
    float Delay = 0.f;
    float OverlapTime = 0.f;
    float MinTimeBetweenPlays = MIN_TIME_BETWEEN_PLAY_CALLS;
    bool overrideAudioSourceSettings = false;
    float audioSource_MinDistance = 1.f;
    float audioSource_MaxDistance = 500.f;
    float delayBetweenSubItemsInSequence = -1.f;
    engine::Ref<SoundSettings> SoundSettingsOverride;
    std::vector<std::shared_ptr<SoundSubItem>> subItems;
    int lastChosen = -1;
    double lastPlayedTime = -1.0;
    // The owning category, set whenever the manager rebuilds its index.
    std::weak_ptr<SoundsCategory> category;

    std::shared_ptr<SoundsCategory> Category() const { return category.lock(); }
    // Its variants point back at it and their cumulative probabilities are worked out again.
    void Initialize(const std::shared_ptr<SoundItem>& self);

    // The variants to play for one play by the pick mode (at most one); lastChosen follows.
    std::vector<std::shared_ptr<SoundSubItem>> ChooseSubItems();
    // An index over the cumulative probabilities; without repetition the previous choice is left out.
    int ChooseRandomSubitem(bool allowSameElementTwiceInRow);
};

ENGINE_DECLARE_TYPE(SoundItem);

}  // namespace Modules::Obsolete::Sound
