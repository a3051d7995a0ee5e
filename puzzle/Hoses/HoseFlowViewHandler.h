#pragma once
// The flow view of a draggable hose: moves the liquid front along the rope's shader ("_WaterStart",
// "_WaterEnd" between -0.06 and 1.06, so it starts and ends just outside the tube), colours it by
// liquid and sends particles along the rope. Liquid entering through the free end runs from the far
// end of the tube. One fill or drain runs at a time.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/PropertyValues.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "puzzle/Views/BaseFlowViewHandler.h"

namespace Sprocklet::Pipes {

class ElasticRopeController;
class HoseParticleSystem;

class HoseFlowViewHandler : public engine::content::SerializedComponent<HoseFlowViewHandler, BaseFlowViewHandler> {
public:
    static constexpr float WaveGap = 0.06f;
    const int WaterStartHash = engine::render::PropertyId("_WaterStart").id;
    const int WaterEndHash = engine::render::PropertyId("_WaterEnd").id;
    const int WaterColorHash = engine::render::PropertyId("_WaterColor").id;
    const int WaterBorderColorHash = engine::render::PropertyId("_WaterBorderColor").id;
    const int WaveColorHash = engine::render::PropertyId("_WaveColor").id;
    const int MultipleColorsHash = engine::render::PropertyId("_ShouldUseMultipleColors").id;
    const int WaterColorsHash = engine::render::PropertyId("_WaterColors").id;
    const int IsFillingHash = engine::render::PropertyId("_IsFilling").id;
    const int IsEmptyingHash = engine::render::PropertyId("_IsEmptying").id;

    // Once, by the hose as it wakes: the rope's material and the particle systems below the view.
    void AwakeSetup(ElasticRopeController* ropeController);
    void FillPipe(BaseConnector* connector, BaseConnector::LiquidType liquidType, float duration) override;
    void ReleasePipe(BaseConnector* connector, float duration) override;
    // An empty hose: both ends of the liquid at -0.06, no flags, no particles.
    void CustomReset() override;
    void SetColorForLiquidType(BaseConnector::LiquidType liquidType);

    const std::shared_ptr<engine::render::Material>& Material() const { return material; }
    const std::vector<engine::scene::Ref<HoseParticleSystem>>& ParticleSystems() const { return particleSystems; }
    bool IsRunning() const { return tweenSequence.IsActive(); }

    HoseFlowViewHandler() = default;
    HoseFlowViewHandler(const HoseFlowViewHandler&) = delete;  // cloned from its registered fields

protected:
    void OnDestroy() override;

private:
    // Starts a new sequence moving `property` from `from` to `to` (a running one goes on to its end);
    // `flag` is 1 until it ends.
    void RunFront(int property, float from, float to, int flag, float duration);
    void SetFloat(int property, float value);
    // A liquid entering through the free end runs from the far end of the tube.
    static bool IsReversed(const BaseConnector* connector);

    std::shared_ptr<engine::render::Material> material;
    engine::tween::Sequence tweenSequence;
    std::vector<engine::scene::Ref<HoseParticleSystem>> particleSystems;
};
ENGINE_DECLARE_TYPE(HoseFlowViewHandler);

}  // namespace Sprocklet::Pipes
