/*
 * Tallies collected items in two layers: each handler counts its own segment, and one shared store
 * keeps the level's counts and the last coin payout across handlers. Collection events feed the
 * segment counts, which reach the store only through Stash. A level finish with a Complete result
 * stashes first, then pays from the store; any finish ends by zeroing both layers. Counts are
 * indexed by item type through Index.
 */
#include "level/Collectibles/LevelCollectiblesHandler.h"

#include <algorithm>

#include "engine/core/base/FrameHooks.h"
#include "engine/core/math/Random.h"
#include "level/Host/OptionalServices.h"
#include "services/DataHub/DataHub.h"
#include "services/Events/IGameEventService.h"

namespace Sprocklet::Level {

namespace {
struct CollectedStore {
    int collectedCoins = 0;
    std::array<int, LevelCollectiblesHandler::TypesCount> collectedOnLevel{};
};

CollectedStore& Store() {
    return engine::Systems::Get<CollectedStore>();
}

// Keeps array access in bounds: Coin gives 1 and Key gives 2, while a value outside 0 to 2 falls
// into slot 0, which is never paid out.
int Index(LevelCollectible::CollectibleType type) {
    const int index = static_cast<int>(type);
    return index >= 0 && index < LevelCollectiblesHandler::TypesCount ? index : 0;
}

Sprocklet::Services::Events::LevelEvents* LevelEvents() {
    auto events = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Services::Events::IGameEventService>();
    return events ? &events->LevelEvents() : nullptr;
}
}  // namespace

int LevelCollectiblesHandler::CollectedCoins() {
    return Store().collectedCoins;
}

void LevelCollectiblesHandler::SetCollectedCoins(int value) {
    Store().collectedCoins = value;
}

int LevelCollectiblesHandler::CollectedOnLevel(CollectibleType type) {
    return Store().collectedOnLevel[Index(type)];
}

void LevelCollectiblesHandler::ClearLevelCounts() {
    Store().collectedOnLevel.fill(0);
}

LevelCollectiblesHandler::LevelCollectiblesHandler(engine::scene::Transform& segmentRoot) {
    for (auto* item : segmentRoot.GetSceneObject().GetComponentsInChildren<LevelCollectible>(true))
        items.emplace_back(item);
    // Both callbacks capture this, so they hang on an owner that Dispose kills; the destructor
    // calls Dispose, and no event reaches a destroyed handler.
    const engine::Owner owner = subscriptions.GetOwner();
    LevelCollectible::OnCollect().Add(owner, [this](LevelCollectible* item) { OnCollect(item); });
    if (auto* events = LevelEvents())
        events->LevelFinished.Add(owner, [this](Modules::Analytics::LevelResult r) { OnLevelFinished(r); });
}

LevelCollectiblesHandler::~LevelCollectiblesHandler() {
    Dispose();
}

int LevelCollectiblesHandler::CollectedOnSegment(CollectibleType type) const {
    return collectedOnSegment[Index(type)];
}

std::vector<LevelCollectible*> LevelCollectiblesHandler::GetCollectiblesByType(CollectibleType type) const {
    std::vector<LevelCollectible*> list;
    for (auto& ref : items)
        if (auto* item = ref.Get(); item && item->ItemType() == type) list.push_back(item);
    return list;
}

bool LevelCollectiblesHandler::HasHiddenItems() const {
    return std::any_of(items.begin(), items.end(), [](auto& ref) { return ref && ref->Hidden(); });
}

void LevelCollectiblesHandler::Stash() {
    auto& level = Store().collectedOnLevel;
    // Zeroing each segment count as it moves makes a second Stash add nothing, so the finish can
    // stash again without counting items twice.
    for (int i = 0; i < TypesCount; ++i) {
        level[i] += collectedOnSegment[i];
        collectedOnSegment[i] = 0;
    }
}

void LevelCollectiblesHandler::ResetCounts() {
    ClearLevelCounts();
    collectedOnSegment.fill(0);
}

// Restarts the segment only: counts already stashed for the level stay.
void LevelCollectiblesHandler::ResetCollectibles() {
    for (auto& ref : items)
        if (auto* item = ref.Get()) item->ResetState(1.f);
    collectedOnSegment.fill(0);
}

void LevelCollectiblesHandler::Dispose() {
    subscriptions.Kill();
}

void LevelCollectiblesHandler::OnCollect(LevelCollectible* item) {
    if (!item) return;
    ++collectedOnSegment[Index(item->ItemType())];
    Sprocklet::Game::PlaySound(soundsList[engine::Random::Range(0, static_cast<int>(soundsList.size()))]);
}

void LevelCollectiblesHandler::OnLevelFinished(Modules::Analytics::LevelResult result) {
    if (result == Modules::Analytics::LevelResult::Complete) {
        // Must run before the payout, which reads only the level counts; otherwise the last
        // segment's items would go unpaid.
        Stash();
        auto currency = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ICurrencyService>();
        const auto levels = Sprocklet::Data::DataHub::Instance()->Levels();
        const int reward = levels ? levels->SettingsMoney().coinMoneyReward : 0;
        const auto& level = Store().collectedOnLevel;
        // With 4 coins and a reward of 5 this stores 20. It is stored even when there is no
        // currency service to pay it.
        Store().collectedCoins = level[Index(CollectibleType::Coin)] * reward;
        if (currency && Store().collectedCoins > 0)
            currency->EarnMoney(Store().collectedCoins, "finish", "collected_coins");
        if (currency) {
            // Holding 2 keys leaves room for 1, so 2 collected keys pay 1. The floor of 0 keeps
            // the clamp's range valid when the player already holds more than MaxKeys.
            const int room = std::max(0, MaxKeys - currency->GetKeys());
            const int keys = std::clamp(level[Index(CollectibleType::Key)], 0, room);
            if (keys > 0) currency->EarnKeys(keys);
        }
    }
    ResetCounts();
}

}  // namespace Sprocklet::Level
