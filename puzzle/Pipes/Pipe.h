#pragma once
// A piece of the pipe network: a few connection slots, each with a joint. It keeps the neighbour
// pipes its joints touch and forwards joins and separations to the pipes controller.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/content/SerializedDictionary.h"
#include "engine/core/meta/Event.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "puzzle/Pipes/BaseConnector.h"

namespace Sprocklet::Pipes {

class HoseConnector;
class BaseFlowViewHandler;

class Pipe : public engine::content::SerializedComponent<Pipe> {
public:
    using LiquidType = BaseConnector::LiquidType;
    template <class T>
    using Ref = engine::scene::Ref<T>;

    engine::Event<HoseConnector*, BaseConnector*> OnConnectedToAnotherPipeEvent;
    engine::Event<BaseConnector*, BaseConnector*> OnDisconnectedFromAnotherPipeEvent;

    float pipeLength = 1.f;
    LiquidType liquidConverter = LiquidType::None;
    // The connection slots, in order.
    std::vector<Ref<engine::scene::Transform>> conections;
    // Each neighbour joint touching this pipe, with the neighbour pipe owning it (join order). Read by
    // every route update: on the scene's arena, beside the objects.
    engine::content::SerializedDictionary<Ref<BaseConnector>, Ref<Pipe>,
                                          engine::scene::ArenaAllocator<std::pair<Ref<BaseConnector>, Ref<Pipe>>>>
        connectorsInfo;
    bool hasActiveWaterFlow = false;
    Ref<engine::scene::SceneObject> liquidIcon;
    std::vector<LiquidType> finalLiquids;
    Ref<BaseFlowViewHandler> pipeView;

    std::vector<Ref<HoseConnector>> HoseConnectors;
    // The network's lists, read by every route update: on the scene's arena, beside the objects.
    template <class T>
    using ArenaList = std::vector<T, engine::scene::ArenaAllocator<T>>;
    ArenaList<Ref<BaseConnector>> Connectors;
    // One entry per join: a neighbour touching through two joints is listed twice.
    ArenaList<Ref<Pipe>> NearPipes;
    engine::content::SerializedDictionary<Ref<BaseConnector>, Ref<engine::scene::Transform>> ConnectorsTransform;

    virtual float Length() const { return pipeLength; }
    virtual bool HasActiveWaterFlow() const { return hasActiveWaterFlow; }
    virtual void SetHasActiveWaterFlow(bool value) { hasActiveWaterFlow = value; }
    LiquidType LiquidConverter() const { return liquidConverter; }
    void SetLiquidConverter(LiquidType value) { liquidConverter = value; }
    BaseFlowViewHandler* PipeView() const { return pipeView.Get(); }
    const std::vector<Ref<HoseConnector>>& GetHoseConnectors() const { return HoseConnectors; }

    // The liquid of the first joint; None for a pipe without joints.
    LiquidType LiquidInPipe() const;

    // Puts the player's connector skin on the slots' hose ends (lockedCheck false, at wake-up), or the
    // static Default skin on the hose ends already connected (lockedCheck true, at segment start).
    void SpawnHoseConnectors(bool lockedCheck);
    virtual void Reset();
    virtual void SetLiquidVisuial();
    virtual void RemoveLiquidVisual();
    virtual void OnConnectedToAnotherPipe(HoseConnector* hose, BaseConnector* other);
    virtual void OnDisconnectedFromAnotherPipe(BaseConnector* joint, BaseConnector* other);
    // Which of the neighbour's joints touches this pipe; null when it is no neighbour.
    BaseConnector* GetNearConnector(const Pipe* pipe) const;
    void InitializeWithFinalLiquids(std::vector<LiquidType> liquids) { finalLiquids = std::move(liquids); }

    Pipe() = default;
    // Also copies the flow state (active flow, final liquids).
    Pipe(const Pipe& other);

protected:
    // Subclasses extend the wake-up and run this first.
    void OnWake() override;
};
ENGINE_DECLARE_TYPE(Pipe);

}  // namespace Sprocklet::Pipes
