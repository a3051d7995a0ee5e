#pragma once
// A developer scene piece that runs the game's flow headless with the game's menu as "Main" (and the
// game's "Ingame"): it starts the flow showcase's UI root with those templates, the game's popups and
// the wave fade, puts stand-ins where the level runtime would be (one day of levels), counts the run as
// a later one so "rc" goes to the menu, and wave-fades the menu's buttons into their states.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "ui/FlowKit/FlowSequencer.h"

namespace Sprocklet::Gui::Dev {

class MenuShowcase : public engine::content::SerializedComponent<MenuShowcase> {
public:
    MenuShowcase() = default;
    MenuShowcase(const MenuShowcase&) = delete;  // cloned from its registered fields

    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    int levelsInGroup = 5;
    int currentLevelInGroup = 2;
    int money = 480;
    int keys = 2;
    bool cheats = false;

protected:
    void OnFirstFrame() override;

private:
    void StartServices();
    void RegisterStandIns();

    std::shared_ptr<Modules::General::InitializationQueue::InitializationQueue> queue;
    std::shared_ptr<Modules::UiKit::FlowKit::FlowSequencer> sequencer;
};

ENGINE_DECLARE_TYPE(MenuShowcase);

}  // namespace Sprocklet::Gui::Dev
