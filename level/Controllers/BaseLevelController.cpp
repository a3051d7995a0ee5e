/*
 * Gives level-kind controllers their shared tools: spawning characters, driving their states,
 * creating effects, playing sounds and scheduling delayed steps. Start and finish hooks do little
 * or nothing here and are left to subclasses. Delayed work goes through DoDelay, which tracks each
 * step so that Dispose can kill it, while callbacks handed to outside code are wrapped by Guarded.
 * Services, the segment and spawned objects may be absent, so most helpers answer null or do
 * nothing in that case.
 */
#include "level/Controllers/BaseLevelController.h"

#include <algorithm>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterExtraAssets.h"
#include "level/Characters/CharacterSpawner.h"
#include "level/Characters/SegmentCharactersState.h"
#include "level/Host/OptionalServices.h"
#include "level/Segments/LevelSegmentBase.h"
#include "services/Assets/IAssetServices.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/DataHub/DataHub.h"

using Sprocklet::Characters::Character;
using Sprocklet::Upgrade::PlumberSkinType;

namespace {
// The pointer is borrowed from the asset service; callers here fetch it anew for each effect
// instead of storing it.
Vexo::Services::VFXAssetService* VfxService() {
    auto assets = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IAssetServices>();
    return assets ? &assets->VFXService() : nullptr;
}

engine::scene::SceneObject* InstantiateUnder(const std::shared_ptr<engine::scene::SceneObject>& blueprint,
                                             engine::scene::Transform* parent) {
    if (!blueprint || !parent) return nullptr;
    return &engine::scene::Instantiate(blueprint.get(), parent);
}

// Falls back to the default Plumber skin when no player data service is registered.
PlumberSkinType SelectedPlumberSkin() {
    auto player = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>();
    return player ? player->Skins().PlumberSkin() : PlumberSkinType::Plumber;
}
}  // namespace

BaseLevelController::BaseLevelController(LevelSegmentBase& segment, StatePtr state, SpawnerPtr spawner)
    : levelSegment(&segment), characterSpawner(std::move(spawner)), segmentCharactersState(std::move(state)) {}

// An override that does not call this one loses the dripping sound.
void BaseLevelController::StartLevel() {
    Play("water_drip");
}

void BaseLevelController::UnsuccessfulFinish(LiquidType, const CharacterPlace&) {}

void BaseLevelController::SuccessfulFinish(LiquidType, const CharacterPlace&) {}

// Raising the flag first makes DoDelay refuse new steps, and clearing the shared token turns
// callbacks already wrapped by Guarded into no-ops. Only then are the pending steps killed, so
// nothing can be queued behind the cleanup.
void BaseLevelController::Dispose() {
    isDisposed = true;
    *alive = false;
    for (auto& step : pendingSteps) step.Kill();
    pendingSteps.clear();
    delayedCall.Kill();
}

void BaseLevelController::CreateCharacters(const CharacterPlace&, const CharacterPlace&) {}

void BaseLevelController::ReloadPlumberSkin() {
    if (!characterSpawner) return;
    // The callback holds its own reference to the state object and needs nothing of the
    // controller. It drops the state kept for the removed character, so no entry is left for a
    // plumber that has been replaced.
    auto state = segmentCharactersState;
    characterSpawner->ReloadPlumberSkin([state](Character* removed) {
        if (state && removed) state->DeleteStateForCharacter(removed);
    });
}

// Returns an empty tween, and never runs the callback, when the segment is gone or the controller
// is disposed.
engine::tween::Tween BaseLevelController::DoDelay(float delay, std::function<void()> callback) {
    auto* segment = Segment();
    if (!segment || isDisposed) return {};
    // Finished steps are dropped on each call, so the list does not grow over a long segment.
    std::erase_if(pendingSteps, [](const engine::tween::Tween& t) { return !t.IsActive(); });
    // delayedCall remembers only the newest step; earlier ones are still reachable through
    // pendingSteps, which is why both are kept.
    delayedCall = engine::tween::DelayedCall(segment->GetOwner(), delay, std::move(callback), true);
    pendingSteps.push_back(delayedCall);
    return delayedCall;
}

// Finished steps may stay in the list until the next DoDelay, so the active ones are counted
// rather than taking the list's size.
size_t BaseLevelController::PendingSteps() const {
    return static_cast<size_t>(
        std::count_if(pendingSteps.begin(), pendingSteps.end(), [](const auto& t) { return t.IsActive(); }));
}

void BaseLevelController::StopEffects(float delay) {
    if (!activeEffect) return;
    // The effect active now: a new effect set right after (the bathroom's fire) keeps burning.
    engine::scene::Ref<engine::scene::SceneObject> effect = activeEffect;
    DoDelay(delay, [effect] {
        auto* object = effect.Get();
        // The effect may have been destroyed during the delay.
        if (!object) return;
        if (auto* particles = object->GetComponentInChildren<engine::render::ParticleSystem>(true)) particles->Stop();
    });
}

std::function<void()> BaseLevelController::Guarded(std::function<void()> fn) const {
    // Holds the token weakly: the lock fails once the controller is destroyed, and the value reads
    // false once it is disposed. Either way the wrapped function is skipped, so it may capture the
    // controller.
    return [token = std::weak_ptr<bool>(alive), fn = std::move(fn)] {
        auto live = token.lock();
        if (live && *live && fn) fn();
    };
}

// An empty list gives an empty key instead of indexing into nothing.
std::string BaseLevelController::GetRandomSound(const std::vector<std::string>& sounds) {
    if (sounds.empty()) return {};
    return sounds[engine::Random::Range(0, static_cast<int>(sounds.size()))];
}

engine::scene::SceneObject* BaseLevelController::SpawnSkin(RoleInLevel role, PlumberSkinType skin,
                                                           const CharacterPlace& place) {
    if (!place.spawnPoint) return nullptr;  // the segment has no such character
    auto data = Sprocklet::Data::DataHub::Instance()->Characters();
    if (!data || !characterSpawner) return nullptr;
    return characterSpawner->SpawnCharacter(role, data->GetCharacterBlueprintByType(skin), place);
}

engine::scene::SceneObject* BaseLevelController::SpawnPlumber(const CharacterPlace& place) {
    if (!place.spawnPoint) return nullptr;
    return SpawnSkin(RoleInLevel::Plumber, SelectedPlumberSkin(), place);
}

// Needs a spawn point, character data and a spawner, and returns null without any of them. The
// default skin is looked up by name, unlike the plumber's, which goes by enum value.
engine::scene::SceneObject* BaseLevelController::SpawnSecond(RoleInLevel role, const CharacterPlace& place,
                                                             std::string_view defaultSkin) {
    if (!place.spawnPoint) return nullptr;
    auto data = Sprocklet::Data::DataHub::Instance()->Characters();
    if (!data || !characterSpawner) return nullptr;
    auto blueprint = place.isSpecialInRoomCharacter ? data->GetSpecialRoomCharacterBlueprint(place.roomSpecialSkinType)
                                                    : data->GetCharacterBlueprintByType(std::string(defaultSkin));
    return characterSpawner->SpawnCharacter(role, blueprint, place);
}

// Does nothing until characters exist, so it belongs after the spawning calls. The pet opening
// needs both the first-pet flag and a selected pet; either one alone gives the ordinary start.
void BaseLevelController::SetStartState() {
    if (!characterSpawner || characterSpawner->CharacterInfos().empty()) return;
    auto player = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IPlayerDataService>();
    const bool pet =
        player && player->IsFirstPetAppiaringInGame() && player->Skins().Pet() != Sprocklet::Upgrade::PetType::None;
    // Capturing the state object instead of the controller lets the switch to idle run without
    // touching the controller.
    auto state = segmentCharactersState;
    SetState(pet ? CharactersState::StartLevelPet : CharactersState::LevelStart, 3.f, [state] {
        if (state) state->SetState(CharactersState::Idle, 2.f, {});
    });
}

// Without a state object the request is dropped and onComplete never runs, so nothing essential
// should depend on it.
void BaseLevelController::SetState(CharactersState state, float waitTime, std::function<void()> onComplete) {
    if (segmentCharactersState) segmentCharactersState->SetState(state, waitTime, std::move(onComplete));
}

engine::scene::Transform* BaseLevelController::FindMarker(MeshPart part) const {
    auto* segment = Segment();
    if (!segment) return nullptr;
    engine::scene::Transform* found = nullptr;
    // There is no early exit: with several markers of the same part the last one found wins, and
    // stopping at the first would move effects to another spot.
    for (auto* marker : segment->GetComponentsInChildren<Sprocklet::Effects::MeshMarker>(true))
        if (marker->myMeshPart == part) found = &marker->GetTransform();
    return found;
}

engine::scene::SceneObject* BaseLevelController::CreateEffect(std::string_view effectType,
                                                              engine::scene::Transform* parent) const {
    // The parent is tested first, so the service is not looked up when there is nowhere to put the
    // effect.
    auto* vfx = parent ? VfxService() : nullptr;
    return vfx ? InstantiateUnder(vfx->LoadVFXEffect(effectType), parent) : nullptr;
}

engine::scene::SceneObject* BaseLevelController::CreateFinalCharacterEffect(LiquidType liquid,
                                                                            engine::scene::Transform* parent) const {
    auto* vfx = parent ? VfxService() : nullptr;
    return vfx ? InstantiateUnder(vfx->LoadFinalCharacterEffect(liquid), parent) : nullptr;
}

Vexo::Services::ISoundsService::AudioHandle BaseLevelController::Play(const std::string& key,
                                                                      std::function<void()> onFinish) {
    return Sprocklet::Game::PlaySound(key, std::move(onFinish));
}

Character* BaseLevelController::FirstCharacter(RoleInLevel role) const {
    if (!characterSpawner) return nullptr;
    for (const auto& info : characterSpawner->CharacterInfos())
        if (info.role == role) return info.character.Get();
    return nullptr;
}

engine::scene::SceneObject* BaseLevelController::FirstCharacterObject(RoleInLevel role) const {
    if (!characterSpawner) return nullptr;
    for (const auto& info : characterSpawner->CharacterInfos())
        if (info.role == role) return info.sceneNode.Get();
    return nullptr;
}

std::shared_ptr<engine::render::Material> BaseLevelController::FirstSharedMaterial(engine::scene::SceneObject* object) {
    if (!object) return nullptr;
    auto* renderer = object->GetComponentInChildren<engine::render::Renderer>(true);
    return renderer ? renderer->SharedMaterial() : nullptr;
}

void BaseLevelController::SetCharacterTexture(engine::scene::SceneObject* character,
                                              const std::shared_ptr<engine::render::Material>& material, bool burned) {
    if (!character || !material) return;
    auto* extra = character->GetComponent<Sprocklet::Characters::CharacterExtraAssets>();
    if (!extra) return;
    // Writes to the material passed in, not to a copy, so everything drawn with that same material
    // changes too. Characters without extra assets keep their texture.
    material->SetMainTexture(burned ? extra->burnedTexture() : extra->normalTexture());
}

// Takes the reference itself so the caller's copy is cleared as well, even when the object had
// already gone.
void BaseLevelController::DestroyObject(engine::scene::Ref<engine::scene::SceneObject>& object) {
    if (auto* o = object.Get()) engine::scene::Destroy(o);
    object.Reset();
}

// False when there is no player data service, since the skin then falls back to Plumber.
bool BaseLevelController::IsFemalePlumberSkin() {
    const auto skin = SelectedPlumberSkin();
    return skin == PlumberSkinType::PlumberGirl || skin == PlumberSkinType::Harley;
}
