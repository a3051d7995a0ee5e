#pragma once
// The game root: the scene roots, the cameras and the light, the screen flow, the six music tracks
// and the gameplay switches every other part of the game reads. One per run, found through
// Instance(). It runs the start-up from its wake to the first flow state: loader, game services,
// consent, the composition root's services, the level service, music and first-visit coins, flow.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "level/Contracts/IGameRoot.h"
#include "level/Contracts/ILevelFlow.h"
#include "level/Game/MusicState.h"
#include "level/Startup/ILoaderScreen.h"
#include "level/Startup/IServicesInitialization.h"
#include "util/HelperClasses/SingletonScenelet.h"
#include "util/Quindle/Interfaces.h"
#include "util/Quindle/SubscriberList.h"

class CameraTweener;
// The screen flow's types live above this folder; the game root only holds them.
class SequencerListener;
namespace Modules::UiKit::FlowKit {
class ISequencer;
}

namespace Vexo::Services {
class ServicesHub;
}

namespace Sprocklet::Game {

class GameManager : public Modules::General::HelperClasses::SingletonScenelet<GameManager>,
                    public Quindle::IGameManager,
                    public IGameRoot {
public:
    using AudioHandle = Modules::General::Abstraction::AudioHandle;

    struct GameplaySettings {
        bool isMudTurnedOn = false;
        // A failed segment is reported and continued as completed.
        bool isNoFailTurnedOn = false;
        bool isBuilderTurnedOn = true;
        // The menu closes itself and goes on to the level.
        bool shouldSkipLobby = false;
        bool shouldShowMetaFeaturesInMenu = true;
    };

    // Where the start-up stands. Failed: a step threw or a start-up piece is missing (logged).
    enum class StartupStep { Created, WaitingForConsent, ServicesStarting, Running, Failed };

    // The frame rate the game asks of the engine when it wakes.
    static constexpr int kTargetFrameRate = 60;
    static constexpr const char* KEY_LEVEL_START_COUNT = "analitics_level_start_count";
    static constexpr const char* KEY_LEVEL_START = "analitics_level_start";
    static constexpr const char* KEY_STAGE_START = "analitics_stage_start";
    // The gallery's tab ids and their analytics ids (read by nothing yet).
    static const std::map<std::string, std::string> galeryTabIdToAnalyticsId;

    GameManager() = default;
    // A copy (template instance) keeps the authored fields; run state starts fresh.
    GameManager(const GameManager&) = delete;  // cloned from its registered fields

    GameplaySettings gameplaySettings;
    engine::scene::Ref<engine::scene::Transform> gameRoot;
    engine::scene::Ref<engine::scene::Transform> guiRoot;
    engine::scene::Ref<engine::scene::Transform> lateGuiRoot;
    engine::scene::Ref<engine::render::Camera> gameCamera;
    engine::scene::Ref<engine::render::Camera> guiCamera;
    engine::scene::Ref<engine::scene::SceneObject> gameLight;
    engine::scene::Ref<ILoaderScreen> loaderScreen;
    // A developer switch that turns full-screen advertising off.
    bool noAds = false;
    engine::scene::Ref<IServicesInitialization> servicesInitialization;

    engine::scene::Transform* GameRoot() const { return gameRoot.Get(); }
    engine::scene::Transform* GuiRoot() const override { return guiRoot.Get(); }
    engine::scene::Transform* LateGuiRoot() const { return lateGuiRoot.Get(); }
    engine::render::Camera* GameCamera() const override { return gameCamera.Get(); }
    engine::render::Camera* GuiCamera() const { return guiCamera.Get(); }
    engine::scene::SceneObject* GameLight() const { return gameLight.Get(); }
    // The camera tweener of the scene, found when the root wakes (null without one).
    ::CameraTweener* GetCameraTweener() const;

    bool IsMudTurnedOn() const override { return gameplaySettings.isMudTurnedOn; }
    bool IsNoFailTurnedOn() const override { return gameplaySettings.isNoFailTurnedOn; }
    bool IsBuilderTurnedOn() const { return gameplaySettings.isBuilderTurnedOn; }
    bool ShouldSkipLobby() const { return gameplaySettings.shouldSkipLobby; }
    bool ShouldShowMetaFeaturesInMenu() const { return gameplaySettings.shouldShowMetaFeaturesInMenu; }

    // False until the first level of the run starts; never back.
    bool WasGameStarted() const { return wasGameStarted; }
    void SetWasGameStarted(bool value) { wasGameStarted = value; }

    using ISequencer = Modules::UiKit::FlowKit::ISequencer;
    // The screen flow, set by the code that builds it at the end of start-up (null before).
    const std::shared_ptr<ISequencer>& Sequencer() const { return sequencer; }
    void SetSequencer(std::shared_ptr<ISequencer> value) { sequencer = std::move(value); }
    // The listener attached to the screen flow (null before).
    const std::shared_ptr<::SequencerListener>& SequencerListener() const { return sequencerListener; }
    void SetSequencerListener(std::shared_ptr<::SequencerListener> value) { sequencerListener = std::move(value); }
    // The level runtime's view of the same flow: this folder cannot name the sequencer's operations.
    const std::shared_ptr<ILevelFlow>& LevelFlow() const { return levelFlow; }
    void SetLevelFlow(std::shared_ptr<ILevelFlow> value) { levelFlow = std::move(value); }

    StartupStep Startup() const { return startupStep; }
    // The step a failed start-up stopped at ("" otherwise).
    const std::string& FailedStep() const { return failedStep; }

    // The consent step's confirmation: the composition root with the game start as completion.
    void InitializeServices();
    // The game start: the technical event, the six music loops, the first-visit coins.
    void StartGame();
    // Mutes every track at once, pauses them next frame and, unless None, resumes the selected one
    // next frame with the music switch's mute.
    void SetMusic(MusicState state);
    // Mutes the track at once and pauses it next frame; a missing handle is ignored.
    void Pause(const AudioHandle& music);
    // Next frame: unpauses the track and mutes it when music is off; a missing handle is ignored.
    void Unpause(const AudioHandle& music);
    // The camera tweener's base size and the game camera's object active (menu entry).
    void SetDefaultValues();
    // The track a state selects (null for None or before StartGame).
    const AudioHandle& Music(MusicState state) const;

    // "soft_balance" (money) and "level_count" (current level, 1-based).
    Quindle::ObjectMap GetGlobalParameters(const Quindle::ObjectMap& parameters) const;

    // Quindle members.
    bool IsEmpty() const override { return IsDestroying(); }
    Quindle::StaticType StaticType() const override { return Quindle::StaticType::GameManager; }
    void SaveInstance() override;
    void DeleteInstance() override;
    std::string Description() const override;
    void SetDescription(std::string description) override;
    std::vector<Quindle::ISubscriber*> Subscribers() const override { return subscribers.Live(); }
    void AddSubscriber(Quindle::ISubscriber* subscriber) override { subscribers.Add(subscriber, Description()); }
    void RemoveSubscriber(Quindle::ISubscriber* subscriber) override { subscribers.Remove(subscriber); }
    void Event(Quindle::Message message, const Quindle::Parameters& parameters) override {
        subscribers.Raise(message, parameters);
    }
    void Reaction(Quindle::Message, const Quindle::Parameters&) override {}

    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnWake() override;
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    // The completion of the composition root's queue.
    void OnServicesInitialized();
    // Runs `step`; an exception is logged naming the step and fails the start-up.
    bool RunStep(const char* step, const std::function<void()>& action);
    void Fail(const std::string& step, const std::string& why);

    engine::scene::Ref<::CameraTweener> cameraTweener;
    Vexo::Services::ServicesHub* servicesHub = nullptr;
    AudioHandle gameMusic;
    AudioHandle builderMusic;
    AudioHandle metaMusic;
    AudioHandle resultMusic;
    AudioHandle inGameMusic;
    AudioHandle inGameBonusMusic;
    bool wasGameStarted = false;
    std::shared_ptr<ISequencer> sequencer;
    std::shared_ptr<::SequencerListener> sequencerListener;
    std::shared_ptr<ILevelFlow> levelFlow;
    Quindle::SubscriberList subscribers;
    StartupStep startupStep = StartupStep::Created;
    std::string failedStep;
};

ENGINE_DECLARE_TYPE(GameManager);
ENGINE_DECLARE_TYPE(GameManager::GameplaySettings);

}  // namespace Sprocklet::Game
