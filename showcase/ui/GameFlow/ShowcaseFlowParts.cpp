/*
 * Turns main menu clicks into named transitions on the running flow sequencer and feeds the menu
 * its money, key count and map data. The settings hold callbacks that look their sources up when
 * called, so one settings object follows a changing balance. The two builder steps get bare
 * sequencer states.
 */
#include "showcase/ui/GameFlow/ShowcaseFlowParts.h"

#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "services/Hub/ServicesHub.h"
#include "ui/FlowKit/SequencerState.h"
#include "ui/UiKit/MainMenu/MainMenuSettings.h"

namespace Modules::UiKit::Dev {

// The lambda copies the lookup function but keeps just the pointer to the transition name, so pass
// a string literal or text that outlives the settings. A click with no sequencer is logged and
// otherwise ignored.
std::function<void()> ShowcaseFlowParts::Fire(const char* transition) const {
    return [flow = flow, transition] {
        engine::Log::Info(std::string("Showcase: menu fires '") + transition + "'.");
        if (auto* sequencer = flow ? flow() : nullptr) sequencer->ExecuteTransition(transition);
    };
}

IFlowGraphParts::SettingsPtr ShowcaseFlowParts::MakeMainMenuSettings(Sequencer&) {
    auto settings = std::make_shared<MainMenuSettings>();
    settings->SetOnPlayClicked(Fire("to_gameplay"));
    settings->SetOnSettingsClicked(Fire("to_settings"));
    settings->SetOnRouletteClicked(Fire("to_roulette"));
    settings->SetOnShopClicked(Fire("to_shop"));
    settings->SetOnBuilderClicked(Fire("to_builder_free_look"));
    settings->SetGetCurrencyAmount(
        [] { return Vexo::Services::ServicesHub::Instance().CurrencyService()->GetMoney(); });
    settings->SetKeysCount([] {
        auto statistics = General::Services::StatisticsManager();
        return statistics ? statistics->CurrentKeysCount() : 0;
    });
    // The switch is copied here. Changing rouletteAvailable later alters IsRouletteAvailable but
    // not settings already made.
    settings->SetIsRouletteAvailable([available = rouletteAvailable] { return available; });
    settings->SetProgressMapDelegate(progressMapData);
    return settings;
}

IFlowGraphParts::StatePtr ShowcaseFlowParts::MakeBuilderFreeLookState() {
    return std::make_shared<FlowKit::SequencerState>();
}

IFlowGraphParts::StatePtr ShowcaseFlowParts::MakeBuilderUnlockState() {
    return std::make_shared<FlowKit::SequencerState>();
}

}  // namespace Modules::UiKit::Dev
