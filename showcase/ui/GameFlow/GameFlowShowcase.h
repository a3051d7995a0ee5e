#pragma once
// A developer scene piece that runs the game's screen flow over placeholder screens: it starts the UI
// root (and the sound manager) through the start-up queue, puts stand-ins where the level runtime and
// the upper folders would be, builds the game's graph and enters "rc". Over one data folder the first
// run goes into the level and later runs to the menu, whose play button enters the level.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "ui/FlowKit/FlowSequencer.h"
#include "ui/UiKit/Progress/ProgressMapDataDelegate.h"

namespace Modules::UiKit::Dev {

class GameFlowShowcase : public engine::content::SerializedComponent<GameFlowShowcase> {
public:
    GameFlowShowcase() = default;
    GameFlowShowcase(const GameFlowShowcase&) = delete;  // cloned from its registered fields

    // The running flow; null before the first frame.
    FlowKit::FlowSequencer* Flow() const { return sequencer.get(); }

    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    std::shared_ptr<ProgressMap::ProgressMapDataDelegate> progressMapData;

protected:
    void OnFirstFrame() override;

private:
    void StartServices();
    static void RegisterLevelStandIns();

    // Kept: a service may report its start after Apply returns.
    std::shared_ptr<General::InitializationQueue::InitializationQueue> queue;
    std::shared_ptr<FlowKit::FlowSequencer> sequencer;
};

ENGINE_DECLARE_TYPE(GameFlowShowcase);

}  // namespace Modules::UiKit::Dev
