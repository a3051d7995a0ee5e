#pragma once
// The pipe segment: wires the pipe network and the route solver, picks the level kind's result
// controller, sets up mud, collectibles, the pet and the sand hooks, offers a one-time pre-zoom on an
// unseen pump or room, runs the tutorials and judges the segment when liquid reaches a final connector.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/core/base/Lifetime.h"
#include "engine/tween/Sequence.h"
#include "level/Segments/LevelSegmentBase.h"

class LevelMudHandler;
class PetController;
class SandTutorial;
class TutorialController;
namespace Sprocklet::Pipes {
class PipesController;
class WaterEffectController;
}  // namespace Sprocklet::Pipes

class LevelSegment : public engine::content::SerializedComponent<LevelSegment, LevelSegmentBase> {
public:
    static constexpr float PumpZoomSize = 7.f;
    static constexpr float TutorialsDelay = 0.1f;

    bool isAllConnectorsRequire = false;
    engine::scene::Ref<engine::scene::Transform> tutorialStartPoint;
    Sprocklet::Pipes::FinalConnectorsList finalConnectorsList;
    bool shouldPreZoomFinalObject = false;

    LiquidType FinalLiquid() const { return finalLiquidType; }
    const Sprocklet::Pipes::FinalConnectorsList& FinalConnectorsList() const { return finalConnectorsList; }
    const Sprocklet::Pipes::FinalConnectorsList* FinalConnectors() const override { return &finalConnectorsList; }
    bool ShouldPreZoomFinalObject() const { return shouldPreZoomFinalObject; }
    Sprocklet::Pipes::BaseConnector* InitConnector() const { return firstConnector.Get(); }
    void SetInitConnector(Sprocklet::Pipes::BaseConnector* connector) override;
    // The parent of the segment's droplets, made from the liquid-container effect on first request.
    engine::scene::Transform* LiquidContainer() override;

    bool CanApplyPlumberZoom() const override { return isPlumberFail || isRoomless; }

    void Initialize(Sprocklet::Game::Level& owner, const std::string& segmentId) override;
    void Complete(bool isSuccessfullyCompleted, LiquidType liquidType) override;
    void UpdateTutorials() override;
    void ResetSegment() override;
    void DisposeSegment() override;
    std::optional<engine::Vector3> ZoomTargetPosition(std::optional<float>& orthoSize) override;

    Sprocklet::Pipes::PipesController* Pipes() const { return pipesController.Get(); }
    Sprocklet::Pipes::WaterEffectController* WaterEffect() const { return waterEffectController.Get(); }
    LevelMudHandler* MudHandler() const { return mudHandler.get(); }
    PetController* Pet() const { return petController.get(); }
    TutorialController* GeneralTutorial() const { return generalTutorialController.Get(); }
    SandTutorial* SandTutorialHint() const { return sandTutorial.Get(); }
    const engine::tween::Sequence& PetSequence() const { return petSequence; }

    // The key part of a pump parent's or room marker's name: the lower-cased part after the first
    // "_" (the whole lower-cased name when there is none).
    static std::string NameKey(const std::string& name);

    // The final connectors are dictionary keys, which the pass over registered fields does not reach:
    // a copy made from a template keeps them pointing at its own joints.
    void RemapReferences(engine::scene::Remapper& remapper) override;

    LevelSegment() = default;
    // Kept: LevelSegmentBase is copied whole, its run state included.
    LevelSegment(const LevelSegment& other);
    ~LevelSegment() override;

private:
    void InitializeResultsController();
    void ShowPet();
    void CreatePet(const CharacterPlace& place, bool firstTime);
    void OnFinalConnector(Sprocklet::Pipes::BaseConnector* connector);
    void OnSandCut();
    void StopGeneralTutorial();

    engine::scene::Ref<Sprocklet::Pipes::PipesController> pipesController;
    engine::scene::Ref<Sprocklet::Pipes::WaterEffectController> waterEffectController;
    LiquidType finalLiquidType = LiquidType::None;
    engine::scene::Ref<TutorialController> generalTutorialController;
    engine::scene::Ref<SandTutorial> sandTutorial;
    std::unique_ptr<LevelMudHandler> mudHandler;
    std::unique_ptr<PetController> petController;
    engine::scene::Ref<engine::scene::Transform> liquidContainer;
    engine::tween::Sequence petSequence;
    std::unique_ptr<engine::LifetimeAnchor> sandSubscriptions;
};
ENGINE_DECLARE_TYPE(LevelSegment);
