/*
 * Stages the characters of a level segment and plays out its result. CreateLevelController picks
 * the class and hands it the segment's character state and spawner. CreateCharacters has to run
 * before the rest, as it spawns the cast and stores the markers, materials and characters that the
 * finish methods read later. A finish method then changes the character state and starts sounds
 * and effects, some of them after a delay. Where Dispose is overridden, it runs the base version
 * first and then ends the effect or sound that the class itself holds.
 */
#pragma once
// The level kinds' result controllers: bathroom, roomless, barbecue, kitchen fire, gas station,
// laboratory, pig farm, thief and dungeon, and the choice of one by the level's kind.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "level/Controllers/BaseLevelController.h"
#include "services/Data/Levels/LevelTypes.h"

namespace Sprocklet::Characters {
class Character;
}

// The bathroom: the girl under the shower, bubbles while waiting, foam on success.
class PlumberLevelController : public BaseLevelController {
public:
    using BaseLevelController::BaseLevelController;

    void StartLevel() override;
    void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void Dispose() override;
    void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) override;

    // Delay between a success and the switching on of the foam controller's shower.
    // SuccessfulFinish reads it once, so a later change does not move a call that is already
    // waiting.
    float bubblesDelay = 1.f;

private:
    // Shared by the success and failure paths, so that the sound sequence is the same for each
    // state.
    void BothCharactersReaction(CharactersState state);

    engine::scene::Ref<Sprocklet::Characters::Character> girlCharacter;
    // The girl's shared material, kept from CreateCharacters so that the waste result can switch
    // its texture.
    std::shared_ptr<engine::render::Material> renderer;
};

// Spawns the plumber alone and ignores the girl's place. StartLevel is empty, so the base class's
// start is skipped, and a failure gives the same reaction whatever the liquid.
class RoomlessLevelController : public BaseLevelController {
public:
    using BaseLevelController::BaseLevelController;

    void StartLevel() override {}
    void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void Dispose() override;
    void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) override;

    const std::vector<std::string> connectSoundsMale{"plumber_happy01", "plumber_happy02"};
    const std::vector<std::string> connectSoundsFemale{"win_client_female_1", "win_client_female_2",
                                                       "win_client_female_3"};
};

// Both finishes run the same FinishScene and differ in the character state they set; the liquid
// picks the effect.
class BbqLevelController : public BaseLevelController {
public:
    using BaseLevelController::BaseLevelController;

    void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void Dispose() override;
    void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) override;
    // The barbecue effect of a liquid; empty for none.
    static std::string BbqEffect(LiquidType liquid);

private:
    void FinishScene(LiquidType liquid);

    engine::scene::Ref<engine::scene::Transform> bbqMarker;
    engine::scene::Ref<engine::scene::Transform> chickenMarker;
};

// The kitchen: the old woman at the stove.
class FireLevelController : public BaseLevelController {
public:
    using BaseLevelController::BaseLevelController;

    void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void Dispose() override;
    void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) override;

private:
    void FinishScene(LiquidType liquid);

    // Stove marker; the finish effect is created here, while the burning effect goes on the old
    // woman.
    engine::scene::Ref<engine::scene::Transform> vfxMarker;
    // Found below the segment's FinalVfxMarker and stopped by a success alone. Empty if the
    // segment has no such marker.
    engine::scene::Ref<engine::render::ParticleSystem> panFlame;
    // Created just for the results that burn her, and destroyed by Dispose.
    engine::scene::Ref<engine::scene::SceneObject> oldWomanBurning;
};

// The liquid plays no part in the result: success or failure, together with isCadillac, selects
// the effect.
class GasLevelController : public BaseLevelController {
public:
    using BaseLevelController::BaseLevelController;

    void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void Dispose() override;
    void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) override;
    bool IsCadillac() const { return isCadillac; }
    bool IsFlippedCarVFX() const { return isFlippedCarVFX; }

private:
    engine::scene::Ref<engine::scene::SceneObject> fireVFX;
    engine::scene::Ref<engine::scene::SceneObject> carModel;
    // Transform of the segment's flip item; the car is instantiated under it, and without it no
    // car is placed.
    engine::scene::Ref<engine::scene::Transform> carRoot;
    engine::scene::Ref<engine::scene::Transform> carVfxMarker;
    engine::scene::Ref<Sprocklet::Characters::Character> girlCharacter;
    std::shared_ptr<engine::render::Material> renderer;
    // Copied from the flip item in CreateCharacters; true mirrors the car along x.
    bool isFlippedCarVFX = false;
    // True when the level's theme is Thirteenth. It switches both finish effects to their Cadillac
    // variants and is false until CreateCharacters has run.
    bool isCadillac = false;
};

// Places a randomly chosen converter model, then switches it on or blows it up according to the
// result.
class LaboratoryLevelController : public BaseLevelController {
public:
    using BaseLevelController::BaseLevelController;

    void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void Dispose() override;
    void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) override;

private:
    // Place of the success effect; the failure effect uses teslaConverterExplosion instead.
    engine::scene::Ref<engine::scene::Transform> converterVfxMarker;
    engine::scene::Ref<engine::scene::Transform> teslaConverterExplosion;
    engine::scene::Ref<engine::scene::Transform> teslaConverterRoot;
    engine::scene::Ref<engine::scene::SceneObject> teslaModel;
    // Taken from the placed converter, so it stays empty if no model was instantiated.
    engine::scene::Ref<engine::anim::Animator> animatorConverter;
    engine::scene::Ref<engine::scene::SceneObject> vfx;
    bool isFlippedAlienVFX = false;
};

// Needs a third place, for the pig, on top of the two that CreateCharacters receives; hence the
// constructor of its own.
class PigLevelController : public BaseLevelController {
public:
    PigLevelController(LevelSegmentBase& segment, StatePtr state, SpawnerPtr spawner, CharacterPlace pigPlace);

    void StartLevel() override {}
    void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void Dispose() override;
    void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) override;

private:
    void HoseSpill(LiquidType liquid);

    CharacterPlace pigSpawner;
    engine::scene::Ref<engine::scene::Transform> finalHose;
};

// The plumber's place takes the sleeping guard and the girl's place takes the thief. Both finishes
// go through AlarmScene, which wakes the guard.
class ThiefLevelController : public BaseLevelController {
public:
    using BaseLevelController::BaseLevelController;

    void StartLevel() override;
    void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void Dispose() override;
    void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) override;

private:
    void AlarmScene(bool isSuccess);

    engine::scene::Ref<Sprocklet::Characters::Character> security;
    engine::scene::Ref<engine::render::ParticleSystem> securityDreams;
    // Holds the sleeping sound at first and the result sound after a finish, so Dispose stops
    // whichever was started last.
    Vexo::Services::ISoundsService::AudioHandle sleepSound;
    engine::scene::Ref<engine::scene::SceneObject> sleepBubble;
};

// Spawns just the thief, at the plumber's place, and ignores the girl's. It stores no handles of
// its own, so it needs no Dispose override.
class DungeonLevelController : public BaseLevelController {
public:
    using BaseLevelController::BaseLevelController;

    void StartLevel() override;
    void UnsuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void SuccessfulFinish(LiquidType liquid, const CharacterPlace& place) override;
    void CreateCharacters(const CharacterPlace& plumberSpawnPoint, const CharacterPlace& girlSpawnPoint) override;
};

// The result controller of a segment: roomless segments get the roomless kind whatever the level's
// kind; `isDungeon` segments the dungeon kind.
std::shared_ptr<BaseLevelController> CreateLevelController(LevelContentType kind, LevelSegmentBase& segment,
                                                           bool isDungeon = false);
