// The prop kinds: gas station, laboratory, pig farm, thief and dungeon; and the choice by kind.
#include "engine/core/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Instantiate.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterSpawner.h"
#include "level/Characters/SegmentCharactersState.h"
#include "level/Controllers/LevelKindControllers.h"
#include "level/Controllers/SegmentMarkers.h"
#include "level/Controllers/ThemeBasedBlueprintContainer.h"
#include "level/Destructibles/ExplosionInfluencedObject.h"
#include "level/Game/Level.h"
#include "level/Segments/LevelSegmentBase.h"
#include "puzzle/Helpers/ListBlueprintsContainer.h"
#include "puzzle/Liquids/LiquidSource.h"
#include "services/Assets/IAssetServices.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "util/Extensions/SceneNodeAnimationExtension.h"

using Sprocklet::Characters::Character;
using Sprocklet::Upgrade::PlumberSkinType;
using LiquidType = Sprocklet::Pipes::LiquidType;

namespace {
// Animator parameter of the converter model; it must match the name used in the model's animator,
// or the finishes have no effect on it.
constexpr const char* ConverterActive = "IsActive";

// Gives {-1, 1, 1} for a flipped item and {1, 1, 1} otherwise. The result is set as the model's
// local scale, so it replaces any scale the blueprint came with.
engine::Vector3 MirrorScale(bool flipped) {
    return {flipped ? -1.f : 1.f, 1.f, 1.f};
}

// Switches all such objects of the segment, whereas the bathroom switches the first one below the
// girl. Used by the gas station and laboratory failures.
void SwitchExplosionObjects(LevelSegmentBase* segment) {
    if (!segment) return;
    for (auto* object : segment->GetComponentsInChildren<ExplosionInfluencedObject>(true)) object->SwitchObjects();
}
}  // namespace

// ---- gas station ----

void GasLevelController::CreateCharacters(const CharacterPlace& plumber, const CharacterPlace& girl) {
    SpawnPlumber(plumber);
    SpawnSecond(RoleInLevel::GirlRefueling, girl, "Retro");
    // The start state is set before the segment check, so the characters are ready even if there
    // is no segment to furnish.
    SetStartState();
    auto* segment = Segment();
    if (!segment) return;
    // The flip item serves twice: its transform is the parent for the car and its flag decides the
    // mirroring. If it is missing, carRoot stays empty and the error branch below is taken.
    if (auto* flip = segment->GetComponentInChildren<SpeciallLevelFlipItem>(true)) {
        carRoot = &flip->GetTransform();
        isFlippedCarVFX = flip->IsFlipped();
    }
    Sprocklet::Game::Level* level = segment->GetLevel();
    // A segment without a level counts as theme None, which finds a car just if the container
    // lists an entry for None.
    const auto theme = level ? level->GetCurrentLevelThemeType() : Vexo::Services::ThemeType::None;
    isCadillac = theme == Vexo::Services::ThemeType::Thirteenth;
    auto* container = segment->GetComponentInChildren<ThemeBasedBlueprintContainer>(true);
    auto blueprint = container ? container->GetObjectByThemeType(theme) : nullptr;
    // Needs both a blueprint for the theme and a root to put it under. Failing either, the error
    // is logged and the setup goes on, so the girl and her material are still prepared.
    if (blueprint && carRoot) {
        auto& car = engine::scene::Instantiate(blueprint.get(), carRoot.Get());
        car.GetTransform().SetLocalScale(MirrorScale(isFlippedCarVFX));
        carModel = &car;
    } else {
        engine::Log::Error("GasLevelController: the segment has no car for theme " + Vexo::Services::EnumName(theme));
    }
    // Looked up after the car is instantiated; keep this order, as a marker that comes with the
    // car blueprint does not exist in the segment before that.
    carVfxMarker = FindMarker(MeshPart::Car_Gasoline);
    girlCharacter = FirstCharacter(RoleInLevel::GirlRefueling);
    auto* girlObject = FirstCharacterObject(RoleInLevel::GirlRefueling);
    renderer = FirstSharedMaterial(girlObject);
    // The material is shared, so a burnt texture left by an earlier failure is undone before this
    // segment is shown.
    SetCharacterTexture(girlObject, renderer, false);
}

void GasLevelController::SuccessfulFinish(LiquidType, const CharacterPlace&) {
    SetState(CharactersState::SuccessfulFinish, 2.f);
    activeEffect =
        CreateEffect(isCadillac ? "Finish_Gasoline_Car_Cadillac" : "Finish_Gasoline_Car", carVfxMarker.Get());
}

void GasLevelController::UnsuccessfulFinish(LiquidType, const CharacterPlace&) {
    // The objects are switched before the flame is created on the car marker.
    SwitchExplosionObjects(Segment());
    // Held in fireVFX and not in activeEffect, since Dispose destroys this handle.
    fireVFX = CreateEffect(isCadillac ? "Finish_Flame_Car_Cadillac" : "Finish_Flame_Car", carVfxMarker.Get());
    if (auto* fire = fireVFX.Get()) SceneNodeAnimationExtension::PlayFX(*fire);
    SetState(CharactersState::UnsuccessfullFinish, 2.f);
    Play("girl_auto_refueling_explosion");
    auto* girl = girlCharacter.Get();
    // Burns the girl's shared material. If she no longer exists, a null object is passed and the
    // material is still handed over.
    SetCharacterTexture(girl ? &girl->GetSceneObject() : nullptr, renderer, true);
}

void GasLevelController::Dispose() {
    BaseLevelController::Dispose();
    DestroyObject(fireVFX);
}

// ---- laboratory ----

void LaboratoryLevelController::CreateCharacters(const CharacterPlace& plumber, const CharacterPlace& girl) {
    SpawnPlumber(plumber);
    // The scientist is spawned under the gas station's GirlRefueling role, so a lookup by that
    // role finds her here.
    SpawnSecond(RoleInLevel::GirlRefueling, girl, "Scientist");
    SetStartState();
    auto* segment = Segment();
    if (!segment) return;
    // As with the gas station's car, this item gives both the parent for the converter and its
    // mirroring.
    if (auto* flip = segment->GetComponentInChildren<SpeciallLevelFlipItem>(true)) {
        teslaConverterRoot = &flip->GetTransform();
        isFlippedAlienVFX = flip->IsFlipped();
    }
    auto* list = segment->GetComponentInChildren<Vexo::HelperClasses::ListBlueprintsContainer>(true);
    // The empty list has to be ruled out before the random pick, which would otherwise index into
    // nothing.
    if (list && !list->Blueprints().empty() && teslaConverterRoot) {
        const auto& blueprints = list->Blueprints();
        // The index is used unchecked, so this relies on an exclusive upper bound: with three
        // blueprints it may be 0, 1 or 2.
        const auto& blueprint = blueprints[engine::Random::Range(0, static_cast<int>(blueprints.size()))];
        // A null entry in the list places no converter and logs nothing; the animator handle then
        // stays empty and both finishes skip it.
        if (blueprint) {
            auto& model = engine::scene::Instantiate(blueprint.get(), teslaConverterRoot.Get());
            model.GetTransform().SetLocalScale(MirrorScale(isFlippedAlienVFX));
            teslaModel = &model;
            animatorConverter = model.GetComponentInChildren<engine::anim::Animator>(true);
        }
    } else {
        engine::Log::Error("LaboratoryLevelController: the segment has no converter to place");
    }
    // The two markers are fetched after the converter is placed, so that markers belonging to the
    // model already exist by then.
    converterVfxMarker = FindMarker(MeshPart::TeslaConverter);
    teslaConverterExplosion = FindMarker(MeshPart::TeslaConverterExplosion);
}

void LaboratoryLevelController::SuccessfulFinish(LiquidType, const CharacterPlace&) {
    SetState(CharactersState::SuccessfulFinish, 2.f);
    // The animator is switched on here and off in UnsuccessfulFinish, so the two results leave the
    // converter in opposite states.
    if (auto* animator = animatorConverter.Get()) animator->SetBool(ConverterActive, true);
    vfx = CreateEffect("Lightning_Tesla", converterVfxMarker.Get());
}

void LaboratoryLevelController::UnsuccessfulFinish(LiquidType, const CharacterPlace&) {
    SetState(CharactersState::UnsuccessfullFinish, 2.f);
    SwitchExplosionObjects(Segment());
    if (auto* animator = animatorConverter.Get()) animator->SetBool(ConverterActive, false);
    Play("girl_auto_refueling_explosion");
    Play("plumber_cry01");
    // Uses the explosion marker, not the one of the success lightning. Both results share the vfx
    // handle, so Dispose has one effect to destroy.
    vfx = CreateEffect("Finish_Flame_TeslaConverter", teslaConverterExplosion.Get());
}

void LaboratoryLevelController::Dispose() {
    BaseLevelController::Dispose();
    DestroyObject(vfx);
}

// ---- pig farm ----

PigLevelController::PigLevelController(LevelSegmentBase& segment, StatePtr state, SpawnerPtr spawner,
                                       CharacterPlace pigPlace)
    : BaseLevelController(segment, std::move(state), std::move(spawner)), pigSpawner(std::move(pigPlace)) {}

void PigLevelController::CreateCharacters(const CharacterPlace& plumber, const CharacterPlace& girl) {
    SpawnPlumber(plumber);
    auto data = Sprocklet::Data::DataHub::Instance()->Characters();
    // The pig needs the character data, the spawner and a spawn point. If one is absent it is left
    // out, and the farmer and the hose are still set up.
    if (data && characterSpawner && pigSpawner.spawnPoint)
        characterSpawner->SpawnCharacter(RoleInLevel::Pig,
                                         data->GetSpecialRoomCharacterBlueprint(SpeciallRoomSkinType::Pig), pigSpawner);
    SpawnSecond(RoleInLevel::Farmer, girl, "Farmer");
    finalHose = FindMarker(MeshPart::PigFarmHose);
    SetStartState();
}

// Runs for success and failure alike, so the liquid that reached the end decides what the hose
// pours. None, a missing hose marker or a missing asset service gives no spill.
void PigLevelController::HoseSpill(LiquidType liquid) {
    auto assets = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IAssetServices>();
    if (!assets || !finalHose || liquid == LiquidType::None) return;
    auto blueprint = assets->VFXService().LoadWaterEffect(liquid, Sprocklet::Pipes::ConnectorEffectType::Hose);
    if (!blueprint) return;
    auto& effect = engine::scene::Instantiate(blueprint.get(), finalHose.Get());
    // The effect's liquid sources are all started one by one, then the first particle system
    // found, if there is one.
    for (auto* source : effect.GetComponentsInChildren<Sprocklet::Pipes::LiquidSource>()) source->Play();
    if (auto* particles = effect.GetComponentInChildren<engine::render::ParticleSystem>()) particles->Play();
}

void PigLevelController::SuccessfulFinish(LiquidType liquid, const CharacterPlace&) {
    SetState(CharactersState::SuccessfulFinish, 2.f);
    HoseSpill(liquid);
}

void PigLevelController::UnsuccessfulFinish(LiquidType liquid, const CharacterPlace&) {
    SetState(CharactersState::UnsuccessfullFinish, 2.f);
    HoseSpill(liquid);
}

void PigLevelController::Dispose() {
    BaseLevelController::Dispose();
    DestroyObject(activeEffect);
}

// ---- thief ----

void ThiefLevelController::CreateCharacters(const CharacterPlace& plumber, const CharacterPlace& girl) {
    SpawnSkin(RoleInLevel::Security, PlumberSkinType::Security, plumber);
    // A place marked as special goes through SpawnSecond, any other gets the robber skin; the role
    // is Thief either way.
    if (girl.isSpecialInRoomCharacter)
        SpawnSecond(RoleInLevel::Thief, girl, {});
    else
        SpawnSkin(RoleInLevel::Thief, PlumberSkinType::Robber, girl);
    security = FirstCharacter(RoleInLevel::Security);
    // Without a guard the dreams handle stays empty too, while the sleeping sound and the bubble
    // are still set up.
    if (auto* guard = security.Get()) {
        guard->SetCharacterEmotion(Sprocklet::Characters::EmotionType::Sleep);
        guard->SetCharacterAnim(Sprocklet::Characters::AnimTrigger::Security_Idle_Sleeping);
        securityDreams = guard->GetComponentInChildren<engine::render::ParticleSystem>(true);
        if (auto* dreams = securityDreams.Get()) dreams->Play();
    }
    // The handle is kept because AlarmScene has to stop this sound when the guard wakes.
    sleepSound = Play("security_idle_01");
    if (auto* bubble = FindMarker(MeshPart::DreamsBubble)) sleepBubble = &bubble->GetSceneObject();
    SetStartState();
}

void ThiefLevelController::StartLevel() {
    BaseLevelController::StartLevel();
    // Clears the fail flag after the base start, so the level begins with false whatever the base
    // version left there.
    if (auto* segment = Segment()) segment->SetIsPlumberFail(false);
}

// Wakes the guard for either result: dreams, bubble and sleeping sound end first, then the state
// and the result sound follow. The guard is frightened both times, but the panic animation is
// requested for a success alone.
void ThiefLevelController::AlarmScene(bool isSuccess) {
    if (auto* dreams = securityDreams.Get()) dreams->Stop();
    if (auto* guard = security.Get()) {
        guard->SetCharacterEmotion(Sprocklet::Characters::EmotionType::Fear3);
        if (isSuccess) guard->SetCharacterAnim(Sprocklet::Characters::AnimTrigger::Security_Lose_Panic);
    }
    if (auto* bubble = sleepBubble.Get()) bubble->SetActive(false);
    // The old sound must be stopped before sleepSound is assigned again below, as the handle is
    // the one means of reaching it.
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>();
        sounds && sleepSound)
        sounds->Stop(sleepSound);
    SetState(isSuccess ? CharactersState::SuccessfulFinish : CharactersState::UnsuccessfullFinish, 2.f);
    // Reuses the handle for the coins or the alarm, so that Dispose can cut off the result sound
    // as well.
    sleepSound = Play(isSuccess ? "coins_money_spread_on" : "security_alarm_lose");
}

void ThiefLevelController::SuccessfulFinish(LiquidType, const CharacterPlace&) {
    AlarmScene(true);
}

void ThiefLevelController::UnsuccessfulFinish(LiquidType, const CharacterPlace&) {
    AlarmScene(false);
}

void ThiefLevelController::Dispose() {
    BaseLevelController::Dispose();
    if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>();
        sounds && sleepSound)
        sounds->Stop(sleepSound);
    // Drops the handle, so a second Dispose finds nothing to stop.
    sleepSound.reset();
}

// ---- dungeon ----

void DungeonLevelController::CreateCharacters(const CharacterPlace& plumber, const CharacterPlace&) {
    // The thief stands at the plumber's place here, with the same choice between special character
    // and robber skin as in the thief level.
    if (plumber.isSpecialInRoomCharacter)
        SpawnSecond(RoleInLevel::Thief, plumber, {});
    else
        SpawnSkin(RoleInLevel::Thief, PlumberSkinType::Robber, plumber);
    SetStartState();
}

void DungeonLevelController::StartLevel() {
    BaseLevelController::StartLevel();
    // Lowers the flag that SuccessfulFinish raises, so a restart does not begin with the value of
    // the previous run.
    if (auto* segment = Segment()) segment->SetIsPlumberFail(false);
}

void DungeonLevelController::SuccessfulFinish(LiquidType, const CharacterPlace&) {
    if (auto* segment = Segment()) segment->SetIsPlumberFail(true);
    SetState(CharactersState::SuccessfulFinish, 2.f);
}

void DungeonLevelController::UnsuccessfulFinish(LiquidType, const CharacterPlace&) {
    SetState(CharactersState::UnsuccessfullFinish, 2.f);
}

// ---- the choice ----

std::shared_ptr<BaseLevelController> CreateLevelController(LevelContentType kind, LevelSegmentBase& segment,
                                                           bool isDungeon) {
    auto state = segment.SegmentCharactersStatePtr();
    auto spawner = segment.CharacterSpawnerPtr();
    // The order of the checks sets the priority: isDungeon beats roomless, and roomless beats the
    // kind. A roomless segment of kind Gas gets the roomless controller, but with isDungeon set it
    // gets the dungeon one.
    if (isDungeon) return std::make_shared<DungeonLevelController>(segment, state, spawner);
    if (segment.IsRoomless()) return std::make_shared<RoomlessLevelController>(segment, state, spawner);
    switch (kind) {
        case LevelContentType::Fire:
            return std::make_shared<FireLevelController>(segment, state, spawner);
        case LevelContentType::BBQ:
            return std::make_shared<BbqLevelController>(segment, state, spawner);
        case LevelContentType::Gas:
            return std::make_shared<GasLevelController>(segment, state, spawner);
        case LevelContentType::Pig:
            // The pig's place comes from the segment's third spawn point, because CreateCharacters
            // carries just two places.
            return std::make_shared<PigLevelController>(segment, state, spawner, segment.thirdSpawnPoint);
        case LevelContentType::Lab:
            return std::make_shared<LaboratoryLevelController>(segment, state, spawner);
        case LevelContentType::Thief:
            return std::make_shared<ThiefLevelController>(segment, state, spawner);
        // Reached for a dungeon level whose caller left isDungeon false, provided the segment is
        // not roomless.
        case LevelContentType::Dungeon:
            return std::make_shared<DungeonLevelController>(segment, state, spawner);
        // The bathroom is the fallback, so a kind added to the enum without a case here behaves as
        // a bathroom.
        default:
            return std::make_shared<PlumberLevelController>(segment, state, spawner);
    }
}
