#pragma once
// Plays an item's sound (its own key, or a random one of a list) at its first frame and stops it
// when disabled.
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "foundation/Abstraction/SoundContracts.h"

class SpecialSoundPlayerForItem : public engine::content::SerializedComponent<SpecialSoundPlayerForItem> {
public:
    std::string soundKey;
    bool isRandomSounds = false;
    // Needs at least one key when isRandomSounds is set.
    std::vector<std::string> randomSounds;

    const Modules::General::Abstraction::AudioHandle& Sound() const { return sound; }

protected:
    void OnFirstFrame() override;
    void OnDisable() override;

private:
    Modules::General::Abstraction::AudioHandle sound;
};

ENGINE_DECLARE_TYPE(SpecialSoundPlayerForItem);
