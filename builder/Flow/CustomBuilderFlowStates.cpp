/*
 * Wraps the kit's builder states with the game's own conditions and view changes. The unlock state
 * checks the ad placement, pays out the next price, hides the game view and then runs the base
 * entry, in that order. The free-look state needs neither offer nor payment and goes straight to
 * hiding the view. On leaving, both turn the light on before the base exit drops the service
 * subscription.
 */
#include "builder/Flow/CustomBuilderFlowStates.h"

#include "builder/Service/BuilderServiceAccess.h"
#include "builder/Service/BuilderUnlockService.h"
#include "builder/Session/BuilderService.h"
#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "level/Game/GameManager.h"
#include "services/Hub/ServicesHub.h"

namespace Modules::UiKit::FlowKit {

namespace {

using General::Abstraction::RewardedVideoShowingAdsState;
using Sprocklet::Game::GameManager;

// The game camera's object and the game light go while the builder runs; the root may not be there
// (tests, tools).
void HideGameView() {
    // InstanceIfExist is used so that entering a state does not depend on a game manager; without
    // one nothing is hidden.
    GameManager* game = GameManager::InstanceIfExist();
    if (!game) return;
    if (engine::render::Camera* camera = game->GameCamera()) camera->GetSceneObject().SetActive(false);
    if (engine::scene::SceneObject* light = game->GameLight()) light->SetActive(false);
}

void ShowGameLight() {
    GameManager* game = GameManager::InstanceIfExist();
    if (engine::scene::SceneObject* light = game ? game->GameLight() : nullptr) light->SetActive(true);
}

bool IsBuilderUnlockOffered() {
    const auto ads = General::Services::GetService<General::Abstraction::IAdvertisingManager>();
    if (!ads) {
        engine::Log::Error("CustomBuilderUnlockState: no advertising manager; the placement's default applies");
        // A default-constructed settings object supplies the answer, so the fallback follows the
        // default of showAdsState and is not fixed here.
        return General::Abstraction::RewardedVideoPlacementSettings{}.showAdsState !=
               RewardedVideoShowingAdsState::None;
    }
    return ads->GetPlacementSettings(std::string(CustomBuilderUnlockState::RewardedVideoPlacement)).showAdsState !=
           RewardedVideoShowingAdsState::None;
}

void GrantNextPrice() {
    const auto builder = Builder::BuilderService::Service();
    const auto unlock = builder ? builder->UnlockService() : nullptr;
    // A missing builder or unlock service also becomes -1, so it takes the same quiet return as a
    // finished builder. A price of 0 passes the test.
    const int price = unlock ? unlock->GetNextUnlockPrice() : -1;
    if (price < 0) return;  // every item is built
    // The whole price is earned whatever the player already holds: at a price of 3, a player with
    // 2 stars is granted 3 and not the missing 1.
    if (const auto currency =
            Builder::BuilderServiceAccess::Hub<Vexo::Services::ICurrencyService>("CustomBuilderUnlockState"))
        currency->EarnStars(price);
}

}  // namespace

void CustomBuilderUnlockState::OnEnter() {
    // A refused offer ends here, before any stars are granted, the view is hidden or the builder
    // service is entered.
    if (!IsBuilderUnlockOffered()) {
        CloseState();
        return;
    }
    // Must come before the base entry, which asks the service for the next show straight away; the
    // stars have to be there by then.
    GrantNextPrice();
    HideGameView();
    BuilderUnlockState::OnEnter();
}

void CustomBuilderUnlockState::OnExit() {
    ShowGameLight();
    BuilderUnlockState::OnExit();
}

void CustomBuilderFreeLookState::OnEnter() {
    HideGameView();
    BuilderFreeLookState::OnEnter();
}

void CustomBuilderFreeLookState::OnExit() {
    ShowGameLight();
    BuilderFreeLookState::OnExit();
}

ENGINE_REGISTER_TYPE(CustomBuilderUnlockState) {
    r.Name("Modules.UiKit.FlowKit.CustomBuilderUnlockState").Base<BuilderUnlockState>();
    r.Constructor<>();
}

ENGINE_REGISTER_TYPE(CustomBuilderFreeLookState) {
    r.Name("Modules.UiKit.FlowKit.CustomBuilderFreeLookState").Base<BuilderFreeLookState>();
    r.Constructor<>();
}

}  // namespace Modules::UiKit::FlowKit
