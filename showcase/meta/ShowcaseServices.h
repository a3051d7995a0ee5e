#pragma once
// The services every reward-screen showcase stands up before it shows a screen: a stand-in ad manager
// that pays every video, then statistics, the UI ad controller, the sound manager and the UI root, each
// only when missing, started by one queue (with `more` adding the showcase's own services to it).
#include <functional>
#include <memory>
#include <string>

#include "foundation/Initialization/InitializationQueue.h"

namespace Modules::UiKit {
class UiManager;
}

namespace Sprocklet::Meta::Dev {

using ShowcaseQueue = Modules::General::InitializationQueue::InitializationQueue;

std::shared_ptr<ShowcaseQueue> StartShowcaseServices(std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint,
                                                     std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint,
                                                     const std::function<void(ShowcaseQueue&)>& more = nullptr);

// The running UI root with the reward templates added and its money counter at `money`; null, with an
// error naming `item`, when no root runs.
Modules::UiKit::UiManager* ShowcaseRoot(const std::string& item, int money);

}  // namespace Sprocklet::Meta::Dev
