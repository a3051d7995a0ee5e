/*
 * Builds the main menu's callbacks once, in the constructor, from a sequencer and a currency
 * service. A click runs a stored closure that asks the sequencer for a named transition, either
 * directly or wrapped in the fade. The counters ask the currency service on each call, so they
 * follow later changes, and read 0 without a service.
 */
#include "meta/Settings/CustomMainMenuSettings.h"

#include "services/Hub/ServicesHub.h"
#include "ui/UiKit/Fades/IScreenFade.h"

namespace Sprocklet::Meta {

namespace {
using Modules::UiKit::FlowKit::ISequencer;

// The transition on the sequencer, held weakly: the flow owns its settings, not the other way round.
std::function<void()> Transition(const std::shared_ptr<ISequencer>& sequencer, const char* alias) {
    // Once the sequencer is gone the lock fails and the click does nothing. The alias is kept as a
    // bare pointer, so it must outlive the closure, as the string literals passed below do.
    std::weak_ptr<ISequencer> weak = sequencer;
    return [weak, alias] {
        if (auto s = weak.lock()) s->ExecuteTransition(alias);
    };
}

std::function<void()> BehindWaveFade(std::function<void()> step) {
    using Modules::UiKit::IScreenFade;
    return [step] { IScreenFade::FadeInOutOrNow(IScreenFade::FadeType::WaveFade, step, nullptr); };
}
}  // namespace

CustomMainMenuSettings::CustomMainMenuSettings(std::shared_ptr<ISequencer> sequencer)
    : CustomMainMenuSettings(std::move(sequencer), Vexo::Services::ServicesHub::Instance().CurrencyService()) {}

CustomMainMenuSettings::CustomMainMenuSettings(std::shared_ptr<ISequencer> sequencer,
                                               std::shared_ptr<Vexo::Services::ICurrencyService> currency)
    : onPlayClicked(BehindWaveFade(Transition(sequencer, "to_gameplay"))),
      getCurrencyAmount([currency] { return currency ? currency->GetMoney() : 0; }),
      keysCount([currency] { return currency ? currency->GetKeys() : 0; }),
      isBonusLevel([] { return false; }),
      isRouletteAvailable([] { return false; }),
      onRouletteClicked(BehindWaveFade(Transition(sequencer, "to_roulette"))),
      onBuilderClicked(BehindWaveFade(Transition(sequencer, "to_builder_free_look"))),
      onSettingsClicked(Transition(sequencer, "to_settings")),
      onShopClicked(BehindWaveFade(Transition(sequencer, "to_shop"))) {}

}  // namespace Sprocklet::Meta
