#pragma once
// The root component of a segment template: what every segment has (the first connector of its water
// route, roomless or not, the camera size, three character places, the level-kind result controller,
// the completion event and the valve and pin tutorials). Pipe and dungeon segments derive from it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/math/Vector3.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "level/Characters/CharacterPlace.h"
#include "puzzle/Host/IPuzzleHost.h"
#include "services/Data/Pipes/PipeTypes.h"
#include "services/Interfaces/CharactersState.h"
#include "services/Themes/ThemeType.h"

namespace Sprocklet::Game {
class Level;
}
namespace Sprocklet::Pipes {
class BaseConnector;
}
class BaseLevelController;
namespace Sprocklet::Level {
class LevelCollectiblesHandler;
}
namespace Sprocklet::Characters {
class CharacterSpawner;
namespace CharacterStates {
class SegmentCharactersState;
}
}  // namespace Sprocklet::Characters

class LevelSegmentBase : public engine::scene::Component {
public:
    using LiquidType = Sprocklet::Pipes::LiquidType;

    // Raised by Complete, after the success flag is set.
    engine::Event<> OnComplete;

    engine::scene::Ref<Sprocklet::Pipes::BaseConnector> firstConnector;
    bool isThreeCharactersSegment = false;
    bool isRoomless = false;
    float cameraOrthosize = 20.f;
    engine::scene::Ref<engine::scene::Transform> tutorialTextRoot;
    CharacterPlace plumberSpawnPoint;
    CharacterPlace girlSpawnPoint;
    CharacterPlace thirdSpawnPoint;

    bool IsRoomless() const { return isRoomless; }
    float CameraOrthosize() const { return cameraOrthosize; }
    engine::scene::Transform* TutorialTextRoot() const { return tutorialTextRoot.Get(); }
    engine::scene::Transform* PlumberTransform() const { return plumberSpawnPoint.spawnPoint.Get(); }
    engine::scene::Transform* GirlTransform() const { return girlSpawnPoint.spawnPoint.Get(); }
    const CharacterPlace& PlumberCharacterPlace() const { return plumberSpawnPoint; }
    const CharacterPlace& GirlCharacterPlace() const { return girlSpawnPoint; }
    BaseLevelController* LevelResultsController() const { return levelResultsController.get(); }
    // The segment's coins and keys; null before Initialize and after disposal.
    Sprocklet::Level::LevelCollectiblesHandler* CollectiblesHandler() const { return collectiblesHandler.get(); }
    // Null before Initialize and after the characters are disposed.
    Sprocklet::Characters::CharacterSpawner* CharacterSpawner() const { return characterSpawner.get(); }
    Sprocklet::Characters::CharacterStates::SegmentCharactersState* SegmentCharactersState() const {
        return segmentCharactersState.get();
    }
    const std::shared_ptr<Sprocklet::Characters::CharacterSpawner>& CharacterSpawnerPtr() const {
        return characterSpawner;
    }
    const std::shared_ptr<Sprocklet::Characters::CharacterStates::SegmentCharactersState>& SegmentCharactersStatePtr()
        const {
        return segmentCharactersState;
    }

    const std::string& Id() const { return id; }
    void SetId(std::string value) { id = std::move(value); }
    bool WasSegmentCompletedSuccessfully() const { return wasSegmentCompletedSuccessfully; }
    void SetWasSegmentCompletedSuccessfully(bool value) { wasSegmentCompletedSuccessfully = value; }
    // The owning level, or null before Initialize or once it is gone.
    Sprocklet::Game::Level* GetLevel() const { return level.Get(); }
    void SetLevel(Sprocklet::Game::Level* value);

    virtual bool CanApplyPlumberZoom() const { return canApplyPlumberZoom; }
    virtual void SetCanApplyPlumberZoom(bool value) { canApplyPlumberZoom = value; }
    virtual bool IsPlumberFail() const { return isPlumberFail; }
    virtual void SetIsPlumberFail(bool value) { isPlumberFail = value; }
    // Called once by the running level right after the template was instantiated.
    virtual void Initialize(Sprocklet::Game::Level& owner, const std::string& segmentId);
    // Ends the segment: the success flag, then OnComplete.
    virtual void Complete(bool isSuccessfullyCompleted, LiquidType liquidType);
    // The valve, then the pin tutorials under the segment.
    virtual void UpdateTutorials();
    virtual void ResetSegment();
    virtual void DisposeSegment();

    // The one-time pre-zoom target and its camera size; a segment without one answers none.
    virtual std::optional<engine::Vector3> ZoomTargetPosition(std::optional<float>& orthoSize);
    // What the puzzle reads of a pipe segment; the base has none of it.
    virtual const Sprocklet::Pipes::FinalConnectorsList* FinalConnectors() const { return nullptr; }
    virtual engine::scene::Transform* LiquidContainer() { return nullptr; }
    // The first connector of the water route from the next route update on.
    virtual void SetInitConnector(Sprocklet::Pipes::BaseConnector* connector);
    // Applies a state to the segment's characters; onComplete runs per character it reached.
    void SetCharactersState(Sprocklet::Characters::CharactersState state, float waitTime,
                            std::function<void()> onComplete);
    // Applies a theme to every theme-influenced object under the segment (a developer tool).
    void UaSetTheme(Vexo::Services::ThemeType theme);

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    // What every segment's Initialize starts with: the level, fresh characters, the id.
    void InitializeBase(Sprocklet::Game::Level& owner, const std::string& segmentId);
    // The success flag, then OnComplete.
    void RaiseComplete(bool isSuccessfullyCompleted);
    // A fresh spawner and characters state.
    void InitCharacters();
    // The state's routines and loop stop, then the spawner destroys the characters.
    void DisposeCharacters();
    // The level kind's result controller: it places the characters and starts the ambience.
    void CreateResultsController();
    void DisposeResultsController();

    bool isPlumberFail = false;
    std::shared_ptr<Sprocklet::Characters::CharacterSpawner> characterSpawner;
    std::shared_ptr<Sprocklet::Characters::CharacterStates::SegmentCharactersState> segmentCharactersState;
    std::shared_ptr<BaseLevelController> levelResultsController;
    std::shared_ptr<Sprocklet::Level::LevelCollectiblesHandler> collectiblesHandler;

private:
    std::string id;
    bool wasSegmentCompletedSuccessfully = false;
    bool canApplyPlumberZoom = false;
    engine::scene::Ref<Sprocklet::Game::Level> level;
};

ENGINE_DECLARE_TYPE(LevelSegmentBase);
