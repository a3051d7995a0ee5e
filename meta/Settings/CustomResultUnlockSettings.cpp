/*
 * Fills the result screen's values and callbacks in the constructor. Stars and coin rewards are
 * read once there, while the money getter asks the currency service on each call, so it also shows
 * coins earned through onGetCoins.
 */
#include "meta/Settings/CustomResultUnlockSettings.h"

#include "engine/core/base/Log.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Meta {

using Modules::UiKit::FlowKit::ISequencer;

namespace {
// Gives null when there is no data hub, which the constructor handles like missing levels.
std::shared_ptr<Sprocklet::Data::LevelsData> HubLevels() {
    auto hub = Sprocklet::Data::DataHub::Instance();
    return hub ? hub->Levels() : nullptr;
}
}  // namespace

CustomResultUnlockSettings::CustomResultUnlockSettings(std::shared_ptr<ISequencer> sequencer)
    : CustomResultUnlockSettings(std::move(sequencer), Vexo::Services::ServicesHub::Instance().CurrencyService(),
                                 HubLevels()) {}

CustomResultUnlockSettings::CustomResultUnlockSettings(std::shared_ptr<ISequencer> sequencer,
                                                       std::shared_ptr<Vexo::Services::ICurrencyService> currency,
                                                       std::shared_ptr<Sprocklet::Data::LevelsData> levels) {
    // Without a currency service the stars keep their default, the money getter returns 0 and
    // onGetCoins does nothing.
    if (currency) currentStarsCount = currency->GetStars();
    if (levels) {
        const auto money = levels->SettingsMoney();
        coinsReward = money.maxMoneyReward;
        coinsRewardMultiplier = money.moneyMultiplier;
    } else {
        engine::Log::Error("The result settings find no levels data; they offer no coins.");
    }
    getCurrency = [currency] { return currency ? currency->GetMoney() : 0; };
    onGetCoins = [currency](int amount, const std::string& category, const std::string& itemId) {
        if (currency) currency->EarnMoney(amount, category, itemId);
    };
    // Held weakly: the flow owns its states' settings.
    std::weak_ptr<ISequencer> weak = sequencer;
    // A strong pointer here would form a cycle with the flow and keep both alive; after the
    // sequencer is gone, hiding does nothing.
    onHide = [weak] {
        if (auto s = weak.lock()) s->CloseCurrentState();
    };
}

}  // namespace Sprocklet::Meta
