/*
 * Carries the game from scene load to its running flow, then switches its music. OnWake readies
 * the services hub, OnFirstFrame asks for consent, and callbacks lead on to InitializeServices and
 * OnServicesInitialized, which starts the game and hands it to the flow. startupStep guards that
 * order: callbacks that come at the wrong step are dropped, and RunStep turns an exception into
 * the Failed step, which ends the chain. Music tracks are all started once in StartGame; SetMusic
 * then chooses among them by pausing.
 */
#include "level/Game/GameManager.h"

#include <exception>

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Remapper.h"
#include "engine/scene/Routine.h"
#include "engine/scene/Scene.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/General/Services.h"
#include "foundation/Statistics/IStatisticsManager.h"
#include "level/Camera/CameraTweener.h"
#include "level/Host/LevelServices.h"
#include "level/Startup/StartupBindings.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"
#include "services/Shop/ShopData.h"
#include "util/Quindle/StaticContainer.h"

namespace Sprocklet::Game {

ENGINE_REGISTER_TYPE(GameManager::GameplaySettings) {
    using S = GameManager::GameplaySettings;
    r.Name("Sprocklet.Game.GameManager.GameplaySettings");
    r.Field("isMudTurnedOn", &S::isMudTurnedOn).Field("isNoFailTurnedOn", &S::isNoFailTurnedOn);
    r.Field("isBuilderTurnedOn", &S::isBuilderTurnedOn).Field("shouldSkipLobby", &S::shouldSkipLobby);
    r.Field("shouldShowMetaFeaturesInMenu", &S::shouldShowMetaFeaturesInMenu);
}

ENGINE_REGISTER_TYPE(GameManager) {
    r.Name("Sprocklet.Game.GameManager").Base<engine::scene::Component>().Constructor<>();
    r.Field("gameplaySettings", &GameManager::gameplaySettings).Field("gameRoot", &GameManager::gameRoot);
    r.Field("guiRoot", &GameManager::guiRoot).Field("lateGuiRoot", &GameManager::lateGuiRoot);
    r.Field("gameCamera", &GameManager::gameCamera).Field("guiCamera", &GameManager::guiCamera);
    r.Field("gameLight", &GameManager::gameLight).Field("loaderScreen", &GameManager::loaderScreen);
    r.Field("noAds", &GameManager::noAds).Field("servicesInitialization", &GameManager::servicesInitialization);
}

const std::map<std::string, std::string> GameManager::galeryTabIdToAnalyticsId{
    {"AllConnectors", "connectors"}, {"AllPets", "pets"}, {"AllPlumbers", "plumbers"}};

namespace {

// The segments below the root find it through IGameRoot.
const bool gameRootFinderSet = [] {
    // Only the lambda is stored during static initialisation; the manager is looked up when the
    // lambda is called. The result can be null, and FingerObjectDestroyHandler, for one, checks
    // for that.
    IGameRoot::Finder() = []() -> IGameRoot* { return GameManager::InstanceIfExist(); };
    return true;
}();

const char* StepName(GameManager::StartupStep step) {
    switch (step) {
        case GameManager::StartupStep::Created:
            return "created";
        case GameManager::StartupStep::WaitingForConsent:
            return "consent";
        case GameManager::StartupStep::ServicesStarting:
            return "services";
        case GameManager::StartupStep::Running:
            return "running";
        case GameManager::StartupStep::Failed:
            return "failed";
    }
    // Reached only by a value that has no case above.
    return "?";
}

}  // namespace

::CameraTweener* GameManager::GetCameraTweener() const {
    return cameraTweener.Get();
}

void GameManager::OnWake() {
    SingletonScenelet::OnWake();
    RunStep("wake", [this] {
        // The window loop keeps to this rate; input is a single touch on every platform here (the
        // mouse), so multi-touch is already off.
        engine::Time::SetTargetFrameRate(kTargetFrameRate);
        if (ILoaderScreen* loader = loaderScreen.Get()) loader->Show();
        // Kept for OnServicesInitialized, which uses the pointer unchecked. If this step throws
        // earlier, the start-up is Failed and never gets that far.
        servicesHub = &Vexo::Services::ServicesHub::Instance();
        LevelServices::Register(*servicesHub);
        cameraTweener = engine::scene::FindObjectOfType<::CameraTweener>();
        // Last in the step, so a wake that throws does not register this object in the static
        // container.
        SaveInstance();
    });
}

void GameManager::OnFirstFrame() {
    if (startupStep == StartupStep::Failed) return;
    if (!servicesInitialization.Get()) {
        // A scene without a composition root (a test or a showcase) does not start the game.
        engine::Log::Info("GameManager: no composition root is referenced; the game's start-up is not run");
        return;
    }
    // Set before the gate is asked, because the gate may call back at once and InitializeServices
    // accepts only this step.
    startupStep = StartupStep::WaitingForConsent;
    const std::shared_ptr<IConsentGate> gate = StartupBindings::ConsentGate();
    if (!gate) {
        Fail("consent", "no consent gate is bound");
        return;
    }
    RunStep("consent", [this, &gate] {
        // The answer may come long after this call, so the callback holds a Ref and does nothing
        // if the manager is gone by then.
        gate->HandleGdpr([self = engine::scene::Ref<GameManager>(this)] {
            if (GameManager* game = self.Get()) game->InitializeServices();
        });
    });
}

void GameManager::InitializeServices() {
    // Keeps the services from being initialised twice. It also stops a late consent from reviving
    // a start-up that has failed.
    if (startupStep != StartupStep::WaitingForConsent) {
        engine::Log::Warning("GameManager: consent confirmed again at start-up step " +
                             std::string(StepName(startupStep)) + "; ignored");
        return;
    }
    // Moves on before Initialize is called, since its callback may run inside that call and
    // OnServicesInitialized checks for this step.
    startupStep = StartupStep::ServicesStarting;
    IServicesInitialization* composition = servicesInitialization.Get();
    if (!composition) {
        Fail("services", "no composition root is referenced");
        return;
    }
    RunStep("services", [this, composition] {
        composition->Initialize([self = engine::scene::Ref<GameManager>(this)] {
            if (GameManager* game = self.Get()) game->OnServicesInitialized();
        });
    });
    // The composition root's queue logs a failed service; the start-up then stays here.
}

void GameManager::OnServicesInitialized() {
    // Drops a callback that arrives after the start-up has failed or is already running.
    if (startupStep != StartupStep::ServicesStarting) return;
    auto& hub = *servicesHub;
    // From here each step runs only if the one before succeeded. RunStep has already logged and
    // recorded a failure, so returning is enough.
    if (!RunStep("level service", [&hub] { hub.LevelService()->Initialize(); })) return;
    if (!RunStep("statistics", [&hub] {
            // A missing manager costs only a warning here, as with ads below; an exception is what
            // stops the start-up.
            if (auto statistics = Modules::General::Services::StatisticsManager())
                statistics->SetCurrentLevelNumber(hub.PlayerDataService()->CurrentLevel());
            else
                engine::Log::Warning("GameManager: no statistics manager; the level number is not counted");
        }))
        return;
    // A failure in the level service or statistics step leaves the loader on the screen; after
    // this step it is hidden even if a later one fails.
    if (!RunStep("loader", [this] {
            if (ILoaderScreen* loader = loaderScreen.Get()) loader->Hide();
        }))
        return;
    if (!RunStep("ads", [this] {
            if (auto ads = Modules::General::Services::AdvertisingManager()) {
                // Only ever switches ads off; when noAds is false the manager keeps whatever state
                // it has.
                if (noAds) ads->SetNoAds(true);
                ads->CreateInactivityTimer({});
            } else {
                engine::Log::Warning("GameManager: no advertising manager; no inactivity timer");
            }
        }))
        return;
    if (!RunStep("game start", [this] { StartGame(); })) return;
    const std::shared_ptr<IGameFlowFactory> flow = StartupBindings::FlowFactory();
    if (!flow) {
        Fail("flow", "no flow factory is bound");
        return;
    }
    // Set before the flow starts, so code the flow calls already sees a running game. If StartFlow
    // throws, Fail replaces it with Failed.
    startupStep = StartupStep::Running;
    if (!RunStep("flow", [this, &flow] { flow->StartFlow(*this); })) return;
}

void GameManager::StartGame() {
    // Falls back to the global hub, so this method does not depend on OnWake having stored the
    // pointer.
    auto& hub = servicesHub ? *servicesHub : Vexo::Services::ServicesHub::Instance();
    if (auto events = hub.GameEventService()) events->TechnicalEvents().Send("01_start_game");
    auto sounds = hub.Sounds();
    // A track the sound table lacks is logged and left without a handle; the game starts without it.
    auto play = [&sounds](const char* key) -> AudioHandle {
        if (!sounds) return nullptr;
        try {
            return sounds->Play(key);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("GameManager: the music track \"") + key + "\" cannot play: " + e.what());
            return nullptr;
        }
    };
    // All six tracks start here and their handles are kept, so a later change of music only pauses
    // and unpauses. A null handle is allowed, and SetMusic passes over it.
    gameMusic = play("music_gameplay");
    builderMusic = play("music_builder_city");
    metaMusic = play("music_meta_features");
    resultMusic = play("music_win_result");
    inGameMusic = play("music_ingame");
    inGameBonusMusic = play("music_bonus");
    SetMusic(MusicState::Lobby);
    auto player = hub.PlayerDataService();
    if (player->IsFirstVisit()) {
        auto shop = Sprocklet::Data::DataHub::Instance()->Shop<Vexo::Services::ShopData>();
        const int coins = shop ? shop->InitCoinsCount() : 0;
        if (coins >= 1) {
            hub.CurrencyService()->EarnMoney(coins, "new_user", "new_user");
            // A first visit that brings coins begins in silence: None selects no track, so the
            // lobby music chosen above is paused again. With no coins to give, it stays on.
            SetMusic(MusicState::None);
        }
    }
    // Cleared only after the coins are granted; if EarnMoney throws, the flag is left as it was.
    player->SetIsFirstVisit(false);
}

const GameManager::AudioHandle& GameManager::Music(MusicState state) const {
    // The method returns a reference, so the empty handle must outlive the call.
    static const AudioHandle none;
    switch (state) {
        case MusicState::Lobby:
            return gameMusic;
        case MusicState::Builder:
            return builderMusic;
        case MusicState::Meta:
            return metaMusic;
        case MusicState::Result:
            return resultMusic;
        case MusicState::InGame:
            return inGameMusic;
        case MusicState::InGameBonus:
            return inGameBonusMusic;
        case MusicState::None:
            break;
    }
    return none;
}

void GameManager::SetMusic(MusicState state) {
    // The selected track is paused along with the rest and then unpaused. Both act on the next
    // frame, so this relies on routines resuming in the order they were started: the pause first,
    // then the unpause.
    for (const AudioHandle* track :
         {&gameMusic, &builderMusic, &metaMusic, &resultMusic, &inGameMusic, &inGameBonusMusic})
        Pause(*track);
    const AudioHandle& selected = Music(state);
    if (selected) Unpause(selected);
}

void GameManager::Pause(const AudioHandle& music) {
    if (!music || !music->IsValid()) return;
    // Muting silences the track at once; the pause itself follows a frame later.
    music->SetIsMuted(true);
    // The manager and the track are passed as parameters, not captured. Parameters are copied into
    // the coroutine's frame, while captures live in this temporary lambda, which is gone by the
    // time the routine resumes.
    StartRoutine([](engine::scene::Ref<GameManager> self, AudioHandle track) -> engine::scene::Routine {
        co_await engine::scene::NextFrame();
        if (!self) co_return;
        if (auto sounds = Vexo::Services::ServicesHub::Instance().Sounds()) sounds->Pause(track);
    }(engine::scene::Ref<GameManager>(this), music));
}

void GameManager::Unpause(const AudioHandle& music) {
    if (!music || !music->IsValid()) return;
    StartRoutine([](engine::scene::Ref<GameManager> self, AudioHandle track) -> engine::scene::Routine {
        co_await engine::scene::NextFrame();
        if (!self) co_return;
        auto sounds = Vexo::Services::ServicesHub::Instance().Sounds();
        // Checked again because the track may have become invalid during the frame's wait.
        if (!sounds || !track->IsValid()) co_return;
        sounds->Unpause(track);
        // With music disabled the track still runs but stays muted. This also lifts the mute that
        // Pause put on.
        track->SetIsMuted(!sounds->IsMusicEnabled());
    }(engine::scene::Ref<GameManager>(this), music));
}

void GameManager::SetDefaultValues() {
    if (::CameraTweener* tweener = cameraTweener.Get()) tweener->SetBaseValues();
    if (engine::render::Camera* camera = gameCamera.Get()) camera->GetSceneObject().SetActive(true);
}

Quindle::ObjectMap GameManager::GetGlobalParameters(const Quindle::ObjectMap&) const {
    auto& hub = Vexo::Services::ServicesHub::Instance();
    // Both values are read afresh on each call, and the currency and player data services must be
    // in place by then.
    return Quindle::ObjectMap{{"soft_balance", hub.CurrencyService()->GetMoney()},
                              {"level_count", hub.PlayerDataService()->CurrentLevel()}};
}

void GameManager::SaveInstance() {
    Quindle::StaticContainer::Set(StaticType(), this);
}

void GameManager::DeleteInstance() {
    // Clears the slot only if it still holds this object, so a second manager being destroyed
    // cannot remove the registered one.
    if (Quindle::StaticContainer::Holds(StaticType(), this)) Quindle::StaticContainer::Set(StaticType(), nullptr);
}

// GCC 12 reports a false -Wrestrict for a literal joined to a temporary string (GCC bug 105651).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string GameManager::Description() const {
    return "[" + Quindle::ToString(StaticType()) + "] " + GetSceneObject().Name();
}
#pragma GCC diagnostic pop

void GameManager::SetDescription(std::string description) {
    // Sets the bare object name; the type in brackets is added by Description on reading.
    GetSceneObject().SetName(std::move(description));
}

void GameManager::OnDestroy() {
    // Sent while the static slot still holds this object; the slot is emptied next, and the base
    // class is torn down last.
    Event(Quindle::Message::DestroyStatic, {StaticType()});
    DeleteInstance();
    SingletonScenelet::OnDestroy();
}

bool GameManager::RunStep(const char* step, const std::function<void()>& action) {
    try {
        // Only what runs inside this call is covered. A callback that fires later is outside the
        // try, so the methods the callbacks lead to wrap their own steps again.
        action();
        return true;
    } catch (const std::exception& e) {
        Fail(step, e.what());
    } catch (...) {
        Fail(step, "unknown exception");
    }
    return false;
}

void GameManager::Fail(const std::string& step, const std::string& why) {
    // Nothing is thrown and nothing is rolled back, so the caller must return by itself. If Fail
    // is called twice, the later step's name is the one kept.
    startupStep = StartupStep::Failed;
    failedStep = step;
    engine::Log::Error("GameManager: the start-up stopped at step \"" + step + "\": " + why);
}

void GameManager::RemapReferences(engine::scene::Remapper& remapper) {
    SingletonScenelet::RemapReferences(remapper);
    // This reference is found at run time in OnWake and is not among the registered fields, so it
    // is remapped by hand.
    remapper.Remap(cameraTweener);
}

}  // namespace Sprocklet::Game
