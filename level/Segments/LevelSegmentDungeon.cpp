/*
 * Runs a segment that is won by filling carts. Initialize creates the pipes, water, characters and
 * carts, then gives the carts two ways back: a filled cart calls OnCartFilled, which moves the
 * stage index and tells the level, and the stop of the final cart calls Complete. Complete ends
 * the spawn and the flow, passes the carts' reward to the level service and raises the completion.
 */
#include "level/Segments/LevelSegmentDungeon.h"

#include "engine/core/base/Log.h"
#include "level/Carts/CartsController.h"
#include "level/Controllers/LevelKindControllers.h"
#include "level/Game/Level.h"
#include "puzzle/Network/PipesController.h"
#include "puzzle/Network/WaterEffectController.h"
#include "services/Data/Dungeon/DungeonData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

ENGINE_REGISTER_TYPE(LevelSegmentDungeon) {
    using S = LevelSegmentDungeon;
    r.Name("LevelSegmentDungeon").Base<LevelSegmentBase>().Constructor<>();
    r.Field("cartsSpawnRoot", &S::cartsSpawnRoot).Field("cartsEndRoot", &S::cartsEndRoot);
    r.Field("cartsTargetPoints", &S::cartsTargetPoints).Field("shouldUseCustomCartSpeed", &S::shouldUseCustomCartSpeed);
    r.Field("customSpeed", &S::customSpeed);
}

void LevelSegmentDungeon::Initialize(Sprocklet::Game::Level& owner, const std::string& segmentId) {
    InitializeBase(owner, segmentId);

    auto& pipes = GetSceneObject().AddComponent<Sprocklet::Pipes::PipesController>();
    pipesController = &pipes;
    waterEffectController = GetComponent<Sprocklet::Pipes::WaterEffectController>();
    // The water effect is given the address of an empty member list, as this segment has no final
    // connectors. A root without the component is logged and set-up goes on, so Complete tests the
    // reference again.
    if (auto* water = waterEffectController.Get())
        water->Initialize(&pipes, firstConnector.Get(), &noFinalConnectors, false, isRoomless);
    else
        engine::Log::Error("LevelSegmentDungeon '" + segmentId + "': the segment root has no WaterEffectController");
    pipes.Initialize();

    levelResultsController = std::make_shared<DungeonLevelController>(*this, segmentCharactersState, characterSpawner);
    levelResultsController->CreateCharacters(plumberSpawnPoint, girlSpawnPoint);

    auto& carts = GetSceneObject().AddComponent<CartsController>();
    cartsController = &carts;
    float speed = customSpeed;
    // With no dungeon data the speed falls to 0. customSpeed counts only when its flag is set, so
    // a value of 3 with the flag off is ignored.
    if (!shouldUseCustomCartSpeed) {
        auto data = Sprocklet::Data::DataHub::Instance()->DungeonData();
        speed = data ? data->DefaultMovementSpeed() : 0.f;
    }
    carts.Initialize(speed, cartsSpawnRoot.Get(), cartsEndRoot.Get(), cartsTargetPoints, &GetTransform(),
                     [this](int index) { OnCartFilled(index); });
    carts.SetSegment(this);
    carts.OnFinalCartStopped.Add(GetOwner(), [this] { Complete(true, LiquidType::None); });
    // Spawning comes after the filled callback, the segment and the final-stop listener are in
    // place, so a cart has somewhere to report to.
    carts.StartCartsSpawn();

    levelResultsController->StartLevel();
    SetCanApplyPlumberZoom(true);
}

void LevelSegmentDungeon::OnCartFilled(int index) {
    SetCharactersState(Sprocklet::Characters::CharactersState::HoseConnected, 2.f, {});
    // Stored before the change is sent, so a listener that reads CartIndex() sees the new stage.
    // It is -1 until the first cart is filled.
    cartIndex = index;
    if (Sprocklet::Game::Level* level = GetLevel()) level->SendSegmentChange();
}

void LevelSegmentDungeon::Complete(bool isSuccessfullyCompleted, LiquidType /*liquidType*/) {
    if (levelResultsController) levelResultsController->SuccessfulFinish(LiquidType::None, girlSpawnPoint);
    CartsController* carts = cartsController.Get();
    if (carts) carts->StopCartsSpawn();
    if (auto* water = waterEffectController.Get()) water->Reset();
    if (carts) {
        // The left carts are counted before the reward is read, and the amount reaches the service
        // before RaiseComplete, so completion handlers can find it there.
        carts->CountLeftCartsProgress();
        if (auto service = Vexo::Services::ServicesHub::Instance().LevelService())
            service->SetCustomLevelResultMoneyAmount(carts->LevelReward());
    }
    RaiseComplete(isSuccessfullyCompleted);
}

std::optional<Vexo::Services::ThemeType> LevelSegmentDungeon::CartTheme() const {
    auto service = Vexo::Services::ServicesHub::Instance().LevelService();
    // A missing service becomes an empty level reference, so the one test below covers both no
    // service and no running level.
    auto level = service ? service->ActiveLevel() : Vexo::Services::ILevelService::LevelRef{};
    if (!level) return std::nullopt;
    return level->GetCurrentLevelThemeType();
}

std::weak_ptr<Sprocklet::Characters::CharacterStates::SegmentCharactersState> LevelSegmentDungeon::CartCharactersState()
    const {
    return SegmentCharactersStatePtr();
}

std::vector<engine::physics3d::Collider*> LevelSegmentDungeon::GetActiveCartsColliders() const {
    const CartsController* carts = cartsController.Get();
    return carts ? carts->CartsColliders() : std::vector<engine::physics3d::Collider*>{};
}
