#pragma once
// The room builder's service: a scene component that lives for the whole run, the one implementation
// of IBuilderService. It owns the builder's hubs and sub-services, creates the builder world on first
// need, decides what a visit after a level shows (a new trophy, then a newly opened location, then the
// next item), runs that show as a step sequence, runs free look and ends visits. The flow states call
// Initialize, then TryShowUnlock or StartFreeLook, and close on Events().OnExit. The UI is reached
// through IBuilderScreens in the global registry.
#include <memory>
#include <string>

#include "builder/Events/BuilderEvents.h"
#include "builder/Sequences/BuilderSequence.h"
#include "builder/Service/IBuilderService.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace Modules::UiKit::Builder {

class BuilderController;
class BuilderData;
class LocationController;
class IBuilderScreens;

class BuilderService : public engine::content::SerializedComponent<BuilderService>, public IBuilderService {
public:
    static constexpr std::string_view TutorialShowedPrefsKey = "builder_free_look_tutorial_showed";
    static constexpr std::string_view BuilderScreenId = "Builder";
    static constexpr std::string_view ShowReasonUnlock = "unlock";
    static constexpr std::string_view ResultClose = "close";

    // The IBuilderService bound in the global registry, or null.
    static std::shared_ptr<IBuilderService> Service();

    std::shared_ptr<IBuilderSettings> Settings() override { return settings; }
    std::shared_ptr<BuilderEvents> Events() override { return events; }
    std::shared_ptr<Builder::TrophiesService> TrophiesService() override { return trophiesService; }
    std::shared_ptr<BuilderDecorEvents> DecorEvents() override { return decorEvents; }
    std::shared_ptr<BuilderDecorService> DecorService() override { return decorService; }
    std::shared_ptr<BuilderUnlockService> UnlockService() override { return unlockService; }
    BuilderMode Mode() override { return startMode; }
    void Initialize(std::shared_ptr<IBuilderSettings> value) override { settings = std::move(value); }
    bool TryShowUnlock() override;
    // Invalid-operation error while a visit runs.
    void StartFreeLook(bool keepCameraPosition) override;
    void HideBuilder() override { Exit(); }

    int GetNextUnlockPrice() override;
    bool HaveAvailableToUnlock() override;
    bool IsNewObjects() override;

    // The running show, or null.
    const std::shared_ptr<BuilderSequence>& ActiveSequence() const { return builderSequence; }
    // The created world, or null before its first use.
    BuilderController* ActiveBuilder() const { return activeBuilder.Get(); }

    // The builder world template (its root carries the BuilderController).
    std::shared_ptr<engine::scene::SceneObject> builderBlueprint;

protected:
    void OnWake() override;
    void OnDestroy() override;
    void OnDisable() override;

    std::shared_ptr<Builder::BuilderData> Data() const;
    // The world, created on first use.
    BuilderController* Controller();
    virtual BuilderController* CreateBuilder();
    virtual LocationController* GetFirstLocation();
    virtual bool TryShowNewLocationUnlock();
    virtual bool TryShowNewItemUnlock();
    virtual bool TryShowNewTrophyUnlock();
    virtual std::shared_ptr<BuilderSequence> CreateShowNewItemSequence(const std::string& itemId);
    virtual std::shared_ptr<BuilderSequence> CreateShowNewLocationSequence(const std::string& locationId);
    virtual std::shared_ptr<BuilderSequence> CreateShowNewTrophySequence(const std::string& trophyType);
    virtual void DisposeActiveSequence();
    virtual bool IsBuilderActive();
    virtual void RunFreeLookAndWaitForContinue();
    virtual void ActivateFreeLookModeAndWaitForExit();
    virtual void Exit();
    virtual void AssertNoneStartMode();
    virtual void ShowFreeLookTutorialIfNeeded(const std::string& locationId);
    virtual void BuilderEvents_OnContinueClicked() { Exit(); }
    virtual void BuilderEvents_OnCloseClicked() { Exit(); }
    virtual void BuilderEvents_OnBuilderShowed();
    virtual void BuilderEvents_HidePreparing();
    virtual void BuilderEvents_ItemUnlocked(const BuilderEvents::ItemUnlockInfo& info);
    virtual void BuilderEvents_CameraZoomedIn();

    // The item show; the game's form leaves out the wait before free look.
    std::shared_ptr<BuilderSequence> CreateItemSequence(const std::string& itemId, bool waitBeforeFreeLook);
    // Sets the running show, starting it.
    void RunSequence(std::shared_ptr<BuilderSequence> sequence);
    // Shows the world's root object, creating the world first when needed.
    void ActivateBuilder();
    void StopListeningToExitButtons();
    // Hide the current screen with "close", show "Builder" with "unlock".
    void ShowBuilderScreen();
    void HideBuilderScreen();
    std::string HomeLocationId() const;
    static std::shared_ptr<IBuilderScreens> Screens();

    std::shared_ptr<BuilderSequence> builderSequence;
    BuilderMode startMode = BuilderMode::None;
    std::shared_ptr<IBuilderSettings> settings;
    engine::Ref<BuilderController> activeBuilder;
    std::shared_ptr<BuilderEvents> events;
    std::shared_ptr<Builder::TrophiesService> trophiesService;
    std::shared_ptr<BuilderDecorEvents> decorEvents;
    std::shared_ptr<BuilderDecorService> decorService;
    std::shared_ptr<BuilderUnlockService> unlockService;
};
ENGINE_DECLARE_TYPE(BuilderService);

}  // namespace Modules::UiKit::Builder
