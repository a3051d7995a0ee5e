/*
 * Links a category to its parent by name and combines volumes along that chain. Both upward walks
 * go through ParentCategory, which asks the manager anew at each step, so Initialize has to store
 * the manager before a parent can be found. Both also remember what they visited, because the
 * names may form a loop.
 */
#include "audio/Obsolete/SoundsCategory.h"

#include <set>

#include "audio/Obsolete/SoundSettings.h"
#include "audio/Obsolete/SoundsManager.h"
#include "engine/core/base/Log.h"

namespace Modules::Obsolete::Sound {

std::shared_ptr<SoundsCategory> SoundsCategory::ParentCategory() {
    if (parentCategoryName.empty()) return nullptr;
    if (SoundsManager* manager = soundsManager.Get())
        parentCategory = manager->GetCategory(parentCategoryName);
    else
        engine::Log::Warning("_audioController == null");
    // An unknown name gives null and ends the chain there; the weak pointer keeps categories that
    // name each other from owning each other.
    return parentCategory.lock();
}

float SoundsCategory::VolumeTotal() {
    float total = 1.f;
    std::set<const SoundsCategory*> seen;
    std::shared_ptr<SoundsCategory> hold;  // keeps the parent being read alive
    for (SoundsCategory* category = this; category;) {
        if (!seen.insert(category).second) {
            engine::Log::Error("Audio category '" + Name + "' has a parent chain that loops at '" + category->Name +
                               "'");
            break;
        }
        // Volumes of 0.5 here and 0.8 in the parent give 0.4; if that parent names this category
        // again, 0.4 is still the result.
        total *= category->volume;
        hold = category->ParentCategory();
        category = hold.get();
    }
    return total;
}

bool SoundsCategory::IsInside(const SoundsCategory& other) {
    std::set<const SoundsCategory*> seen;
    std::shared_ptr<SoundsCategory> hold;
    for (SoundsCategory* category = this; category && seen.insert(category).second;) {
        if (category == &other) return true;
        hold = category->ParentCategory();
        category = hold.get();
    }
    return false;
}

void SoundsCategory::Initialize(SoundsManager& manager, const std::shared_ptr<SoundsCategory>& self) {
    soundsManager = &manager;
    for (const auto& item : AudioItems) {
        if (!item) continue;
        // Set before the item's own Initialize, so that the item can reach its category there.
        item->category = self;
        item->Initialize(item);
    }
}

ENGINE_REGISTER_TYPE(SoundsCategory) {
    r.Name("Modules.Obsolete.Sound.SoundsCategory")
        .Field("Name", &SoundsCategory::Name)
        .Field("volume", &SoundsCategory::volume)
        .Field("parentCategoryName", &SoundsCategory::parentCategoryName)
        .Field("SoundSettingsOverride", &SoundsCategory::SoundSettingsOverride)
        .Field("AudioItems", &SoundsCategory::AudioItems);
}

}  // namespace Modules::Obsolete::Sound
