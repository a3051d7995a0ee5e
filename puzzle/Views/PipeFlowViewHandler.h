#pragma once
// The flow view of a rigid pipe: one shader on the core mesh, a mask ordering the surface from the
// entry joint and a cut-off moving the liquid front from 0 to 1.01. One fill or release runs at a time.
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PropertyValues.h"
#include "engine/render/Texture.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "puzzle/Views/BaseFlowViewHandler.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/Themes/IThemedViews.h"

namespace Sprocklet::Pipes {

class PipeFlowViewHandler : public engine::content::SerializedComponent<PipeFlowViewHandler, BaseFlowViewHandler>,
                            public Vexo::Services::IThemedPipeFlowView {
public:
    struct PipeMaskInfo {
        std::vector<engine::scene::Ref<BaseConnector>> connectors;
        std::shared_ptr<engine::render::Texture2D> maskTex;
        // Shown while liquid enters through these joints; a template is instantiated under the view.
        engine::scene::Ref<engine::render::ParticleSystem> effect;
    };

    const int MaskOffsetHash = engine::render::PropertyId("_CutOff").id;
    const int MaskTextureHash = engine::render::PropertyId("_MaskTexture").id;
    const int FillingModeHash = engine::render::PropertyId("_IsFilling").id;
    const int CoreColorHash = engine::render::PropertyId("_CoreColor").id;
    const int BorderColorHash = engine::render::PropertyId("_BorderColor").id;
    const int ColorArrayHash = engine::render::PropertyId("_Colors").id;
    const int MultipleColorsHash = engine::render::PropertyId("_ShouldUseMultipleColors").id;
    const int ShadowColorHash = engine::render::PropertyId("_ShadowColor").id;
    const int PipeShadowColorId = engine::render::PropertyId("_OutlineColor").id;
    const int SideGradientTextureId = engine::render::PropertyId("_SideGradTex").id;
    const int WaveSpeedId = engine::render::PropertyId("_Speed").id;
    const int WaveFrequencyId = engine::render::PropertyId("_Freq").id;

    std::vector<PipeMaskInfo> pipesInfos;
    engine::scene::Ref<engine::render::MeshRenderer> pipeCoreRenderer;
    std::shared_ptr<PipeWaveSettings> pipeWaveSettings;
    engine::render::MaterialPropertyBlock propertyBlock;
    engine::tween::Sequence pipeTweenSequence;

    void Initialize() override;
    void FillPipe(BaseConnector* connector, BaseConnector::LiquidType liquidType, float duration) override;
    void ReleasePipe(BaseConnector* connector, float duration) override;
    // The pipe looks empty: "_IsFilling" 1, "_CutOff" 0, no effect.
    void CustomReset() override;
    // The theme's shadow and outline colour.
    void SetShadowColor(const engine::Color& color) override;
    void KillPipeTween(bool shouldComplete);
    void SetColorForLiquidType(BaseConnector::LiquidType liquid, engine::render::MaterialPropertyBlock& block);

    PipeFlowViewHandler() = default;
    PipeFlowViewHandler(const PipeFlowViewHandler&) = delete;  // cloned from its registered fields
    // The masks' joints and effects point into the copied level too (they sit inside a value type,
    // which the registered-field remapping does not reach).
    void RemapReferences(engine::scene::Remapper& remapper) override;

protected:
    void OnDestroy() override;

private:
    const PipeMaskInfo* InfoFor(const BaseConnector* connector) const;
    void ApplyBlock();
    // A new cut-off run from 0 to 1.01, after the running one is stopped.
    void RunCutOff(float duration);
};
ENGINE_DECLARE_TYPE(PipeFlowViewHandler);
ENGINE_DECLARE_TYPE(PipeFlowViewHandler::PipeMaskInfo);

}  // namespace Sprocklet::Pipes
