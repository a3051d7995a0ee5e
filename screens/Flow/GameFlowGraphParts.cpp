/*
 * Builds the settings and states that the flow graph asks for and answers its questions about
 * optional screens. The sequencer travels in three forms: as a shared handle from Handle, as a
 * plain reference for the ingame screen and as a raw pointer for the roulette. The graph hands
 * settings back as base pointers, so the shop, power-meter and best-prize methods cast them to the
 * game's class first. The Make methods and those casts must therefore agree on the class.
 */
#include "screens/Flow/GameFlowGraphParts.h"

#include "builder/Flow/CustomBuilderFlowStates.h"
#include "builder/Settings/CustomBuilderSettings.h"
#include "engine/core/base/Log.h"
#include "meta/Chests/CustomChestRoomSettings.h"
#include "meta/Chests/CustomSingleChestSettings.h"
#include "meta/Gallery/CustomGallerySettings.h"
#include "meta/Roulette/CustomRouletteSettings.h"
#include "meta/Roulette/RouletteService.h"
#include "meta/Settings/CustomMainMenuSettings.h"
#include "meta/Settings/CustomResultUnlockSettings.h"
#include "screens/Gui/Ingame/IngameScreenSettings.h"
#include "screens/PowerMeter/MyPowerMeterSettings.h"
#include "screens/ThreeItemShop/MyThreeItemsShopScreenSettings.h"
#include "services/Chests/IChestsService.h"
#include "services/Hub/ServicesHub.h"

using Sprocklet::Meta::CustomChestRoomSettings;

// Handles are matched by address: the main menu and the gallery of one sequencer share a handle,
// which the first call adds and the second finds.
std::shared_ptr<IFlowGraphParts::Sequencer> GameFlowGraphParts::Handle(Sequencer& sequencer) {
    for (const auto& handle : handles)
        if (handle.get() == &sequencer) return handle;
    // The empty deleter keeps the handle from deleting a sequencer it does not own. The vector's
    // share matters too: settings hold the handle weakly, so without it their pointer would expire
    // as soon as the Make call returned.
    return handles.emplace_back(&sequencer, [](Sequencer*) {});
}

IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakeMainMenuSettings(Sequencer& sequencer) {
    return std::make_shared<Sprocklet::Meta::CustomMainMenuSettings>(Handle(sequencer));
}

// Passes the reference straight on, so no handle is added for this screen.
IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakeIngameScreenSettings(Sequencer& sequencer) {
    return std::make_shared<IngameScreenSettings>(sequencer);
}

IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakeResultUnlockSettings(Sequencer& sequencer) {
    return std::make_shared<Sprocklet::Meta::CustomResultUnlockSettings>(Handle(sequencer));
}

IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakeGallerySettings(Sequencer& sequencer) {
    return std::make_shared<Sprocklet::Meta::CustomGallerySettings>(Handle(sequencer));
}

// Takes a raw pointer instead of a handle, so nothing here tells the settings when the sequencer
// is gone.
IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakeRouletteSettings(Sequencer& sequencer, bool isFirstRouletteSpin) {
    return std::make_shared<Sprocklet::Meta::CustomRouletteSettings>(&sequencer, isFirstRouletteSpin);
}

// The services are fetched from the hub when the graph asks, not when the parts are built.
// SetBestPrizeOpenIndex later relies on this exact class.
IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakeChestRoomSettings() {
    auto& hub = Vexo::Services::ServicesHub::Instance();
    return std::make_shared<CustomChestRoomSettings>(hub.Chests(), hub.CurrencyService());
}

IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakeSingleChestSettings(RewardItemPtr rewardItem) {
    return std::make_shared<Sprocklet::Meta::CustomSingleChestSettings>(std::move(rewardItem));
}

// IsShopAvailable casts back to this class; with another one here, the shop would be skipped with
// an error on each question.
IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakeThreeItemsShopSettings() {
    return std::make_shared<MyThreeItemsShopScreenSettings>();
}

// The same bond as for the shop: IsPowerMeterAvailable expects this class.
IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakePowerMeterSettings() {
    return std::make_shared<MyPowerMeterSettings>();
}

IFlowGraphParts::SettingsPtr GameFlowGraphParts::MakeBuilderSettings() {
    return std::make_shared<Modules::UiKit::Builder::CustomBuilderSettings>();
}

IFlowGraphParts::StatePtr GameFlowGraphParts::MakeBuilderFreeLookState() {
    return std::make_shared<Modules::UiKit::FlowKit::CustomBuilderFreeLookState>();
}

IFlowGraphParts::StatePtr GameFlowGraphParts::MakeBuilderUnlockState() {
    return std::make_shared<Modules::UiKit::FlowKit::CustomBuilderUnlockState>();
}

// The settings go to the service uncast, so a wrong class is not caught here as it is for the shop
// and the power meter.
bool GameFlowGraphParts::IsRouletteAvailable(const SettingsPtr& rouletteSettings) {
    return Modules::UiKit::RouletteService::IsRouletteAvailable(rouletteSettings);
}

bool GameFlowGraphParts::IsShopAvailable(const SettingsPtr& threeItemsShopSettings) {
    // A null pointer fails this cast just as a foreign class does, so both end in the log and a
    // "not available".
    auto shop = std::dynamic_pointer_cast<MyThreeItemsShopScreenSettings>(threeItemsShopSettings);
    if (!shop) {
        engine::Log::Error("Flow parts: the three-item shop state has no game shop settings; the shop is skipped.");
        return false;
    }
    return shop->IsShopAvailable();
}

// Answers false on a failed cast, so the flow moves past the screen instead of stopping on it.
bool GameFlowGraphParts::IsPowerMeterAvailable(const SettingsPtr& powerMeterSettings) {
    auto meter = std::dynamic_pointer_cast<MyPowerMeterSettings>(powerMeterSettings);
    if (!meter) {
        engine::Log::Error("Flow parts: the power-meter state has no game power-meter settings; it is skipped.");
        return false;
    }
    return meter->IsPowerMeterAvailable();
}

// There is no result to return, so the log is the one sign that the index was not set.
void GameFlowGraphParts::SetBestPrizeOpenIndex(const SettingsPtr& chestRoomSettings, int index) {
    auto room = std::dynamic_pointer_cast<CustomChestRoomSettings>(chestRoomSettings);
    if (!room) {
        engine::Log::Error("Flow parts: the chest room has no game chest settings; the best prize stays where it is.");
        return;
    }
    room->SetBestPrizeOpenIndex(index);
}
