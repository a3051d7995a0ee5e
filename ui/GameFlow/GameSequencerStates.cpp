/*
 * Implements what the game's own states do on entry: refresh their settings where these depend on
 * current data, then either show the screen or close at once so that the flow moves on. They reach
 * the game root and the parts through the context set by the flow's builder, which must be in
 * place before the first entry.
 */
#include "ui/GameFlow/GameSequencerStates.h"

#include <algorithm>

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "services/Chests/IChestsService.h"
#include "services/Chests/SingleChest.h"
#include "services/Hub/ServicesHub.h"
#include "ui/FlowKit/ISequencer.h"
#include "ui/GameFlow/SequencerListener.h"

using Modules::General::Services;
using Modules::General::Abstraction::RewardedVideoShowingAdsState;
using Vexo::Services::ServicesHub;

void MenuSequencerState::OnEnter() {
    auto& hub = ServicesHub::Instance();
    const int level = hub.PlayerDataService()->CurrentLevel();
    // Written only when the two numbers differ, so an unchanged level causes no write.
    if (auto statistics = Services::StatisticsManager(); statistics && statistics->CurrentLevelNumber() != level)
        statistics->SetCurrentLevelNumber(level);
    engine::content::ContentManager::UnloadUnusedAssets();
    // The lobby and the camera are prepared even when the menu is then skipped.
    hub.LevelService()->CreateLobby();
    context->root->SetDefaultValues();
    context->root->ResetCamera();
    if (ShouldShowMenu())
        Show();
    else
        CloseState();
}

// With lobby skipping off, the menu always shows. Otherwise it depends on the state before: one of
// the listed aliases shows it, and so does the roulette as long as no game was started, as on a
// launch that goes from "rc" through "roulette" to "main".
bool MenuSequencerState::ShouldShowMenu() const {
    if (!context->root->ShouldSkipLobby()) return true;
    const auto listener = context->root->GetSequencerListener();
    const auto last = listener ? listener->LastState() : nullptr;
    // No listener or no earlier state reads as an empty alias instead of failing.
    const std::string lastAlias = last ? last->StateAlias() : std::string();
    if (std::find(aliases.begin(), aliases.end(), lastAlias) != aliases.end()) return true;
    return lastAlias == "roulette" && !context->root->WasGameStarted();
}

void RouletteSequencerState::OnEnter() {
    const bool firstSpin = ServicesHub::Instance().PlayerDataService()->IsFirstRouletteSpin();
    // Settings are rebuilt on each entry because the first-spin flag may have changed since the
    // graph was built.
    SetSettings(context->parts->MakeRouletteSettings(*Sequencer(), firstSpin));
    Show();
}

void GalleryScreenSequencerState::OnEnter() {
    SetSettings(context->parts->MakeGallerySettings(*Sequencer()));
    Show();
}

void ChestsRoomSequencerState::OnEnter() {
    SetSettings(context->parts->MakeChestRoomSettings());
    auto player = ServicesHub::Instance().PlayerDataService();
    // The best prize's place is drawn only for the first showing; the flag set here keeps later
    // entries from drawing it. The new settings must be in place before, as the index is written
    // into them.
    if (!player->WasChestRoomShowed()) {
        context->parts->SetBestPrizeOpenIndex(Settings(), engine::Random::Range(0, 3));
        player->SetWasChestRoomShowed(true);
    }
    Show();
}

void SingleChestSequencerState::OnEnter() {
    auto adManager = Services::AdvertisingManager();
    // Without an ad manager nothing can offer the chest's video.
    const auto adsState =
        adManager ? adManager->GetPlacementSettings(Placement).showAdsState : RewardedVideoShowingAdsState::None;
    if (!adManager) engine::Log::Error(std::string("No advertising manager for the placement ") + Placement);
    // Drawing the item moves the chest's reward cursor on, even when the chest then closes.
    auto rewardItem = ServicesHub::Instance().Chests()->SingleChest().GetRewardItem();
    // The chest needs both an item to give and a placement that is on.
    if (!rewardItem || adsState == RewardedVideoShowingAdsState::None) {
        CloseState();
        return;
    }
    SetSettings(context->parts->MakeSingleChestSettings(std::move(rewardItem)));
    Show();
}

// Uses the settings given when the graph was built and asks for availability at each entry.
void ThreeItemShopSequencerState::OnEnter() {
    if (context->parts->IsShopAvailable(Settings()))
        Show();
    else
        CloseState();
}

void PowerMeterSequencerState::OnEnter() {
    if (context->parts->IsPowerMeterAvailable(Settings()))
        Show();
    else
        CloseState();
}
