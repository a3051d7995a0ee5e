#pragma once
// Starts the game's screen flow at the end of start-up: the game's templates added to the running UI
// root, the game's flow parts, the graph, the listener and the run-counting state; `onStarted` sees
// the flow before "rc" is entered. The parts come from `makeParts`; a start without parts or without
// a UI root throws (the game root logs it).
#include <functional>
#include <memory>

#include "level/Startup/IGameFlowFactory.h"
#include "ui/FlowKit/FlowSequencer.h"
#include "ui/GameFlow/IFlowGraphParts.h"

namespace app {

class GameFlowFactory : public Sprocklet::Game::IGameFlowFactory {
public:
    using PartsMaker = std::function<std::shared_ptr<IFlowGraphParts>()>;
    using StartedCallback = std::function<void(Modules::UiKit::FlowKit::FlowSequencer&)>;

    explicit GameFlowFactory(PartsMaker makeParts, StartedCallback onStarted = {})
        : makeParts(std::move(makeParts)), onStarted(std::move(onStarted)) {}

    void StartFlow(Sprocklet::Game::GameManager& gameManager) override;

    // The flow started last (null before).
    const std::shared_ptr<Modules::UiKit::FlowKit::FlowSequencer>& Flow() const { return flow; }

private:
    // The game's screen, popup, fade and builder templates on the running UI root.
    static void AddGameTemplates();

    PartsMaker makeParts;
    StartedCallback onStarted;
    std::shared_ptr<Modules::UiKit::FlowKit::FlowSequencer> flow;
};

}  // namespace app
