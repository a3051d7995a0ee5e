#pragma once
// The owner of one segment's pipe network: collects its pipes, hoses and valves, creates the puzzle's
// input managers, initializes every joint, gives the feedback of each hose connection and decides
// when the route solver must recompute the route (OnWaterRouteUpdated).
#include <memory>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "puzzle/Pipes/Pipe.h"
#include "services/Interfaces/IVibrationService.h"

namespace Sprocklet::Pipes {

class CorrugatedHose;
class HoseConnector;
class HoseInputManager;
class PinInputManager;
class ValveHandler;
class ValveInputManager;

class PipesController : public engine::content::SerializedComponent<PipesController> {
public:
    template <class T>
    using Ref = engine::scene::Ref<T>;
    using PipeList = std::vector<Ref<Pipe>>;

    // (hose end, pipes, cut-off joint): a null pipe list means the subscriber keeps the list it has;
    // the hose end and the cut-off joint may be null. The list is the controller's own: copy it to keep it.
    engine::Event<BaseConnector*, const PipeList*, BaseConnector*> OnWaterRouteUpdated;
    // A movable hose end was plugged in.
    engine::Event<> OnHoseConnected;

    PipeList pipesOnLevel;
    // Front-most first.
    std::vector<Ref<CorrugatedHose>> hosesOnLevel;
    std::vector<Ref<BaseConnector>> pipesRoute;
    std::vector<Ref<ValveHandler>> valvesOnLevel;
    std::unique_ptr<HoseInputManager> hoseInputManager;
    std::unique_ptr<ValveInputManager> valveInputManager;
    std::unique_ptr<PinInputManager> pinInputManager;
    std::shared_ptr<Vexo::Services::IVibrationService> vibration;
    bool isLockedForWaterRouteUpdate = false;
    std::vector<std::string> connectSoundsMale = {"male_voice_small_reaction_gofra_take_04",
                                                  "male_voice_small_reaction_gofra_take_05",
                                                  "male_voice_small_reaction_gofra_take_07"};
    std::vector<std::string> connectSoundsFemale = {"female_happy_01", "female_happy_02", "female_happy_03"};
    // Hose connections since the last voice line, and how many the next one needs (1 to 3).
    int connectCounter = 0;
    int connectRand = 0;

    const PipeList& ConnectedPipes() const { return pipesOnLevel; }

    // Sets the network up; called once by the level runtime.
    void Initialize();
    // Back to the start state, then one full route update.
    void ResetPipes();
    void UpdateRoute();
    void OnHoseHoleConnected(HoseConnector* connectedHose, BaseConnector* hose);
    void OnHoseHoleDisconnected(BaseConnector* disconnectedHose, BaseConnector* hose);
    // Brings a hose to the front: index 0 of hosesOnLevel, drawn over the others.
    void ProcceedHoseConnection(CorrugatedHose* hose);
    void OnFunnelFull();
    void OnFunnelEmpty();

    PipesController();
    // A copy starts unset: the network is collected by Initialize.
    PipesController(const PipesController&) = delete;  // cloned from its registered fields
    ~PipesController() override;

protected:
    void OnDestroy() override;

private:
    void RaiseRouteUpdated(BaseConnector* hoseEnd, const PipeList* pipes, BaseConnector* cutOff);
    void PlayConnectionFeedback(HoseConnector& connectedHose, BaseConnector* hose);
    void UpdateHosesZPos();
    void ReleaseInput();

    bool isSubscribedToStatics = false;
};
ENGINE_DECLARE_TYPE(PipesController);

}  // namespace Sprocklet::Pipes
