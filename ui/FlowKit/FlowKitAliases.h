/*
 * Plain string constants with no behaviour: FlowSequencer finds states by the state aliases, and
 * ExecuteTransition matches the transition aliases. Both compare exact text, so a value changed
 * here must also change in FlowKitBuilder, which writes the same literals itself.
 */
#pragma once
// The kit template flow's state and transition aliases and its one data key. Code uses the string
// values directly; "rate_us" and "player.keys" are named only here.
namespace Modules::UiKit::FlowKit {

// The builder also creates a state under the alias "rc", which has no constant here.
struct State {
    static constexpr const char* Loader = "loader";
    static constexpr const char* Main = "main";
    static constexpr const char* Game = "gameplay";
    static constexpr const char* Settings = "settings";
    static constexpr const char* ResultWin = "win";
    static constexpr const char* SingleChest = "single_chest";
    static constexpr const char* NineChest = "nine_chest";
    static constexpr const char* Roulette = "roulette";
    static constexpr const char* PowerMeter = "powermeter";
    static constexpr const char* ItemStore = "item_store";
    static constexpr const char* Collection = "collection";
    static constexpr const char* BuilderFreeLook = "builder_free_look";
    static constexpr const char* BuilderUnlock = "builder_unlock";
    static constexpr const char* RateUs = "rate_us";
};

struct Transition {
    static constexpr const char* ToMain = "to_main";
    static constexpr const char* ToGameplay = "to_gameplay";
    static constexpr const char* ToResult = "to_result";
    // In the kit template this leads from the menu to the collection state, not to item_store.
    static constexpr const char* ToShop = "to_shop";
    static constexpr const char* ToRoulette = "to_roulette";
    // The value is longer than the name: it carries the target state's full alias.
    static constexpr const char* ToBuilder = "to_builder_free_look";
    static constexpr const char* ToBuilderUnlock = "to_builder_unlock";
    static constexpr const char* ToSettings = "to_settings";
};

struct DataKey {
    static constexpr const char* Keys = "player.keys";
};

}  // namespace Modules::UiKit::FlowKit
