/*
 * Keeps the player's place in the level groups and manages the running level and the menu lobby.
 * The stored level number drives the rest: UpdateLevelGroupData turns it into a group and an
 * index, LoadLevel builds the level found there, and StopAndFinishLevel disposes it, moves the
 * number on after a win and passes to SwitchToResult, which builds the reward settings for the
 * screen flow. Initialize or StartLevel must have mapped a level before RestartSegment can load
 * one. The stored number counts from 1, while the global level numbers passed between methods
 * count from 0.
 */
#include "level/Service/LevelService.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Controllers/BaseLevelController.h"
#include "level/Game/GameManager.h"
#include "level/Game/Level.h"
#include "level/Lobby/ILobby.h"
#include "level/Paths/Paths.h"
#include "level/Segments/LevelSegmentBase.h"
#include "level/Service/LevelMistakesController.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "util/Extensions/ArrayExtension.h"

namespace Vexo::Services {

using Modules::Analytics::LevelResult;
using Sprocklet::Data::LevelsData;
using Sprocklet::Data::ReferenceLevel;
using Sprocklet::Data::ReferenceLevelGroup;
using Sprocklet::Game::GameManager;

ENGINE_REGISTER_TYPE(LevelService) {
    r.Name("Vexo.Services.LevelService").Interface<ILevelService>();
}

namespace {

std::shared_ptr<LevelsData> Levels() {
    return Sprocklet::Data::DataHub::Instance()->Levels();
}

}  // namespace

LevelService::LevelService(std::shared_ptr<IPlayerDataService> playerDataService)
    : playerDataService(std::move(playerDataService)) {}

// Defined here because the header only forward-declares LevelMistakesController, and unique_ptr
// needs the complete type to delete it.
LevelService::~LevelService() = default;

int LevelService::CurrentGlobalLevelNumber() const {
    return playerDataService->CurrentLevel() - 1;
}

void LevelService::SetCurrentGlobalLevelNumber(int value) {
    if (playerDataService->CurrentLevel() == value + 1) return;
    playerDataService->SetCurrentLevel(value + 1);
    UpdateLevelGroupData();
}

int LevelService::LevelsLoop() const {
    const auto levels = Levels();
    const int count = levels ? levels->TotalLevelsCount() : 0;
    // Guards the division below. With 10 levels, stored level 10 gives 9 / 10 + 1 = 1 and stored
    // level 11 gives 10 / 10 + 1 = 2.
    if (count <= 0) return 1;
    return (playerDataService->CurrentLevel() - 1) / count + 1;
}

const ReferenceLevelGroup* LevelService::CurrentReferenceLevelGroup() const {
    return levelGroupCache.referenceGroup ? &*levelGroupCache.referenceGroup : nullptr;
}

// Null when the index is outside the play order, which includes the time before the first mapping.
// The pointer leads into levelGroupCache, so it dangles once another group is cached; copy the
// level to keep it longer.
const ReferenceLevel* LevelService::CurrentReferenceLevel() const {
    const auto& order = levelGroupCache.levelsInRightOrder;
    if (currentLevelIndexInGroup < 0 || currentLevelIndexInGroup >= static_cast<int>(order.size())) return nullptr;
    return &order[static_cast<size_t>(currentLevelIndexInGroup)];
}

void LevelService::Initialize() {
    UpdateLevelGroupData();
}

// The walk needs a level somewhere in the groups and a level number of at least 1: without a level
// there is no answer (the mapping stays as it was), and a stored level below 1 is put back to 1.
void LevelService::UpdateLevelGroupData() {
    const auto levels = Levels();
    const std::vector<ReferenceLevelGroup> empty;
    const auto& groups = levels ? levels->LevelsGroups() : empty;
    if (groups.empty() || levels->TotalLevelsCount() <= 0) {
        engine::Log::Error("LevelService: the levels data holds no level; no level can be mapped");
        return;
    }
    int n = CurrentGlobalLevelNumber();
    if (n < 0) {
        engine::Log::Error("LevelService: the stored level " + std::to_string(n + 1) + " is below 1; level 1 is used");
        playerDataService->SetCurrentLevel(1);
        n = 0;
    }
    const int groupCount = static_cast<int>(groups.size());
    int k = 0;
    int start = 0;
    // Lays the groups end to end, over and over, until one holds n; k counts groups across passes.
    // With groups of 3 and 2 levels and n = 6, the ranges are 0-2, 3-4 and 5-7, so the walk stops
    // at k = 2: group 0 again, index 6 - 5 = 1, on repeat since k has reached the group count of
    // 2.
    for (;; ++k) {
        const int end = start + static_cast<int>(groups[static_cast<size_t>(k % groupCount)].levels.size());
        if (start <= n && n < end) break;
        start = end;
    }
    currentLevelIndexInGroup = n - start;
    areLevelsOnRepeat = randomLevelsSequenceInGroup = k >= groupCount;
    // Rebuilding only on a change of group keeps one shuffled order for the stay in that group.
    // The random flag is set before this, as CreateLevelGroupCache reads it.
    if (k % groupCount != currentGroupIndex) {
        currentGroupIndex = k % groupCount;
        levelGroupCache = CreateLevelGroupCache(groups[static_cast<size_t>(currentGroupIndex)]);
    }
}

LevelService::LevelGroupCache LevelService::CreateLevelGroupCache(const ReferenceLevelGroup& group) const {
    LevelGroupCache cache;
    cache.referenceGroup = group;
    cache.levelsInRightOrder = randomLevelsSequenceInGroup
                                   ? ArrayExtension::RandomObjects(group.levels, static_cast<int>(group.levels.size()))
                                   : group.levels;
    return cache;
}

void LevelService::StartLevel(int globalLevelNumber) {
    SetCurrentGlobalLevelNumber(globalLevelNumber);
    // Needed as well, because the setter returns without mapping when the number is already
    // stored.
    UpdateLevelGroupData();
    LoadLevel(false);
    lastLevelResult.reset();
    if (lobby) HideLobby();
    // A fresh count for each started level. RestartSegment does not pass here, so mistakes made
    // before a replay stay counted.
    mistakesController = std::make_unique<Sprocklet::Game::LevelMistakesController>(Levels());
    if (GameManager* game = GameManager::InstanceIfExist()) game->SetWasGameStarted(true);
}

void LevelService::LoadLevel(bool isReplaySegment) {
    isLastFinishLevel = false;
    DisposeActiveLevel();
    const ReferenceLevel* reference = CurrentReferenceLevel();
    if (!reference || !levelGroupCache.referenceGroup) {
        engine::Log::Error("LevelService: no level is mapped for level number " +
                           std::to_string(playerDataService->CurrentLevel()) + "; nothing is loaded");
        return;
    }
    const ReferenceLevel level = *reference;
    engine::scene::SceneObject& object = engine::scene::SceneObject::Create(level.Id());
    auto& created = object.AddComponent<Sprocklet::Game::Level>();
    // Set before Initialize, since the callback passed there raises the event with activeLevel.
    activeLevel = &created;
    created.Initialize(
        *levelGroupCache.referenceGroup, level,
        [this] {
            if (onSegmentStart.Count() > 0) onSegmentStart.Raise(activeLevel);
        },
        0, isReplaySegment);
    GameManager* game = GameManager::InstanceIfExist();
    if (game && game->GameRoot()) object.GetTransform().SetParent(game->GameRoot(), false);
}

// Does nothing without a running level, so it may be called repeatedly. The segment index is read
// first, while the level still exists.
void LevelService::DisposeActiveLevel() {
    Sprocklet::Game::Level* level = activeLevel.Get();
    if (!level) return;
    lastSegmentIndex = level->CurrentSegmentIndex();
    level->Dispose();
    engine::scene::Destroy(&level->GetSceneObject());
    activeLevel.Reset();
}

void LevelService::RestartSegment() {
    LoadLevel(true);
}

void LevelService::ExitLevel() {
    DisposeActiveLevel();
}

void LevelService::StopAndFinishLevel(bool isWin, int /*lastSegmentIndex*/) {
    // On a win the finish event is raised while the level still exists and the old number is
    // stored; then the level goes, the number advances and PrepareLevelExit follows. A loss leaves
    // the number alone, so the same level is up next.
    if (isWin) {
        auto events = ServicesHub::Instance().GameEventService();
        events->LevelEvents().FinishLevel(LevelResult::Complete);
        DisposeActiveLevel();
        SetCurrentGlobalLevelNumber(CurrentGlobalLevelNumber() + 1);
        events->ResultEvents().PrepareLevelExit();
        playerDataService->SetWasMenuAnimationShown(false);
    } else {
        DisposeActiveLevel();
    }
    lastLevelResult = isWin ? LevelResult::Complete : LevelResult::Fail;
    SwitchToResult();
}

void LevelService::SwitchToResult() {
    const auto levels = Levels();
    const LevelsData::MoneySettings money = levels ? levels->SettingsMoney() : LevelsData::MoneySettings{};
    const int stars = mistakesController ? mistakesController->GetStarsCountForLevel() : 3;
    const ReferenceLevel* reference = CurrentReferenceLevel();
    const bool bonus = reference && reference->IsBonus();
    const int coins = Sprocklet::Game::LevelCollectiblesHandler::CollectedCoins();

    GameManager* game = GameManager::InstanceIfExist();
    std::shared_ptr<Sprocklet::Game::ILevelFlow> flow = game ? game->LevelFlow() : nullptr;
    if (!flow) {
        engine::Log::Error("LevelService: no screen flow to hand the level result to");
        return;
    }
    std::shared_ptr<ICurrencyService> currency = ServicesHub::Instance().CurrencyService();
    auto settings = std::make_shared<Sprocklet::Game::LevelResultSettings>();
    settings->currentStarsCount = currency->GetStars();
    // Collected coins plus a reward per star: 10 coins, 2 stars and a reward of 50 give 10 + 2 *
    // 50 = 110. The multiplier is passed on separately and is not applied here.
    settings->coinsReward = coins + stars * (bonus ? money.bonusMoneyReward : money.maxMoneyReward);
    settings->coinsRewardMultiplier = bonus ? money.bonusMoneyMultiplier : money.moneyMultiplier;
    settings->starsReward = stars;
    settings->currentShapeStarsCount = 1;
    settings->nextShapeStarsCount = [] { return 1; };
    // Held weakly because the flow itself receives these settings; a strong capture could keep the
    // two alive through each other.
    std::weak_ptr<Sprocklet::Game::ILevelFlow> weakFlow = flow;
    settings->onHide = [weakFlow] {
        if (auto f = weakFlow.lock()) f->CloseCurrentState();
    };
    const auto pay = [currency](int count, const std::string& category, const std::string& itemId) {
        currency->EarnMoney(count, category, itemId);
    };
    settings->onGetCoins = pay;
    settings->onGetCoinsAd = pay;
    settings->onGetStars = [](int) {};
    settings->onRewardComplete = [] { engine::Log::Info("OnRewardComplete"); };
    settings->getCurrency = [currency] { return currency->GetMoney(); };

    // The settings go in before the transition, so the state can find them on entry. The ordinary
    // result uses different names for the state and the transition, the bonus one the same name
    // for both.
    flow->SetStateSettings(bonus ? "ResultBonus" : "win", settings);
    flow->ExecuteTransition(bonus ? "ResultBonus" : "to_result");
}

Sprocklet::Game::ILobby* LevelService::Lobby() const {
    engine::scene::SceneObject* object = lobby.Get();
    return object ? object->GetComponent<Sprocklet::Game::ILobby>() : nullptr;
}

// Shows the existing lobby again if there is one, otherwise instantiates it from its blueprint.
// Both ways end in CheckLobby, which initializes the lobby each time and returns at once if
// loading failed.
void LevelService::CreateLobby() {
    if (engine::scene::SceneObject* object = lobby.Get()) {
        object->SetActive(true);
    } else {
        auto blueprint =
            engine::content::ContentManager::Load<engine::scene::SceneObject>(Sprocklet::Paths::Lobby::LobbyRoom);
        if (!blueprint) {
            engine::Log::Error(std::string("LevelService: no lobby blueprint at ") +
                               Sprocklet::Paths::Lobby::LobbyRoom);
        } else {
            GameManager* game = GameManager::InstanceIfExist();
            lobby = &engine::scene::Instantiate(blueprint.get(), game ? game->GameRoot() : nullptr);
        }
    }
    CheckLobby();
}

void LevelService::CheckLobby() {
    Sprocklet::Game::ILobby* menuLobby = Lobby();
    if (!menuLobby) return;
    menuLobby->Initialize(Sprocklet::Upgrade::PlumberSkinType::None);
    if (onLobbyInitialized.Count() > 0) {
        const ReferenceLevel* reference = CurrentReferenceLevel();
        onLobbyInitialized.Raise(reference ? reference->themeType : ThemeType::None);
    }
}

void LevelService::HideLobby() {
    if (engine::scene::SceneObject* object = lobby.Get()) object->SetActive(false);
}

void LevelService::ReloadPlumberSkin() {
    Sprocklet::Game::Level* level = activeLevel.Get();
    LevelSegmentBase* segment = level ? level->ActiveSegment() : nullptr;
    if (BaseLevelController* controller = segment ? segment->LevelResultsController() : nullptr)
        controller->ReloadPlumberSkin();
}

// Without start only the stored number and the mapping change; a running level stays as it is.
void LevelService::UaJumpToLevel(int level, bool start) {
    SetCurrentGlobalLevelNumber(level);
    if (start) StartLevel(level);
}

}  // namespace Vexo::Services
