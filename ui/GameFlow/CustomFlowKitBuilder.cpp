/*
 * Wires the game's flow graph in one pass: first the states, then the handlers on their enter and
 * exit events, then the conditions, and last the transitions that use them. The states come first
 * because handlers, conditions and transitions all refer to them. Handlers and conditions run long
 * after the builder has returned, so they capture the game root and the parts by shared pointer
 * and ask the services for current values when called.
 */
#include "ui/GameFlow/CustomFlowKitBuilder.h"

#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/State/DataStateService.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "services/Hub/ServicesHub.h"
#include "ui/FlowKit/RunsCounterState.h"
#include "ui/GameFlow/GameSequencerStates.h"
#include "ui/UiKit/Popups/SettingsPopupSettings.h"

using namespace Modules::UiKit::FlowKit;
using Modules::General::Services;
using Vexo::Services::ServicesHub;

namespace {

using StatePtr = ISequencer::StatePtr;
using PredicateList = ISequencer::PredicateList;

// Creates a state of class T on the sequencer and gives it the shared context, through which its
// OnEnter reaches the game root and the parts. The context is set only after creation, so the
// state must not be entered before this returns.
template <class T>
std::shared_ptr<T> MakeGameState(ISequencer& sequencer, const std::shared_ptr<GameFlowContext>& context,
                                 const std::string& alias, const std::string& screen, const std::string& reason,
                                 IFlowGraphParts::SettingsPtr settings) {
    auto state = sequencer.CreateState<T>(alias, screen, reason, std::move(settings));
    state->context = context;
    return state;
}

// A state of the builder's own class, made by the parts at its place in the order, so it keeps the
// id it took then; a plain state stands in when the parts have none.
StatePtr MakeBuilderState(ISequencer& sequencer, const std::string& alias, StatePtr state,
                          IFlowGraphParts::SettingsPtr settings) {
    if (!state) {
        engine::Log::Error("No builder state for '" + alias + "': a plain state stands in");
        return sequencer.CreateState(alias, {}, {}, std::move(settings));
    }
    return sequencer.CreateState(std::move(state), alias, {}, {}, std::move(settings));
}

int KeysCount() {
    auto statistics = Services::StatisticsManager();
    // Without a statistics manager the count is 0, which leads the flow to the single chest.
    return statistics ? statistics->CurrentKeysCount() : 0;
}

// The graph lives as long as its states, so the states own these handlers.
void HookMusic(ISequencerState& state, const std::shared_ptr<IGameRootFlow>& root, MusicState onEnter) {
    // Leaving a hooked state puts the lobby music back, so states without a hook need no handler
    // of their own. Between two hooked states this relies on the old state's exit event coming
    // before the new one's enter event; the other way round, the lobby music would replace the new
    // state's.
    state.OnEnterEvent().AddUnowned(engine::Delegate<void()>([root, onEnter] { root->SetMusic(onEnter); }));
    state.OnExitEvent().AddUnowned(engine::Delegate<void()>([root] { root->SetMusic(MusicState::Lobby); }));
}

}  // namespace

void CustomFlowKitBuilder::BuildVellmark(ISequencer& sequencer) {
    const std::shared_ptr<IGameRootFlow> root = Services::GetRequiredService<IGameRootFlow>();
    const std::shared_ptr<IFlowGraphParts> parts = Services::GetRequiredService<IFlowGraphParts>();
    auto context = std::make_shared<GameFlowContext>(GameFlowContext{root, parts});

    // States take their ids in construction order, so moving one of these creations shifts the ids
    // of those after it. With numbering from 0, "rc" is 0, "main" is 1 and "gameplay" is 2.
    auto rc = sequencer.CreateState<RunsCounterState>("rc", "$runs", "", nullptr);
    // Must be set before the laterRun condition below, which copies this pointer when it is built.
    rc->data = Modules::General::DataStateService::Instance();
    auto main = MakeGameState<MenuSequencerState>(sequencer, context, "main", "Main", "mainMenu",
                                                  parts->MakeMainMenuSettings(sequencer));
    StatePtr gameplay =
        sequencer.CreateState("gameplay", "Ingame", "startGame", parts->MakeIngameScreenSettings(sequencer));
    StatePtr win = sequencer.CreateState("win", "ResultWin", "win", parts->MakeResultUnlockSettings(sequencer));
    StatePtr resultBonus =
        sequencer.CreateState("ResultBonus", "ResultLose", "lose", parts->MakeResultUnlockSettings(sequencer));
    StatePtr singleChest = MakeGameState<SingleChestSequencerState>(sequencer, context, "single_chest", "SingleChest",
                                                                    "single_chest", nullptr);
    StatePtr nineChest =
        MakeGameState<ChestsRoomSequencerState>(sequencer, context, "nine_chest", "ChestRoom", "nine_shest", nullptr);
    StatePtr collection = MakeGameState<GalleryScreenSequencerState>(sequencer, context, "collection", "Collections",
                                                                     "gallery", parts->MakeGallerySettings(sequencer));
    // These first settings serve the availability condition before the roulette is first entered;
    // each entry then replaces them with new ones.
    const bool firstSpin = ServicesHub::Instance().PlayerDataService()->IsFirstRouletteSpin();
    StatePtr roulette = MakeGameState<RouletteSequencerState>(sequencer, context, "roulette", "Roulette", "roulette",
                                                              parts->MakeRouletteSettings(sequencer, firstSpin));
    StatePtr powermeter = MakeGameState<PowerMeterSequencerState>(sequencer, context, "powermeter", "PowerMeter",
                                                                  "power_meter", parts->MakePowerMeterSettings());
    StatePtr itemStore = MakeGameState<ThreeItemShopSequencerState>(
        sequencer, context, "item_store", "ThreeItemShop", "three_item_shop", parts->MakeThreeItemsShopSettings());
    // The state and its settings are made apart, so the settings exist even when a plain state has
    // to stand in.
    StatePtr freeLook = MakeBuilderState(sequencer, "builder_free_look", parts->MakeBuilderFreeLookState(),
                                         parts->MakeBuilderSettings());
    StatePtr builderUnlock =
        MakeBuilderState(sequencer, "builder_unlock", parts->MakeBuilderUnlockState(), parts->MakeBuilderSettings());
    StatePtr settings = sequencer.CreateState("settings", "Settings", "settings",
                                              std::make_shared<Modules::UiKit::PopupSettingsSettings>());
    // A non-exclusive state leaves the current screen up, so the settings popup opens over it.
    settings->SetIsExclusiveUI(false);

    // Enter and exit actions.
    gameplay->OnEnterEvent().AddUnowned(engine::Delegate<void()>([root] {
        // Each entry into gameplay starts the current level, silences the flow's music and turns
        // input on; the exit handler below undoes the music and the input.
        StartLevel();
        root->SetMusic(MusicState::None);
        ServicesHub::Instance().Input()->ChangeInputState(true);
    }));
    gameplay->OnExitEvent().AddUnowned(engine::Delegate<void()>([root] {
        root->SetMusic(MusicState::Lobby);
        ServicesHub::Instance().Input()->ChangeInputState(false);
    }));
    for (const StatePtr& state : {win, resultBonus, powermeter}) HookMusic(*state, root, MusicState::Result);
    for (const StatePtr& state : {singleChest, nineChest, roulette, itemStore})
        HookMusic(*state, root, MusicState::Meta);
    for (const StatePtr& state : {freeLook, builderUnlock}) HookMusic(*state, root, MusicState::Builder);

    // Conditions, evaluated when a transition is tried.
    std::weak_ptr<ISequencerState> rouletteState = roulette;
    // The state is held weakly so that the condition does not keep it alive; once it is gone, the
    // roulette counts as unavailable. Its settings are read at the time of the check, so the
    // latest ones are used.
    const PredicateList rouletteAvailable{[parts, rouletteState] {
        auto state = rouletteState.lock();
        return state && parts->IsRouletteAvailable(state->Settings());
    }};
    // A missing count reads as 0. A count of 1 fails and a count of 2 passes, so the first run
    // does not take the way to the menu.
    const PredicateList laterRun{[data = rc->data] { return data->Get<int>(RunsCounterState::RUNS_KEY, 0) > 1; }};
    const PredicateList builderOn{[root] { return root->IsBuilderTurnedOn(); }};
    // This and the next condition split the key counts with no gap or overlap: 2 keys lead to the
    // single chest, 3 to the nine-chest room. Change both limits together.
    const PredicateList fewKeys{[] { return KeysCount() < 3; }};
    const PredicateList manyKeys{[] { return KeysCount() > 2; }};
    constexpr auto Exit = StateExitType::Exit;
    constexpr auto Rollback = StateExitType::Rollback;

    // The transition to gameplay has an empty condition list, so it remains open when the roulette
    // is unavailable and this is the first run.
    rc->GoesTo(roulette, Exit, rouletteAvailable).GoesTo(main, Exit, laterRun).GoesTo(gameplay, Exit, PredicateList{});

    // The side screens use Rollback, while starting a level uses Exit.
    main->GoesTo(gameplay, "to_gameplay", Exit, {})
        .GoesTo(freeLook, "to_builder_free_look", Rollback, {})
        .GoesTo(roulette, "to_roulette", Rollback, {})
        .GoesTo(collection, "to_shop", Rollback, {});
    // Taken only by name: no condition list at all.
    main->MakeTransition(settings).SetAlias("to_settings").SetExitType(Rollback).SetShouldSuspendState(true);

    collection->GoesTo(main, "to_main", Exit, {});

    gameplay->GoesTo(resultBonus, "ResultBonus", Exit, {})
        .GoesTo(win, "to_result", Exit, {})
        .GoesTo(main, "to_main", Exit, {})
        .GoesTo(gameplay, "to_gameplay", Exit, {});

    // Both results get the same onward ways. The transitions with an empty list add no condition
    // of their own, but a target whose settings advertise a placement is still checked by
    // CheckPredicates.
    for (const StatePtr& result : {win, resultBonus})
        result->GoesTo(builderUnlock, "to_builder_unlock", Exit, builderOn)
            .GoesTo(singleChest, Exit, fewKeys)
            .GoesTo(nineChest, Exit, manyKeys)
            .GoesTo(itemStore, Exit, PredicateList{})
            .GoesTo(roulette, Exit, rouletteAvailable)
            .GoesTo(main, Exit, PredicateList{});

    builderUnlock->GoesTo(singleChest, Exit, fewKeys)
        .GoesTo(nineChest, Exit, manyKeys)
        .GoesTo(itemStore, Exit, PredicateList{})
        .GoesTo(roulette, Exit, rouletteAvailable)
        .GoesTo(main, Exit, PredicateList{});

    // A chest, the shop or the menu can close itself on entry, so each of them needs an onward
    // transition, as given here and below.
    for (const StatePtr& chest : {nineChest, singleChest})
        chest->GoesTo(itemStore, Exit, PredicateList{})
            .GoesTo(roulette, Exit, rouletteAvailable)
            .GoesTo(main, Exit, PredicateList{});

    itemStore->GoesTo(roulette, Exit, rouletteAvailable).GoesTo(main, Exit, PredicateList{});
    roulette->GoesTo(main, Exit, PredicateList{});
}

void CustomFlowKitBuilder::StartLevel() {
    // The level number is read at the call, so each entry into gameplay gets the level that is
    // current then.
    auto levelService = ServicesHub::Instance().LevelService();
    levelService->StartLevel(levelService->CurrentGlobalLevelNumber());
}
