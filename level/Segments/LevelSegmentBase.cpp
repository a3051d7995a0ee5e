/*
 * Carries the life cycle that segments share: setup, completion, reset and disposal. Setup stores
 * the level and prepares the character spawner before a result controller places characters
 * through it, and teardown goes the other way round. Complete settles the collectibles and then
 * raises the completion event. Derived segments override the virtual steps but reuse the protected
 * helpers, so the order inside those helpers matters to them as well.
 */
#include "level/Segments/LevelSegmentBase.h"

#include "engine/scene/Remapper.h"
#include "level/Characters/CharacterSpawner.h"
#include "level/Characters/SegmentCharactersState.h"
#include "level/Collectibles/LevelCollectiblesHandler.h"
#include "level/Contracts/IGameRoot.h"
#include "level/Controllers/BaseLevelController.h"
#include "level/Controllers/LevelKindControllers.h"
#include "level/Game/Level.h"
#include "level/Segments/IStagedSegment.h"
#include "puzzle/Pins/PinStickHandler.h"
#include "puzzle/Pipes/BaseConnector.h"
#include "puzzle/Valves/ValveHandler.h"
#include "services/Themes/ThemeInfluencedObject.h"

ENGINE_REGISTER_TYPE(SpawnSide) {
    r.Name("SpawnSide").Value("Left", SpawnSide::Left).Value("Right", SpawnSide::Right);
}

ENGINE_REGISTER_TYPE(SpeciallRoomSkinType) {
    using enum SpeciallRoomSkinType;
    r.Name("SpeciallRoomSkinType").Value("None", None).Value("Brunette", Brunette).Value("Cheff", Cheff);
    r.Value("OldWoman", OldWoman).Value("Retro", Retro).Value("Scientist", Scientist).Value("Pig", Pig);
    r.Value("Farmer", Farmer);
}

ENGINE_REGISTER_TYPE(CharacterPlace) {
    r.Name("CharacterPlace");
    r.Field("spawnPoint", &CharacterPlace::spawnPoint).Field("lookSide", &CharacterPlace::lookSide);
    r.Field("isSpecialInRoomCharacter", &CharacterPlace::isSpecialInRoomCharacter);
    r.Field("roomSpecialSkinType", &CharacterPlace::roomSpecialSkinType);
}

// The spawn places are registered as whole structs, and RemapReferences still handles the
// references inside them one by one.
ENGINE_REGISTER_TYPE(LevelSegmentBase) {
    using S = LevelSegmentBase;
    r.Name("LevelSegmentBase").Base<engine::scene::Component>();
    r.Field("firstConnector", &S::firstConnector).Field("isThreeCharactersSegment", &S::isThreeCharactersSegment);
    r.Field("isRoomless", &S::isRoomless).Field("cameraOrthosize", &S::cameraOrthosize);
    r.Field("tutorialTextRoot", &S::tutorialTextRoot).Field("plumberSpawnPoint", &S::plumberSpawnPoint);
    r.Field("girlSpawnPoint", &S::girlSpawnPoint).Field("thirdSpawnPoint", &S::thirdSpawnPoint);
}

void LevelSegmentBase::SetLevel(Sprocklet::Game::Level* value) {
    level = value;
}

// Has to run before a result controller is created, because the level kind is read through the
// level stored here.
void LevelSegmentBase::InitializeBase(Sprocklet::Game::Level& owner, const std::string& segmentId) {
    SetLevel(&owner);
    InitCharacters();
    SetId(segmentId);
}

// The flag is written first, so a listener that asks for the outcome during the event gets this
// result and not the previous one.
void LevelSegmentBase::RaiseComplete(bool isSuccessfullyCompleted) {
    SetWasSegmentCompletedSuccessfully(isSuccessfullyCompleted);
    OnComplete.Raise();
}

void LevelSegmentBase::Initialize(Sprocklet::Game::Level& owner, const std::string& segmentId) {
    InitializeBase(owner, segmentId);
    CreateResultsController();
    // Covers a repeated Initialize: the old handler is disposed explicitly, as other holders of
    // the shared pointer could keep it alive.
    if (collectiblesHandler) collectiblesHandler->Dispose();
    collectiblesHandler = std::make_shared<Sprocklet::Level::LevelCollectiblesHandler>(GetTransform());
}

// Success stashes the collected items and failure resets the counts, unless no-fail is on, in
// which case they are kept. Without a game root, no-fail counts as off. The liquid plays no part
// here.
void LevelSegmentBase::Complete(bool isSuccessfullyCompleted, LiquidType /*liquidType*/) {
    if (collectiblesHandler) {
        auto* game = Sprocklet::Game::IGameRoot::Find();
        if (isSuccessfullyCompleted)
            collectiblesHandler->Stash();
        else if (!(game && game->IsNoFailTurnedOn()))
            collectiblesHandler->ResetCounts();
    }
    RaiseComplete(isSuccessfullyCompleted);
}

void LevelSegmentBase::UpdateTutorials() {
    // A segment already being destroyed must not start new hints on its children.
    if (IsDestroying()) return;
    for (auto* valve : GetComponentsInChildren<Sprocklet::Pipes::ValveHandler>()) valve->TryShowTutorial();
    for (auto* pin : GetComponentsInChildren<Sprocklet::Pipes::PinStickHandler>()) pin->TryShowTutorial();
}

// Characters and controller are rebuilt from scratch, while the collectibles handler is kept and
// only reset.
void LevelSegmentBase::ResetSegment() {
    DisposeResultsController();
    DisposeCharacters();
    InitCharacters();
    CreateResultsController();
    if (collectiblesHandler) collectiblesHandler->ResetCollectibles();
}

// The controller goes before the characters it placed. Each step tolerates missing parts, so a
// second call finds nothing left to release.
void LevelSegmentBase::DisposeSegment() {
    DisposeResultsController();
    DisposeCharacters();
    if (collectiblesHandler) collectiblesHandler->Dispose();
    collectiblesHandler.reset();
}

// Clears the size as well, so a value left over from an earlier call is not taken for a result.
std::optional<engine::Vector3> LevelSegmentBase::ZoomTargetPosition(std::optional<float>& orthoSize) {
    orthoSize.reset();
    return std::nullopt;
}

void LevelSegmentBase::SetInitConnector(Sprocklet::Pipes::BaseConnector* connector) {
    firstConnector = connector;
}

// Before setup or after disposal there is no state object; the request is then dropped and
// onComplete is not called.
void LevelSegmentBase::SetCharactersState(Sprocklet::Characters::CharactersState state, float waitTime,
                                          std::function<void()> onComplete) {
    if (segmentCharactersState) segmentCharactersState->SetState(state, waitTime, std::move(onComplete));
}

void LevelSegmentBase::UaSetTheme(Vexo::Services::ThemeType theme) {
    for (auto* themed : GetComponentsInChildren<Vexo::Services::ThemeInfluencedObject>(true)) themed->UaSetTheme(theme);
}

// The spawner is made first because the state object is built around it and shares it. Existing
// characters are not disposed here, so ResetSegment calls DisposeCharacters beforehand.
void LevelSegmentBase::InitCharacters() {
    characterSpawner = std::make_shared<Sprocklet::Characters::CharacterSpawner>();
    segmentCharactersState =
        std::make_shared<Sprocklet::Characters::CharacterStates::SegmentCharactersState>(characterSpawner);
}

void LevelSegmentBase::DisposeCharacters() {
    if (segmentCharactersState) segmentCharactersState->Dispose();
    if (characterSpawner) characterSpawner->Dispose();
    segmentCharactersState.reset();
    characterSpawner.reset();
}

// Replaces any earlier controller. Without a level the kind falls back to Bathroom, so a
// controller is still requested.
void LevelSegmentBase::CreateResultsController() {
    DisposeResultsController();
    const Sprocklet::Game::Level* owner = GetLevel();
    const LevelContentType kind = owner ? owner->Reference().levelSpecialType : LevelContentType::Bathroom;
    // Decided by whether the derived segment implements IStagedSegment, not by the level kind.
    const bool isDungeon = dynamic_cast<Sprocklet::Game::IStagedSegment*>(this) != nullptr;
    levelResultsController = CreateLevelController(kind, *this, isDungeon);
    levelResultsController->CreateCharacters(plumberSpawnPoint, girlSpawnPoint);
    levelResultsController->StartLevel();
}

void LevelSegmentBase::DisposeResultsController() {
    if (levelResultsController) levelResultsController->Dispose();
    levelResultsController.reset();
}

// The pass over registered fields does not cover the spawn points nested in the three places, so
// each is remapped by hand. Without that, a copy would keep pointing at the template's transforms.
void LevelSegmentBase::RemapReferences(engine::scene::Remapper& remapper) {
    engine::scene::Component::RemapReferences(remapper);
    engine::scene::RemapRegisteredFields(*this, remapper);
    remapper.Remap(plumberSpawnPoint.spawnPoint);
    remapper.Remap(girlSpawnPoint.spawnPoint);
    remapper.Remap(thirdSpawnPoint.spawnPoint);
}
