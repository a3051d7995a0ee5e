#pragma once
// A developer scene piece for the roulette: it stands up the UI root, the sound manager, the content
// database and rewards pool assets, and a stand-in ad manager that pays every video, seeds the wheel's
// generator, and shows the screen "Roulette" with the game's settings. What the screen opens and how it
// hides is logged, so a scripted headless run can check it.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "meta/Content/CustomContentDatabase.h"
#include "meta/Rewards/CustomRewardsPool.h"
#include "meta/Roulette/RouletteData.h"

namespace Sprocklet::Meta::Dev {

class RouletteShowcase : public engine::content::SerializedComponent<RouletteShowcase> {
public:
    RouletteShowcase() = default;
    RouletteShowcase(const RouletteShowcase&) = delete;  // cloned from its registered fields

    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    std::shared_ptr<CustomContentDatabase> contentDatabase;
    std::shared_ptr<CustomRewardsPool> rewardsPool;
    // The wheel asset the template names: its generator is seeded for a reproducible run.
    std::shared_ptr<Modules::UiKit::RouletteData> wheel;
    int wheelSeed = 1;
    // The player's money when the run starts.
    int money = 0;

protected:
    void OnFirstFrame() override;

private:
    void StartServices();

    std::shared_ptr<Modules::General::InitializationQueue::InitializationQueue> queue;
};

ENGINE_DECLARE_TYPE(RouletteShowcase);

}  // namespace Sprocklet::Meta::Dev
