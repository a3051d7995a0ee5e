/*
 * Connects the builder's settings to the running game: the game manager supplies the parent for
 * the world, and the currency service supplies the star balance.
 */
#include "builder/Settings/CustomBuilderSettings.h"

#include "builder/Service/BuilderServiceAccess.h"
#include "engine/core/base/Log.h"
#include "level/Game/GameManager.h"
#include "services/Hub/ServicesHub.h"

namespace Modules::UiKit::Builder {

namespace {

engine::Ref<engine::scene::Transform> GameSceneRoot() {
    const Sprocklet::Game::GameManager* game = Sprocklet::Game::GameManager::InstanceIfExist();
    engine::scene::Transform* root = game ? game->GameRoot() : nullptr;
    if (!root) engine::Log::Error("CustomBuilderSettings: no game root; the builder world has no parent");
    return root;
}

std::shared_ptr<Vexo::Services::ICurrencyService> Currency() {
    return BuilderServiceAccess::Hub<Vexo::Services::ICurrencyService>("CustomBuilderSettings");
}

}  // namespace

// The root is read once, here, so the game root must exist before the settings are made; one that
// appears later is not picked up.
CustomBuilderSettings::CustomBuilderSettings() : root(GameSceneRoot()) {}

CustomBuilderSettings::CustomBuilderSettings(engine::Ref<engine::scene::Transform> root) : root(std::move(root)) {}

// The service is looked up on each call, not when the function is made. Without it nothing is
// affordable; with 5 stars, a price of 5 passes and 6 does not.
IBuilderSettings::CurrencyTest CustomBuilderSettings::IsEnoughCurrency() const {
    return [](int price) {
        const auto currency = Currency();
        return currency && currency->GetStars() >= price;
    };
}

// Does not test the balance itself, and does nothing when there is no currency service.
IBuilderSettings::SpendProcedure CustomBuilderSettings::SpendMoney() const {
    return [](int price, const std::string& itemId) {
        if (const auto currency = Currency()) currency->SpendStars(price, itemId);
    };
}

ENGINE_REGISTER_TYPE(CustomBuilderSettings) {
    r.Name("Modules.UiKit.Builder.CustomBuilderSettings").Interface<IBuilderSettings>();
    r.Constructor<>();
}

}  // namespace Modules::UiKit::Builder
