#pragma once
// A developer scene piece that runs the game's screen flow over the game's reward screens: the UI
// root, sound and ad stand-ins through the start-up queue, the game's reward templates and fade, a
// level stand-in that wins with `stars` as soon as a level starts and hands the result to the flow as
// the level service does, a builder stand-in whose next unlock costs `builderPrice`, and the game's settings for the
// result, chest and roulette states (the other screens stay placeholders). `keys` chooses the chest after the result;
// with `rouletteAvailable` the run opens on the roulette.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "ui/FlowKit/FlowSequencer.h"

namespace Vexo::Gui::Dev {

class RewardFlowShowcase : public engine::content::SerializedComponent<RewardFlowShowcase> {
public:
    RewardFlowShowcase() = default;
    RewardFlowShowcase(const RewardFlowShowcase&) = delete;  // cloned from its registered fields

    Modules::UiKit::FlowKit::FlowSequencer* Flow() const { return sequencer.get(); }

    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    std::shared_ptr<Sprocklet::Meta::CustomContentDatabase> contentDatabase;
    std::shared_ptr<Sprocklet::Meta::CustomRewardsPool> rewardsPool;
    int stars = 3;
    // The next builder unlock the result's stars lead to.
    int builderPrice = 5;
    int keys = 3;
    int money = 250;
    bool rouletteAvailable = false;

protected:
    void OnFirstFrame() override;

private:
    void StartServices();
    // The level's end as the level service reports it: the result settings, then "to_result".
    void WinLevel();

    std::shared_ptr<Modules::General::InitializationQueue::InitializationQueue> queue;
    std::shared_ptr<Modules::UiKit::FlowKit::FlowSequencer> sequencer;
};

ENGINE_DECLARE_TYPE(RewardFlowShowcase);

}  // namespace Vexo::Gui::Dev
