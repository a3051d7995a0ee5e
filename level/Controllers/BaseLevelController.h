#pragma once
// The level-kind result controller of a segment: places its characters, starts its ambience and plays
// the kind's finish scene for the liquid that arrived. One subclass per level kind. Every delayed step
// is bound to the segment and killed by Dispose, so nothing of a kind runs after its segment is gone.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "level/Characters/CharacterEnums.h"
#include "level/Characters/CharacterPlace.h"
#include "puzzle/Effects/MeshMarker.h"
#include "services/Data/Pipes/PipeTypes.h"
#include "services/Interfaces/CharactersState.h"
#include "services/Interfaces/ISoundsService.h"
#include "services/Skins/SkinTypes.h"

class LevelSegmentBase;
namespace Sprocklet::Characters {
class Character;
class CharacterSpawner;
namespace CharacterStates {
class SegmentCharactersState;
}
}  // namespace Sprocklet::Characters

class BaseLevelController {
public:
    using LiquidType = Sprocklet::Pipes::LiquidType;
    using CharactersState = Sprocklet::Characters::CharactersState;
    using RoleInLevel = Sprocklet::Characters::RoleInLevel;
    using MeshPart = Sprocklet::Effects::MeshMarker::MeshPart;
    using SpawnerPtr = std::shared_ptr<Sprocklet::Characters::CharacterSpawner>;
    using StatePtr = std::shared_ptr<Sprocklet::Characters::CharacterStates::SegmentCharactersState>;

    BaseLevelController(LevelSegmentBase& segment, StatePtr segmentCharactersState, SpawnerPtr characterSpawner);
    virtual ~BaseLevelController() = default;

    virtual void StartLevel();
    virtual void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place);
    virtual void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place);
    // Cancels every pending finish step and removes the kind's own effects.
    virtual void Dispose();
    virtual void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint);
    // Replaces the plumber with the currently selected skin.
    virtual void ReloadPlumberSkin();

    // Runs `callback` after `delay` seconds of unscaled time, unless the controller is disposed first.
    engine::tween::Tween DoDelay(float delay, std::function<void()> callback);
    // After `delay` seconds (unscaled) stops the first particle system under the effect active now.
    void StopEffects(float delay);
    static std::string GetRandomSound(const std::vector<std::string>& sounds);
    // `fn` that does nothing once the controller is disposed or gone (for sound-end callbacks).
    std::function<void()> Guarded(std::function<void()> fn) const;

    engine::scene::SceneObject* ActiveEffect() const { return activeEffect.Get(); }
    bool IsDisposed() const { return isDisposed; }
    size_t PendingSteps() const;

protected:
    LevelSegmentBase* Segment() const { return levelSegment.Get(); }
    // The plumber of the selected skin at its place.
    engine::scene::SceneObject* SpawnPlumber(const CharacterPlace& place);
    // The place's special-room character when it has one, else the kind's default of the given name.
    engine::scene::SceneObject* SpawnSecond(RoleInLevel role, const CharacterPlace& place,
                                            std::string_view defaultSkin);
    engine::scene::SceneObject* SpawnSkin(RoleInLevel role, Sprocklet::Upgrade::PlumberSkinType skin,
                                          const CharacterPlace& place);
    // StartLevelPet for a first pet in game, else LevelStart; then idle.
    void SetStartState();
    void SetState(CharactersState state, float waitTime = 2.f, std::function<void()> onComplete = {});
    // The last marker of the part under the segment.
    engine::scene::Transform* FindMarker(MeshPart part) const;
    // The kind's effect created under `parent`; null without the effect or the parent.
    engine::scene::SceneObject* CreateEffect(std::string_view effectType, engine::scene::Transform* parent) const;
    engine::scene::SceneObject* CreateFinalCharacterEffect(LiquidType liquid, engine::scene::Transform* parent) const;
    Vexo::Services::ISoundsService::AudioHandle Play(const std::string& key, std::function<void()> onFinish = {});
    // The first character of the role, its object and its shared material.
    Sprocklet::Characters::Character* FirstCharacter(RoleInLevel role) const;
    engine::scene::SceneObject* FirstCharacterObject(RoleInLevel role) const;
    static std::shared_ptr<engine::render::Material> FirstSharedMaterial(engine::scene::SceneObject* object);
    // Puts the normal (burned false) or burned texture of the character's extra assets on `material`.
    static void SetCharacterTexture(engine::scene::SceneObject* character,
                                    const std::shared_ptr<engine::render::Material>& material, bool burned);
    static void DestroyObject(engine::scene::Ref<engine::scene::SceneObject>& object);
    static bool IsFemalePlumberSkin();

    engine::scene::Ref<LevelSegmentBase> levelSegment;
    SpawnerPtr characterSpawner;
    StatePtr segmentCharactersState;
    engine::scene::Ref<engine::scene::SceneObject> activeEffect;
    engine::tween::Tween delayedCall;

private:
    std::vector<engine::tween::Tween> pendingSteps;
    bool isDisposed = false;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};
