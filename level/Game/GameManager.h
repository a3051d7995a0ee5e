#pragma once
// The game root: the scene roots, the cameras and the light, the screen flow and the gameplay
// switches every other part of the game reads. One per run, found through Instance().
#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "level/Contracts/ILevelFlow.h"
#include "util/HelperClasses/SingletonScenelet.h"

class CameraTweener;

namespace Sprocklet::Game {

class GameManager : public Modules::General::HelperClasses::SingletonScenelet<GameManager> {
public:
    struct GameplaySettings {
        bool isMudTurnedOn = false;
        // A failed segment is reported and continued as completed.
        bool isNoFailTurnedOn = false;
        bool isBuilderTurnedOn = true;
        // The menu closes itself and goes on to the level.
        bool shouldSkipLobby = false;
        bool shouldShowMetaFeaturesInMenu = true;
    };

    GameplaySettings gameplaySettings;
    engine::scene::Ref<engine::scene::Transform> gameRoot;
    engine::scene::Ref<engine::scene::Transform> guiRoot;
    engine::scene::Ref<engine::scene::Transform> lateGuiRoot;
    engine::scene::Ref<engine::render::Camera> gameCamera;
    engine::scene::Ref<engine::render::Camera> guiCamera;
    engine::scene::Ref<engine::scene::SceneObject> gameLight;
    // A developer switch that turns full-screen advertising off.
    bool noAds = false;

    engine::scene::Transform* GameRoot() const { return gameRoot.Get(); }
    engine::scene::Transform* GuiRoot() const { return guiRoot.Get(); }
    engine::scene::Transform* LateGuiRoot() const { return lateGuiRoot.Get(); }
    engine::render::Camera* GameCamera() const { return gameCamera.Get(); }
    engine::render::Camera* GuiCamera() const { return guiCamera.Get(); }
    engine::scene::SceneObject* GameLight() const { return gameLight.Get(); }
    // The camera tweener of the scene, found when the root wakes (null without one).
    ::CameraTweener* GetCameraTweener() const;

    bool IsMudTurnedOn() const { return gameplaySettings.isMudTurnedOn; }
    bool IsNoFailTurnedOn() const { return gameplaySettings.isNoFailTurnedOn; }
    bool IsBuilderTurnedOn() const { return gameplaySettings.isBuilderTurnedOn; }
    bool ShouldSkipLobby() const { return gameplaySettings.shouldSkipLobby; }
    bool ShouldShowMetaFeaturesInMenu() const { return gameplaySettings.shouldShowMetaFeaturesInMenu; }

    // False until the first level of the run starts; never back.
    bool WasGameStarted() const { return wasGameStarted; }
    void SetWasGameStarted(bool value) { wasGameStarted = value; }

    // The screen flow, set by the code that builds it (null before).
    const std::shared_ptr<ILevelFlow>& Sequencer() const { return sequencer; }
    void SetSequencer(std::shared_ptr<ILevelFlow> value) { sequencer = std::move(value); }

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnWake() override;

private:
    engine::scene::Ref<::CameraTweener> cameraTweener;
    bool wasGameStarted = false;
    std::shared_ptr<ILevelFlow> sequencer;
};

ENGINE_DECLARE_TYPE(GameManager);
ENGINE_DECLARE_TYPE(GameManager::GameplaySettings);

}  // namespace Sprocklet::Game
