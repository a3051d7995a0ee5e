#pragma once
// A named group of sound items with its own volume, nested under a parent category by name; the
// total volume multiplies up the chain.
#include <memory>
#include <string>
#include <vector>

#include "audio/Obsolete/SoundItem.h"
#include "engine/scene/Ref.h"

namespace Modules::Obsolete::Sound {

class SoundsManager;
class SoundSettings;

class SoundsCategory {
public:
    std::string Name;
    float volume = 1.f;
    std::string parentCategoryName;
    engine::Ref<SoundSettings> SoundSettingsOverride;
    std::vector<std::shared_ptr<SoundItem>> AudioItems;
    engine::Ref<SoundsManager> soundsManager;

    // Resolved by name through the manager on each call; without a manager, the value found last.
    std::shared_ptr<SoundsCategory> ParentCategory();
    // volume x the parent's total; a parent chain that loops is cut where it repeats (logged).
    float VolumeTotal();
    void ApplyVolumeChange() {}
    // Its items point back at it and work out their variants again.
    void Initialize(SoundsManager& manager, const std::shared_ptr<SoundsCategory>& self);
    // Whether this category is `other` or one of its sub-categories.
    bool IsInside(const SoundsCategory& other);

private:
    std::weak_ptr<SoundsCategory> parentCategory;
};

ENGINE_DECLARE_TYPE(SoundsCategory);

}  // namespace Modules::Obsolete::Sound
