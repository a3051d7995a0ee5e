/*
 * Maps the player's simple properties onto preference keys, each with a default that applies while
 * nothing is stored. The getters here only read, so a default is not written back. Setting the
 * level also raises the change event before the write, and a results event from the game bus
 * advances the matches counter. Skin selection is left to a Skins object that works on the same
 * preferences service.
 */
#include "services/Player/PlayerDataServiceImpl.h"

#include <limits>

#include "services/Prefs/PrefsKeys.h"

namespace Vexo::Services {

using Vexo::Constants::PrefsKeys;

// The constructor's argument types are listed here as well as in the class, so a changed
// dependency has to be changed in both places.
ENGINE_REGISTER_TYPE(PlayerDataServiceImpl) {
    r.Name("Vexo.Services.PlayerDataServiceImpl").Interface<IPlayerDataService>();
    r.Constructor<std::shared_ptr<IPrefsService>, std::shared_ptr<Sprocklet::Services::Events::IGameEventService>>();
}

// The parameter is copied into the field and again into skins. Moving it into the field would hand
// skins a null pointer, because both initialisers name the parameter.
PlayerDataServiceImpl::PlayerDataServiceImpl(
    std::shared_ptr<IPrefsService> prefsService,
    const std::shared_ptr<Sprocklet::Services::Events::IGameEventService>& gameEventService)
    : prefsService(prefsService), skins(prefsService) {
    // A null bus is accepted: the properties work as usual, but this service then counts no
    // matches.
    if (gameEventService)
        gameEventService->ResultEvents().PreparingResultEnter.Add(
            lifetime.GetOwner(), engine::Delegate<void()>(this, &PlayerDataServiceImpl::OnPreparingResultEnter));
}

void PlayerDataServiceImpl::OnPreparingResultEnter() {
    const int played = MatchesPlayed();
    // At 2147483647 the count stays put, since adding one would overflow a signed int, which is
    // undefined. Below that each event adds one, so the first on an empty store writes 1.
    if (played < std::numeric_limits<int>::max()) prefsService->SetInt(PrefsKeys::MatchesPlayed, played + 1);
}

int PlayerDataServiceImpl::CurrentLevel() {
    return prefsService->GetInt(PrefsKeys::CurrentLevel, 1);
}

// Going from 4 to 5, subscribers receive 4 and CurrentLevel still returns 4 while they run; 5 is
// stored afterwards. There is no equality check, so setting 5 again raises the event with 5. If a
// subscriber stores a level of its own, the value passed here overwrites it.
void PlayerDataServiceImpl::SetCurrentLevel(int value) {
    const int previous = CurrentLevel();
    try {
        currentLevelChanged.Raise(previous);
    } catch (...) {
        // The rethrow skips the write below, so the level has to be stored here too. The caller
        // still sees the exception.
        prefsService->SetInt(PrefsKeys::CurrentLevel, value);
        throw;
    }
    prefsService->SetInt(PrefsKeys::CurrentLevel, value);
}

int PlayerDataServiceImpl::MatchesPlayed() {
    return prefsService->GetInt(PrefsKeys::MatchesPlayed, 0);
}

int PlayerDataServiceImpl::CurrentTheme() {
    return prefsService->GetInt(PrefsKeys::Themes::CurrentThemeType, 0);
}
void PlayerDataServiceImpl::SetCurrentTheme(int value) {
    prefsService->SetInt(PrefsKeys::Themes::CurrentThemeType, value);
}

int PlayerDataServiceImpl::CurrentChestsListIndex() {
    // The default of -1 lets a caller tell an index that was never stored from a stored 0.
    return prefsService->GetInt(PrefsKeys::Chests::CurrentListIndex, -1);
}
void PlayerDataServiceImpl::SetCurrentChestsListIndex(int value) {
    prefsService->SetInt(PrefsKeys::Chests::CurrentListIndex, value);
}

int PlayerDataServiceImpl::ThreeItemsShopType() {
    // An unset type reads as 1, so 0 does not mean unset here, unlike the theme's default.
    return prefsService->GetInt(PrefsKeys::Shop::ItemTypeIndex, 1);
}
void PlayerDataServiceImpl::SetThreeItemsShopType(int value) {
    prefsService->SetInt(PrefsKeys::Shop::ItemTypeIndex, value);
}

bool PlayerDataServiceImpl::WasFirstSegmentCompleted() {
    return prefsService->GetBool(PrefsKeys::WasFirstSegmentCompletedKey, false);
}
void PlayerDataServiceImpl::SetWasFirstSegmentCompleted(bool value) {
    prefsService->SetBool(PrefsKeys::WasFirstSegmentCompletedKey, value);
}

bool PlayerDataServiceImpl::IsFirstVisit() {
    // First-time flags default to true, so an empty store describes a new player. Reading does not
    // clear the flag; it stays true until false is stored through the setter.
    return prefsService->GetBool(PrefsKeys::IsFirstVisit, true);
}
void PlayerDataServiceImpl::SetIsFirstVisit(bool value) {
    prefsService->SetBool(PrefsKeys::IsFirstVisit, value);
}

bool PlayerDataServiceImpl::IsFirstRouletteSpin() {
    return prefsService->GetBool(PrefsKeys::Roulette::IsFirstRouletteSpin, true);
}
void PlayerDataServiceImpl::SetIsFirstRouletteSpin(bool value) {
    prefsService->SetBool(PrefsKeys::Roulette::IsFirstRouletteSpin, value);
}

// Each tutorial has its own key, so completing one leaves the others open, and an absent key means
// not completed.
bool PlayerDataServiceImpl::WasValveTutorialCompleted() {
    return prefsService->GetBool(PrefsKeys::WasValveTutorialCompleted, false);
}
void PlayerDataServiceImpl::SetWasValveTutorialCompleted(bool value) {
    prefsService->SetBool(PrefsKeys::WasValveTutorialCompleted, value);
}

bool PlayerDataServiceImpl::WasBuilderTutorialCompleted() {
    return prefsService->GetBool(PrefsKeys::WasBuilderTutorialCompleted, false);
}
void PlayerDataServiceImpl::SetWasBuilderTutorialCompleted(bool value) {
    prefsService->SetBool(PrefsKeys::WasBuilderTutorialCompleted, value);
}

bool PlayerDataServiceImpl::WasDecorTutorialCompleted() {
    return prefsService->GetBool(PrefsKeys::WasDecorTutorialCompleted, false);
}
void PlayerDataServiceImpl::SetWasDecorTutorialCompleted(bool value) {
    prefsService->SetBool(PrefsKeys::WasDecorTutorialCompleted, value);
}

bool PlayerDataServiceImpl::WasPinTutorialCompleted() {
    return prefsService->GetBool(PrefsKeys::WasPinTutorialCompleted, false);
}
void PlayerDataServiceImpl::SetWasPinTutorialCompleted(bool value) {
    prefsService->SetBool(PrefsKeys::WasPinTutorialCompleted, value);
}

bool PlayerDataServiceImpl::WasSandTutorialCompleted() {
    return prefsService->GetBool(PrefsKeys::WasSandTutorialCompleted, false);
}
void PlayerDataServiceImpl::SetWasSandTutorialCompleted(bool value) {
    prefsService->SetBool(PrefsKeys::WasSandTutorialCompleted, value);
}

bool PlayerDataServiceImpl::WasChestRoomShowed() {
    return prefsService->GetBool(PrefsKeys::WasChestRoomShowed, false);
}
void PlayerDataServiceImpl::SetWasChestRoomShowed(bool value) {
    prefsService->SetBool(PrefsKeys::WasChestRoomShowed, value);
}

bool PlayerDataServiceImpl::WereNotificationsCreated() {
    return prefsService->GetBool(PrefsKeys::WereNotificationsCreated, false);
}
void PlayerDataServiceImpl::SetWereNotificationsCreated(bool value) {
    prefsService->SetBool(PrefsKeys::WereNotificationsCreated, value);
}

bool PlayerDataServiceImpl::IsFirstPetAppiaringInLobby() {
    // Lobby and game keep separate flags, so clearing this one leaves the in-game first appearance
    // pending.
    return prefsService->GetBool(PrefsKeys::IsFirstPetAppiaringInLobby, true);
}
void PlayerDataServiceImpl::SetIsFirstPetAppiaringInLobby(bool value) {
    prefsService->SetBool(PrefsKeys::IsFirstPetAppiaringInLobby, value);
}

bool PlayerDataServiceImpl::IsFirstPetAppiaringInGame() {
    return prefsService->GetBool(PrefsKeys::IsFirstPetAppiaringInGame, true);
}
void PlayerDataServiceImpl::SetIsFirstPetAppiaringInGame(bool value) {
    prefsService->SetBool(PrefsKeys::IsFirstPetAppiaringInGame, value);
}

bool PlayerDataServiceImpl::WasMenuAnimationShown() {
    // Unlike the other Was flags in this class, an absent key reads as true: the animation counts
    // as shown until false is stored.
    return prefsService->GetBool(PrefsKeys::WasMenuAnimationShown, true);
}
void PlayerDataServiceImpl::SetWasMenuAnimationShown(bool value) {
    prefsService->SetBool(PrefsKeys::WasMenuAnimationShown, value);
}

}  // namespace Vexo::Services
