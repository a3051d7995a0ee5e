#pragma once
// A developer scene component for the game's three-item shop and power meter: it stands up the UI root
// with the game's fade and templates and what the screens read (the shipped content database and
// rewards pool, a stand-in ad manager that pays every video), gives the player coins and a plumber
// skin, then shows the screen with the game's settings. Hides are logged for a scripted headless run.
#include <memory>
#include <string>

#include "engine/content/SerializedComponent.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "services/Skins/SkinTypes.h"

class MetaScreensShowcase : public engine::content::SerializedComponent<MetaScreensShowcase> {
public:
    std::shared_ptr<engine::scene::SceneObject> uiRootBlueprint;
    std::shared_ptr<engine::scene::SceneObject> soundManagerBlueprint;
    // "ThreeItemShop" or "PowerMeter".
    std::string item = "ThreeItemShop";
    int money = 500;
    Sprocklet::Upgrade::PlumberSkinType plumberSkin = Sprocklet::Upgrade::PlumberSkinType::Plumber;

    int hides = 0;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Modules::General::InitializationQueue::InitializationQueue> queue;
    Modules::Trellon::Ioc::SubscriptionToken hideToken;
};

ENGINE_DECLARE_TYPE(MetaScreensShowcase);
