#pragma once
// The game's builder service: its world carries its own cameras (the kit's are dropped as the world is
// made); the first visit ever shows the announcer and starts the item show 2.7 s later with the wind
// sound, later visits play the wind when the builder opens and start at once; the item show has no
// wait before free look; leaving goes through the wave fade and stores whether decor is left to open.
// The fade and announcer are reached through IBuilderPresentation.
#include <string>

#include "builder/Session/BuilderService.h"

namespace Modules::UiKit::Builder {

class CustomBuilderService : public engine::content::SerializedComponent<CustomBuilderService, BuilderService> {
public:
    static constexpr std::string_view BuilderShowedPrefsKey = "was_builder_shown";
    static constexpr std::string_view WindSoundKey = "builder_clouds_wind";
    static constexpr float FirstShowDelay = 2.7f;
    static constexpr float AnnouncerDelay = 0.6f;
    static constexpr float AnnouncerHideTime = 2.f;

protected:
    BuilderController* CreateBuilder() override;
    bool TryShowNewItemUnlock() override;
    std::shared_ptr<BuilderSequence> CreateShowNewItemSequence(const std::string& itemId) override;
    void Exit() override;
    void BuilderEvents_OnBuilderShowed() override;

private:
    void StartFirstItemShow();
    static void PlayWind();

    std::string firstShowItemId;
};
ENGINE_DECLARE_TYPE(CustomBuilderService);

}  // namespace Modules::UiKit::Builder
