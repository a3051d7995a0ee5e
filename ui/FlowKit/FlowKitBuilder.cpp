/*
 * Wires the kit's template flow onto the sequencer it is given. All states are created first, then
 * linked with GoesTo. Order matters in that second half: ExitState tries transitions of equal
 * priority as they were added, so guarded ones come before the unguarded one that catches the
 * rest. Predicates and button callbacks run later, while the flow is live, and hold the sequencer
 * and states weakly. No entry state is set here, so the caller sets one before Run.
 */
#include "ui/FlowKit/FlowKitBuilder.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/State/DataStateService.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "services/Interfaces/ResultUnlockSettings.h"
#include "ui/FlowKit/IRouletteAvailability.h"
#include "ui/FlowKit/LevelFlow.h"
#include "ui/FlowKit/LoaderState.h"
#include "ui/FlowKit/RunsCounterState.h"
#include "ui/UiKit/Popups/SettingsPopupSettings.h"

namespace Modules::UiKit::FlowKit {

namespace {

using StatePtr = ISequencer::StatePtr;
using Predicates = ISequencer::PredicateList;

// A settings object of a class registered by name, or none (with an error) when there is no such
// class or it is not screen settings.
std::shared_ptr<IScreenSettings> SettingsByName(const std::string& typeName) {
    const engine::ObjectPtr created = engine::TypeRegistry::CreateByName(typeName);
    if (!created) return nullptr;
    auto settings = created.As<IScreenSettings>();
    if (!settings) engine::Log::Error("Flow template: " + typeName + " is not screen settings; the state gets none.");
    return settings;
}

// The menu's settings, whose buttons fire the flow's transitions.
std::shared_ptr<IScreenSettings> MainMenuSettings(const std::weak_ptr<ISequencer>& sequencer) {
    static const char* const typeName = "Modules.UiKit.MainMenuSettings";
    const engine::ObjectPtr created = engine::TypeRegistry::CreateByName(typeName);
    if (!created) return nullptr;
    // Each pair ties a callback field of the menu settings to the alias it fires. The aliases must
    // match those added to main in BuildSprocklet, since ExecuteTransition does nothing for an
    // alias it cannot find.
    const std::pair<const char*, const char*> buttons[] = {{"OnShopClicked", "to_shop"},
                                                           {"OnBuilderClicked", "to_builder_free_look"},
                                                           {"OnSettingsClicked", "to_settings"},
                                                           {"OnRouletteClicked", "to_roulette"},
                                                           {"OnPlayClicked", "to_gameplay"}};
    const engine::TypeInfo& info = created.Type().Info();
    for (const auto& [field, transition] : buttons) {
        // Weak, because the sequencer keeps the main state, which is given these settings, and a
        // strong pointer could close a cycle. A click after the sequencer is gone does nothing.
        // The declared type makes Any hold a std::function<void()>, not the lambda's own type.
        std::function<void()> fire = [sequencer, alias = std::string(transition)] {
            if (auto flow = sequencer.lock()) flow->ExecuteTransition(alias);
        };
        const engine::FieldInfo* slot = info.FindField(field);
        try {
            // Thrown inside the try so that a missing field and a failed set share one log line
            // and the remaining buttons are still connected.
            if (!slot) throw engine::InvalidOperationException("no such member");
            slot->SetOn(created, engine::Any(std::move(fire)));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("Flow template: ") + typeName + "." + field + " cannot be set (" + e.what() +
                               ").");
        }
    }
    auto settings = created.As<IScreenSettings>();
    if (!settings) engine::Log::Error(std::string("Flow template: ") + typeName + " is not screen settings.");
    return settings;
}

// A state of a class registered by name, set up like the sequencer's own; a plain state (with an
// error) when the class is missing.
StatePtr StateByName(ISequencer& sequencer, const std::string& typeName, const std::string& alias) {
    // Made first so that it goes through the sequencer's usual set-up; ReplaceState then has the
    // real state copy from it. It is also the fallback when the class cannot be used.
    StatePtr placeholder = sequencer.CreateState(alias, {}, {}, nullptr);
    const engine::ObjectPtr created = engine::TypeRegistry::CreateByName(typeName);
    auto state = created.As<ISequencerState>();
    if (!state) {
        if (created) engine::Log::Error("Flow template: " + typeName + " is not a flow state.");
        return placeholder;
    }
    sequencer.ReplaceState(placeholder, state);
    return state;
}

}  // namespace

void FlowKitBuilder::BuildSprocklet(const std::shared_ptr<ISequencer>& sequencer) {
    if (!sequencer) throw engine::ArgumentNullException("sequencer");
    ISequencer& flow = *sequencer;
    const std::weak_ptr<ISequencer> weakFlow = sequencer;

    auto loader = flow.CreateState<LoaderState>("loader", "LoaderScreen", "", nullptr);
    auto rc = flow.CreateState<RunsCounterState>("rc", "$runs", "", nullptr);
    rc->data = General::DataStateService::Instance();
    StatePtr main = flow.CreateState("main", "Main", "main_menu", MainMenuSettings(weakFlow));
    StatePtr gameplay = flow.CreateState("gameplay", "Ingame", "game", nullptr);
    ResultUnlockSettings result;
    result.starsReward = 2;
    StatePtr win = flow.CreateState("win", "ResultUnlock", "win", std::make_shared<ResultUnlockScreenSettings>(result));
    StatePtr singleChest = flow.CreateState("single_chest", "SingleChest", "single_chest", nullptr);
    StatePtr nineChest = flow.CreateState("nine_chest", "ChestRoom", "nine_shest", nullptr);
    StatePtr roulette =
        flow.CreateState("roulette", "Roulette", "roulette", SettingsByName("Modules.UiKit.RouletteSettings"));
    StatePtr powerMeter =
        flow.CreateState("powermeter", "PowerMeter", "power_meter", SettingsByName("Modules.UiKit.PowerMeterSettings"));
    StatePtr collection =
        flow.CreateState("collection", "Gallery", "gallery", SettingsByName("Modules.UiKit.GallerySettings"));
    StatePtr builderFreeLook = StateByName(flow, "Modules.UiKit.FlowKit.BuilderFreeLookState", "builder_free_look");
    StatePtr builderUnlock = StateByName(flow, "Modules.UiKit.FlowKit.BuilderUnlockState", "builder_unlock");
    StatePtr itemStore = flow.CreateState("item_store", "ThreeItemShop", "three_item_shop",
                                          SettingsByName("Modules.UiKit.ThreeItemShopScreenSettings"));
    StatePtr settings = flow.CreateState("settings", "Settings", "settings", std::make_shared<PopupSettingsSettings>());
    settings->SetIsExclusiveUI(false);

    const std::weak_ptr<ISequencerState> weakRoulette = roulette;
    // Asked anew whenever an exit tries it, with the settings the roulette state has at that
    // moment. False makes the exit move on to the next transition.
    const std::function<bool()> rouletteAvailable = [weakRoulette] {
        auto state = weakRoulette.lock();
        auto availability = General::Services::GetService<IRouletteAvailability>();
        if (!availability) {
            engine::Log::Warning("Flow template: no roulette availability is registered; the roulette is skipped.");
            return false;
        }
        return state && availability->IsRouletteAvailable(state->Settings());
    };
    const std::weak_ptr<RunsCounterState> weakRc = rc;
    // A stored count of 2 passes; 1, or 0 when nothing is stored, fails and rc goes on to
    // gameplay. Held weakly because rc's own transition carries this predicate, and a strong
    // pointer would let rc keep itself alive.
    const std::function<bool()> laterRun = [weakRc] {
        auto state = weakRc.lock();
        auto data = state && state->data ? state->data : General::DataStateService::Instance();
        return data->Get<int>(RunsCounterState::RUNS_KEY, 0) > 1;
    };
    // Three keys pass, two do not. Without a statistics manager it is false, which leads to the
    // single chest.
    const std::function<bool()> manyKeys = [] {
        auto statistics = General::Services::StatisticsManager();
        return statistics && statistics->CurrentKeysCount() > 2;
    };
    const auto exit = StateExitType::Exit;
    const auto rollback = StateExitType::Rollback;

    loader->GoesTo(rc, exit, {});
    rc->GoesTo(roulette, exit, {rouletteAvailable}).GoesTo(main, exit, {laterRun}).GoesTo(gameplay, exit, {});
    // Sub-screens are entered with rollback, so closing one pops the history back to main.
    // Gameplay is entered with exit, so closing it follows its own transitions.
    main->GoesTo(gameplay, "to_gameplay", exit, {})
        .GoesTo(roulette, "to_roulette", rollback, {})
        .GoesTo(builderFreeLook, "to_builder_free_look", rollback, {})
        .GoesTo(collection, "to_shop", rollback, {})
        .GoesTo(settings, "to_settings", rollback, {});
    collection->GoesTo(main, exit, {});
    gameplay->GoesTo(win, "to_result", exit, {});
    // The meta chain after a result, from each of its steps on.
    const auto chainFrom = [&](ISequencerState& from, bool chests, bool meter) {
        if (chests) from.GoesTo(nineChest, exit, {manyKeys}).GoesTo(singleChest, exit, {});
        if (meter) from.GoesTo(powerMeter, exit, {});
        from.GoesTo(itemStore, exit, {}).GoesTo(roulette, exit, {rouletteAvailable}).GoesTo(main, exit, {});
    };
    // ExitState ignores aliases, so this transition, added before the chain, is also the first one
    // tried when win is left by exit.
    win->GoesTo(builderUnlock, "to_builder_unlock", exit, {});
    chainFrom(*win, true, true);
    chainFrom(*builderUnlock, true, true);
    chainFrom(*nineChest, false, true);
    chainFrom(*singleChest, false, true);
    chainFrom(*powerMeter, false, false);
    itemStore->GoesTo(roulette, exit, {rouletteAvailable}).GoesTo(main, exit, {});
    // Followed when roulette was entered with exit, from rc or the chain. Opened from the menu, it
    // closes by rollback instead.
    roulette->GoesTo(main, exit, {});
}

}  // namespace Modules::UiKit::FlowKit
