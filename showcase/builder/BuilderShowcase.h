#pragma once
// A developer scene piece for the room builder: it stands up the UI root with the builder screen, the
// game's fade, a stand-in ad manager that pays every video, the statistics and the builder service from
// its template, binds the builder's UI, and enters one builder flow state ("builder_unlock" after a
// level, or "builder_free_look" from the menu) with the game's settings; leaving goes to a plain menu
// state. Authored progress and an optional touch script make a headless run go through a whole visit.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "ui/FlowKit/FlowSequencer.h"

namespace Modules::UiKit::Builder {

class BuilderShowcase : public engine::content::SerializedComponent<BuilderShowcase> {
public:
    BuilderShowcase() = default;
    BuilderShowcase(const BuilderShowcase& other)
        : SerializedComponent(other),
          uiRootBlueprint(other.uiRootBlueprint),
          soundManagerBlueprint(other.soundManagerBlueprint),
          fadeBlueprint(other.fadeBlueprint),
          builderServiceBlueprint(other.builderServiceBlueprint),
          entryState(other.entryState),
          storedFlags(other.storedFlags),
          wasBuilderShown(other.wasBuilderShown),
          money(other.money),
          touchScript(other.touchScript) {}

    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    std::shared_ptr<engine::scene::SceneObject> fadeBlueprint;
    std::shared_ptr<engine::scene::SceneObject> builderServiceBlueprint;
    // "builder_unlock" or "builder_free_look".
    std::string entryState = "builder_unlock";
    // Preference keys set to 1 before the visit ("builder_item_unlocked_house_red", a location's key).
    std::vector<std::string> storedFlags;
    bool wasBuilderShown = false;
    int money = 0;
    // Pointer events played from the first frame (engine/input's script format); none when empty.
    std::string touchScript;

    // The flow's current state alias ("" before the start).
    std::string CurrentState() const;

protected:
    void OnFirstFrame() override;

private:
    void StartServices();
    void EnterBuilder();

    std::shared_ptr<General::InitializationQueue::InitializationQueue> queue;
    std::unique_ptr<FlowKit::FlowSequencer> sequencer;
};

ENGINE_DECLARE_TYPE(BuilderShowcase);

}  // namespace Modules::UiKit::Builder
