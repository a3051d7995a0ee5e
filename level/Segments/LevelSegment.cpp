/*
 * Builds the working parts of a pipe segment on top of its template, judges the route when liquid
 * reaches a final connector, and takes everything down again. Initialize hands the water
 * controller the connector list, and its event leads into OnFinalConnector, which looks up the
 * accepted liquids, informs the result controller, settles the collectibles and ends in Complete.
 * The result controller may be null, so each use after setup checks it. Characters must exist
 * before a result controller is made, and collectibles before the pet. Reset and disposal release
 * the controller before the characters.
 */
#include "level/Segments/LevelSegment.h"

#include <algorithm>
#include <cctype>

#include "engine/core/base/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/Scene.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/Storage/CustomPlayerPrefs.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Contracts/IGameRoot.h"
#include "level/Contracts/IRoomMarker.h"
#include "level/Controllers/BaseLevelController.h"
#include "level/Controllers/LevelKindControllers.h"
#include "level/Destructibles/LevelObjectDestructionHandler.h"
#include "level/Game/Level.h"
#include "level/Host/OptionalServices.h"
#include "level/Mud/LevelMudHandler.h"
#include "level/Pets/PetController.h"
#include "level/Sand/LevelSandHandler.h"
#include "level/Tutorials/SandTutorial.h"
#include "level/Tutorials/TutorialController.h"
#include "puzzle/Network/PipesController.h"
#include "puzzle/Network/WaterEffectController.h"
#include "puzzle/Pipes/BaseConnector.h"
#include "puzzle/Pipes/Pump.h"
#include "services/Assets/IAssetServices.h"
#include "services/Data/Pets/PetsData.h"
#include "services/DataHub/DataHub.h"
#include "services/Player/IPlayerDataService.h"

using engine::Vector3;
using engine::tween::Ease;
using Sprocklet::Pipes::BaseConnector;
using PetPlace = Sprocklet::Data::PetsData::PetPlace;
using Modules::General::HelperClasses::CustomPlayerPrefs;

// Only the authored fields are registered here. References and handlers made during a run are left
// out, and Initialize or later calls fill them.
ENGINE_REGISTER_TYPE(LevelSegment) {
    using S = LevelSegment;
    r.Name("LevelSegment").Base<LevelSegmentBase>().Constructor<>();
    r.Field("isAllConnectorsRequire", &S::isAllConnectorsRequire).Field("tutorialStartPoint", &S::tutorialStartPoint);
    r.Field("finalConnectorsList", &S::finalConnectorsList);
    r.Field("shouldPreZoomFinalObject", &S::shouldPreZoomFinalObject);
}

namespace {

// Null when no player service is registered, so each caller checks the result before using it.
std::shared_ptr<Vexo::Services::IPlayerDataService> PlayerData() {
    return Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>();
}

// An empty list contains nothing, so a final connector with no accepted liquids ends up on the
// wrong-liquid path of OnFinalConnector.
bool Contains(const std::vector<Sprocklet::Pipes::LiquidType>& list, Sprocklet::Pipes::LiquidType liquid) {
    return std::find(list.begin(), list.end(), liquid) != list.end();
}

}  // namespace

// Copies the base and the authored fields only. The pet, mud handler, tutorials, liquid container,
// pet sequence and sand subscriptions start empty in the copy, and its own Initialize has to make
// them.
LevelSegment::LevelSegment(const LevelSegment& other)
    : engine::content::SerializedComponent<LevelSegment, LevelSegmentBase>(other),
      isAllConnectorsRequire(other.isAllConnectorsRequire),
      tutorialStartPoint(other.tutorialStartPoint),
      finalConnectorsList(other.finalConnectorsList),
      shouldPreZoomFinalObject(other.shouldPreZoomFinalObject) {}

// Defined here rather than in the header because the unique_ptr members need the complete
// LevelMudHandler and PetController types to delete them.
LevelSegment::~LevelSegment() = default;

// The joints are the keys of the list, so a second list is filled with remapped keys and then
// replaces the first, instead of changing keys in place. The accepted liquids are carried over
// unchanged.
void LevelSegment::RemapReferences(engine::scene::Remapper& remapper) {
    LevelSegmentBase::RemapReferences(remapper);
    Sprocklet::Pipes::FinalConnectorsList remapped;
    for (const auto& [joint, liquids] : finalConnectorsList) {
        engine::scene::Ref<BaseConnector> copy = joint;
        remapper.Remap(copy);
        remapped.Add(copy, liquids);
    }
    finalConnectorsList = remapped;
}

// Takes the text between the first and the second underscore, or up to the end when there is no
// second one. For "Room_Kitchen_01" the underscores are at 4 and 12, so seven characters from
// position 5 give "kitchen"; "Pump_A" gives "a".
std::string LevelSegment::NameKey(const std::string& name) {
    std::string part = name;
    if (const size_t first = name.find('_'); first != std::string::npos) {
        const size_t second = name.find('_', first + 1);
        part = name.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    }
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for non-ASCII text.
    std::transform(part.begin(), part.end(), part.begin(), [](unsigned char c) { return std::tolower(c); });
    return part;
}

// InitializeBase comes first: the level is read when the result controller is chosen, and the
// character spawner has to exist by the time that controller places the characters.
void LevelSegment::Initialize(Sprocklet::Game::Level& owner, const std::string& segmentId) {
    InitializeBase(owner, segmentId);

    auto& pipes = GetSceneObject().AddComponent<Sprocklet::Pipes::PipesController>();
    pipesController = &pipes;
    // The first connected hose shows that the player has understood the hint, so the general
    // tutorial ends there. Further connections find no tutorial and change nothing.
    pipes.OnHoseConnected.Add(GetOwner(), [this] { StopGeneralTutorial(); });

    waterEffectController = GetComponent<Sprocklet::Pipes::WaterEffectController>();
    if (auto* water = waterEffectController.Get()) {
        // Subscribed before the controller is initialized, so the handler is in place before any
        // route can be judged.
        water->OnFinalPipeConnected.Add(GetOwner(), [this](BaseConnector* joint) { OnFinalConnector(joint); });
        // The connector list is passed by address, not copied, so it has to be remapped to this
        // segment's own joints before this point.
        water->Initialize(&pipes, firstConnector.Get(), &finalConnectorsList, isAllConnectorsRequire, isRoomless);
    } else {
        engine::Log::Error("LevelSegment '" + segmentId +
                           "': the segment root has no WaterEffectController; its route is never judged");
    }
    // Runs with or without a water controller, so the pipes are still set up when the route cannot
    // be judged.
    pipes.Initialize();

    InitializeResultsController();
    mudHandler = std::make_unique<LevelMudHandler>(GetTransform());
    collectiblesHandler = std::make_shared<Sprocklet::Level::LevelCollectiblesHandler>(GetTransform());
    // Has to follow the creation of the collectibles handler: ShowPet returns at once when there
    // is none or when it has no hidden items.
    ShowPet();

    // Missing player data counts as a tutorial not yet completed, so the sand is still watched.
    auto player = PlayerData();
    if (!player || !player->WasSandTutorialCompleted()) {
        // These subscriptions get an anchor of their own instead of the segment's owner, so
        // OnSandCut can end them all at once while the segment lives on.
        sandSubscriptions = std::make_unique<engine::LifetimeAnchor>();
        for (auto* sand : GetComponentsInChildren<LevelSandHandler>(true))
            sand->OnCutOccured.Add(sandSubscriptions->GetOwner(), [this] { OnSandCut(); });
    }
}

// Picks the controller by level kind. A roomless segment accepts any kind; one with a room needs a
// kind other than None, Dungeon or Builder. A missing level counts as None.
void LevelSegment::InitializeResultsController() {
    const Sprocklet::Game::Level* owner = GetLevel();
    const LevelContentType kind = owner ? owner->Reference().levelSpecialType : LevelContentType::None;
    if (!isRoomless &&
        (kind == LevelContentType::None || kind == LevelContentType::Dungeon || kind == LevelContentType::Builder)) {
        engine::Log::Error("LevelSegment '" + Id() + "': level kind " + std::to_string(static_cast<int>(kind)) +
                           " has no result controller for a pipe segment; it is judged without a finish scene");
        // The controller stays null here, and OnFinalConnector still completes the segment, only
        // without calling a finish on it.
        return;
    }
    levelResultsController = CreateLevelController(kind, *this, false);
    levelResultsController->CreateCharacters(plumberSpawnPoint, girlSpawnPoint);
    levelResultsController->StartLevel();
}

// Shows the player's pet if one is chosen, the level is not a sand one and there are hidden items
// to find. The first appearance ever gets a camera move; otherwise the pet is simply placed. In a
// Thief level it stands at the girl's place instead of the plumber's.
void LevelSegment::ShowPet() {
    const Sprocklet::Game::Level* owner = GetLevel();
    const bool isThief = owner && owner->Reference().levelSpecialType == LevelContentType::Thief;
    const CharacterPlace& place = isThief ? girlSpawnPoint : plumberSpawnPoint;
    auto player = PlayerData();
    if (!player || player->Skins().Pet() == Sprocklet::Upgrade::PetType::None) return;
    if (owner && owner->SpecialMechanicType() == SpecialMechanicsType::Sand) return;
    if (!collectiblesHandler || !collectiblesHandler->HasHiddenItems()) return;

    auto* game = Sprocklet::Game::IGameRoot::Find();
    engine::render::Camera* camera = game ? game->GameCamera() : nullptr;
    // Without a camera or a spawn point the pet takes the plain path and the first-time flag stays
    // set, so a later segment can still play the camera move.
    if (!player->IsFirstPetAppiaringInGame() || !camera || !place.spawnPoint) {
        CreatePet(place, false);
        return;
    }
    // Cleared before the sequence starts, so an interrupted show is not played again.
    player->SetIsFirstPetAppiaringInGame(false);

    // The game camera and its second camera (the first being itself); with no second one, only the game camera.
    std::vector<engine::render::Camera*> cameras{camera};
    const auto under = camera->GetSceneObject().GetComponentsInChildren<engine::render::Camera>(true);
    if (under.size() > 1 && under[1] != camera) cameras.push_back(under[1]);

    auto pets = Sprocklet::Data::DataHub::Instance()->Pets();
    const Vector3 offset = pets ? pets->GetPetOffsetByPlace(PetPlace::Level) : Vector3{};
    const Vector3 spot = place.spawnPoint->Position();
    auto& cameraTransform = camera->GetTransform();
    const Vector3 back = cameraTransform.Position();
    // The offset is mirrored by the side the character looks to: with the spot at x 3 and an
    // offset of 2, Left gives 1 and Right gives 5. The depth stays that of the camera, so it only
    // moves across the plane.
    const Vector3 target{place.lookSide == SpawnSide::Left ? spot.x - offset.x : spot.x + offset.x, spot.y + offset.y,
                         back.z};

    const engine::Owner owned = GetOwner();
    const CharacterPlace petPlace = place;
    // Timeline in seconds: the camera moves to the pet from 0 to 1 while the size goes to 10 by
    // 0.7, the pet appears at 0.6 and fetches coins at 0.7, the view holds until 2, and position
    // and size return by 2.7.
    petSequence = engine::tween::NewSequence(owned);
    petSequence.SetUpdate(true);
    petSequence.Append(engine::tween::Move(cameraTransform, target, 1.f).SetEase(Ease::OutBack));
    petSequence.InsertCallback(0.6f, [this, petPlace] {
        Sprocklet::Game::PlaySound("pet_ingame_respawn");
        CreatePet(petPlace, true);
    });
    for (auto* c : cameras) petSequence.Insert(0.f, engine::tween::OrthoSize(*c, 10.f, 0.7f).SetEase(Ease::OutSine));
    petSequence.InsertCallback(0.7f, [this] {
        // Both are checked when the callback runs, not when it is scheduled, because either may be
        // gone by then.
        if (petController && collectiblesHandler) petController->BringCoins(*collectiblesHandler, true);
    });
    petSequence.AppendInterval(1.f);
    // Returns to the position recorded before the move, while the size goes to cameraOrthosize
    // rather than to a recorded value.
    petSequence.Append(engine::tween::Move(cameraTransform, back, 0.7f).SetEase(Ease::OutSine));
    for (auto* c : cameras)
        petSequence.Join(engine::tween::OrthoSize(*c, cameraOrthosize, 0.7f).SetEase(Ease::OutSine));
}

// Replaces any earlier pet after disposing it. On a first appearance the coins are left to the
// later callback in ShowPet, so the entrance animation gets a head start of 0.1 seconds.
void LevelSegment::CreatePet(const CharacterPlace& place, bool firstTime) {
    if (petController) petController->Dispose();
    petController = std::make_unique<PetController>(place, PetPlace::Level);
    if (firstTime) {
        petController->PlayInitAnimation();
    } else if (collectiblesHandler) {
        petController->BringCoins(*collectiblesHandler, false);
    }
}

// Looks for an unseen pump first and an unseen room second, and returns at most one of them per
// call. What has been seen is kept in the player prefs under the name key, so objects whose names
// give the same key share one showing.
std::optional<Vector3> LevelSegment::ZoomTargetPosition(std::optional<float>& orthoSize) {
    orthoSize.reset();
    if (!shouldPreZoomFinalObject) return std::nullopt;
    if (auto* pump = GetComponentInChildren<Sprocklet::Pipes::Pump>()) {
        // Set before the seen check, so a pump that was already shown leaves 7 in orthoSize even
        // when no position is returned. A room found afterwards overwrites it.
        orthoSize = PumpZoomSize;
        engine::scene::Transform* parent = pump->GetTransform().Parent();
        const std::string key =
            "pump_" + NameKey(parent ? parent->GetSceneObject().Name() : pump->GetSceneObject().Name());
        if (!CustomPlayerPrefs::GetBool(key, false)) {
            // Marked as seen when the target is handed out, not when the zoom has finished.
            CustomPlayerPrefs::SetBool(key, true);
            return pump->GetTransform().Position();
        }
    }
    if (auto* marker = GetComponentInChildren<Sprocklet::Game::IRoomMarker>()) {
        auto& markerObject = dynamic_cast<engine::scene::Component&>(*marker);
        const std::string key = "room_" + NameKey(markerObject.GetSceneObject().Name());
        if (!CustomPlayerPrefs::GetBool(key, false)) {
            CustomPlayerPrefs::SetBool(key, true);
            const float size = marker->OrthoSize();
            // The height is raised to at least 1 to avoid dividing by zero.
            const float aspect = static_cast<float>(engine::render::Screen::Width()) /
                                 static_cast<float>(std::max(1, engine::render::Screen::Height()));
            // Narrower screens get a larger size. With a marker size of 15 and an aspect of 0.5,
            // 10 is scaled by 1.125 to 11.25, within the limits 7.5 and 15; an aspect of 1.5 gives
            // 3.75, which is raised to 7.5. The max in the upper limit keeps it from falling below
            // the lower one, which std::clamp requires.
            float s = size - 5.f;
            s = s * (0.5625f / aspect);
            s = std::clamp(s, (size - 5.f) * 0.75f, std::max(size, (size - 5.f) * 0.75f));
            orthoSize = s;
            return markerObject.GetTransform().Position() + Vector3::Up() * 4.5f;
        }
    }
    return std::nullopt;
}

// Judges the connector that the liquid reached. A null connector, or one missing from the list,
// leaves the segment uncompleted.
void LevelSegment::OnFinalConnector(BaseConnector* connector) {
    if (!connector) return;
    std::vector<LiquidType> accepted;
    if (!finalConnectorsList.TryGetValue(engine::scene::Ref<BaseConnector>(connector), accepted)) {
        engine::Log::Error("LevelSegment '" + Id() + "': connector '" + connector->GetSceneObject().Name() +
                           "' is not a final connector of this segment");
        return;
    }
    const LiquidType liquid = connector->Liquid();
    // None among the accepted liquids marks a connector that fails whatever arrives, and it is
    // tested first: a list of None and Water fails even for Water. The flag is rewritten on each
    // judgement, so an earlier failure does not linger.
    isPlumberFail = Contains(accepted, LiquidType::None);
    BaseLevelController* results = levelResultsController.get();
    if (isPlumberFail) {
        if (results) results->UnsuccessfulFinish(LiquidType::None, plumberSpawnPoint);
        Complete(false, liquid);
        return;
    }
    if (Contains(accepted, liquid)) {
        if (results) results->SuccessfulFinish(liquid, girlSpawnPoint);
        // Stashed before Complete, so listeners of the completion event find the collectibles
        // already settled.
        if (collectiblesHandler) collectiblesHandler->Stash();
        Complete(true, liquid);
        return;
    }
    if (results) results->UnsuccessfulFinish(liquid, girlSpawnPoint);
    auto* game = Sprocklet::Game::IGameRoot::Find();
    // Without a game root, no-fail counts as off and the counts are reset.
    if (collectiblesHandler && !(game && game->IsNoFailTurnedOn())) collectiblesHandler->ResetCounts();
    if (auto* pipes = pipesController.Get())
        for (const auto& pipe : pipes->pipesOnLevel)
            if (auto* pump = dynamic_cast<Sprocklet::Pipes::Pump*>(pipe.Get())) {
                // Only a pump that owns the reached connector breaks; the others on the level stay
                // intact.
                const auto& joints = pump->Connectors;
                if (std::any_of(joints.begin(), joints.end(),
                                [connector](const auto& j) { return j.Get() == connector; }))
                    pump->Break();
            }
    Complete(false, liquid);
}

// Does not settle collectibles, unlike the base version, because OnFinalConnector has done so
// already. A direct caller has to handle them itself.
void LevelSegment::Complete(bool isSuccessfullyCompleted, LiquidType liquidType) {
    finalLiquidType = liquidType;
    if (isSuccessfullyCompleted)
        for (const auto& [joint, accepted] : finalConnectorsList)
            if (Contains(accepted, LiquidType::Fire) && Contains(accepted, LiquidType::Petrol)) {
                // On success, one final connector accepting both Fire and Petrol is enough to
                // report Fire, even if Petrol arrived or another connector was reached. A failure
                // keeps the liquid it was given.
                finalLiquidType = LiquidType::Fire;
                break;
            }
    RaiseComplete(isSuccessfullyCompleted);
}

// After the base hints, a delayed check offers at most one tutorial: the general one until the
// first segment is completed, and the sand one only after that.
void LevelSegment::UpdateTutorials() {
    LevelSegmentBase::UpdateTutorials();
    engine::tween::DelayedCall(
        GetOwner(), TutorialsDelay,
        [this] {
            auto player = PlayerData();
            if (!player) return;
            if (!player->WasFirstSegmentCompleted()) {
                // UpdateTutorials may be called repeatedly, and this keeps a second controller
                // from being added.
                if (generalTutorialController) return;
                auto& tutorial = GetSceneObject().AddComponent<TutorialController>();
                // Stored before the attempt to play, because StopGeneralTutorial finds the
                // component through this reference when the attempt fails.
                generalTutorialController = &tutorial;
                auto* pipes = pipesController.Get();
                if (!pipes || !tutorial.TryPlayTutorial(pipes->pipesOnLevel, firstConnector.Get()))
                    StopGeneralTutorial();
            } else if (!player->WasSandTutorialCompleted() && tutorialStartPoint && !sandTutorial) {
                auto& tutorial = GetSceneObject().AddComponent<SandTutorial>();
                sandTutorial = &tutorial;
                const Vector3 start = tutorialStartPoint->Position();
                // The gesture runs 1.5 units straight down: from y 4 to y 2.5.
                tutorial.TryPlayTutorial(start, start + Vector3::Down() * 1.5f);
            }
        },
        true);
}

// Does nothing when no tutorial exists, so the hose event, a failed start and disposal can all
// call it in any order.
void LevelSegment::StopGeneralTutorial() {
    if (TutorialController* tutorial = generalTutorialController.Get()) {
        tutorial->StopTutorial();
        engine::scene::DestroyImmediate(tutorial);
    }
    generalTutorialController.Reset();
}

// The first cut on any sand handler completes the tutorial for good: the saved flag stops
// UpdateTutorials from offering it again, and killing the anchor ends the subscriptions to the
// other handlers too.
void LevelSegment::OnSandCut() {
    if (auto player = PlayerData()) player->SetWasSandTutorialCompleted(true);
    if (SandTutorial* tutorial = sandTutorial.Get()) engine::scene::Destroy(tutorial);
    sandTutorial.Reset();
    // Dropped after this raise: the anchor's subscriptions are skipped from now on.
    if (sandSubscriptions) sandSubscriptions->Kill();
}

// Made on first request and then reused. The plain child used when the effect is missing is
// remembered as well, so the error is not logged again for each request.
engine::scene::Transform* LevelSegment::LiquidContainer() {
    if (liquidContainer) return liquidContainer.Get();
    auto assets = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IAssetServices>();
    auto blueprint = assets ? assets->VFXService().LoadVFXLiquidContainer() : nullptr;
    if (!blueprint) {
        engine::Log::Error("LevelSegment '" + Id() + "': no liquid container effect; droplets go under the segment");
        liquidContainer = &GetSceneObject().CreateChild("LiquidContainer").GetTransform();
        return liquidContainer.Get();
    }
    liquidContainer = &engine::scene::Instantiate(blueprint.get(), &GetTransform()).GetTransform();
    return liquidContainer.Get();
}

// The water controller received its own start connector in Initialize, so both have to change.
// Before Initialize there is no controller, and the stored value is passed on later.
void LevelSegment::SetInitConnector(BaseConnector* connector) {
    firstConnector = connector;
    if (auto* water = waterEffectController.Get()) water->initialConnector = connector;
}

// Repeats the base steps instead of calling the base, which would choose the result controller
// without this class's check of the level kind. New characters must be set up before the new
// controller places them.
void LevelSegment::ResetSegment() {
    DisposeResultsController();
    DisposeCharacters();
    InitCharacters();
    InitializeResultsController();
    for (auto* destructible : GetComponentsInChildren<Sprocklet::Level::LevelObjectDestructionHandler>(true))
        destructible->Reset();
    if (mudHandler) mudHandler->Reset();
    if (collectiblesHandler) collectiblesHandler->ResetCollectibles();
    if (auto* pipes = pipesController.Get()) pipes->ResetPipes();
    if (auto* water = waterEffectController.Get()) {
        water->Reset();
        water->TryStopLiquidSound();
    }
}

void LevelSegment::DisposeSegment() {
    StopGeneralTutorial();
    // Killed before the pet and collectibles are released, since its callbacks use both and could
    // otherwise create a new pet in a disposed segment.
    petSequence.Kill();
    DisposeResultsController();
    if (collectiblesHandler) collectiblesHandler->Dispose();
    collectiblesHandler.reset();
    if (petController) petController->Dispose();
    petController.reset();
    mudHandler.reset();
    DisposeCharacters();
}
