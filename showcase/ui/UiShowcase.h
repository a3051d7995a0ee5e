#pragma once
// A developer scene piece that stands up the UI root (and the sound manager when none is running)
// through the start-up queue and shows one item with a fixture: "Loader" for the loader screen, else
// the screen or popup id. Services the UI kit sits below (the ad manager) get a showcase stand-in.
// The runner opens it headless with --scene to photograph a screen.
#include <memory>
#include <string>

#include "engine/content/SerializedComponent.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "ui/UiKit/Progress/ProgressMapDataDelegate.h"
#include "ui/UiKit/Rewarded/RewardedVideoButtons.h"

namespace Modules::UiKit::Dev {

class UiShowcase : public engine::content::SerializedComponent<UiShowcase> {
public:
    static constexpr const char* LoaderItem = "Loader";

    // What the popups' own buttons report, for scripted runs to check.
    int retries = 0;
    int continues = 0;

    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    std::shared_ptr<engine::scene::SceneObject> loaderBlueprint;
    std::string item;
    std::string showReason = "showcase";
    // The Message popup's text key; empty shows the default message.
    std::string message;
    int money = 0;
    // A rewarded button of the scene set up for this placement (none: left alone).
    engine::Ref<RewardedVideoButton> rewardedButton;
    std::string rewardedPlacement = "ResultCoinsReward";
    // What the rewarded button reported.
    int rewards = 0;
    // The kit main menu ("Main"): its map's data, key count, the pages of a horizontal scroll in it,
    // and the play clicks its settings reported.
    std::shared_ptr<ProgressMap::ProgressMapDataDelegate> progressMapData;
    int keys = 0;
    int scrollPages = 0;
    int plays = 0;

    UiShowcase() = default;
    UiShowcase(const UiShowcase&) = delete;  // cloned from its registered fields

protected:
    void OnFirstFrame() override;

private:
    void StartServices();
    void ShowItem();
    void ShowMainMenu();

    // Kept: a service may report its start after Apply returns.
    std::shared_ptr<General::InitializationQueue::InitializationQueue> queue;
};

ENGINE_DECLARE_TYPE(UiShowcase);

}  // namespace Modules::UiKit::Dev
