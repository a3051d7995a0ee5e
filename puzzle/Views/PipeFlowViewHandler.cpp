/*
 * Draws liquid in a pipe by writing shader values into one shared propertyBlock and handing it to
 * the core renderer. Fill and release choose a mask and a mode, then RunCutOff moves the front and
 * applies the block at each step. Initialize must come first, because it replaces the block and
 * turns effect templates into instances.
 */
#include "puzzle/Views/PipeFlowViewHandler.h"

#include <algorithm>

#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Pipes {

void PipeFlowViewHandler::Initialize() {
    propertyBlock = engine::render::MaterialPropertyBlock();
    // Starts from the values already on the renderer, so that applying the block later does not
    // drop them.
    if (auto* renderer = pipeCoreRenderer.Get()) renderer->GetPropertyBlock(propertyBlock);
    if (pipeWaveSettings) {
        propertyBlock.SetTexture(SideGradientTextureId, pipeWaveSettings->GradientTex());
        propertyBlock.SetFloat(WaveSpeedId, pipeWaveSettings->Speed());
        propertyBlock.SetFloat(WaveFrequencyId, pipeWaveSettings->Frequency());
    }
    for (PipeMaskInfo& info : pipesInfos) {
        engine::render::ParticleSystem* effect = info.effect.Get();
        // An effect without a parent is taken as a template. Its instance gets this view as parent
        // and replaces the reference, so a second Initialize skips it.
        if (!effect || effect->GetTransform().Parent()) continue;
        engine::scene::SceneObject& instance = engine::scene::Instantiate(&effect->GetSceneObject(), &GetTransform());
        info.effect = instance.GetComponent<engine::render::ParticleSystem>();
    }
    // Also applies the block, which is how the wave values set above reach the renderer.
    CustomReset();
}

void PipeFlowViewHandler::RemapReferences(engine::scene::Remapper& remapper) {
    // The base call covers the registered fields; the references nested in pipesInfos are remapped
    // by hand below.
    SerializedComponent::RemapReferences(remapper);
    for (PipeMaskInfo& info : pipesInfos) {
        remapper.Remap(info.connectors);
        remapper.Remap(info.effect);
    }
}

const PipeFlowViewHandler::PipeMaskInfo* PipeFlowViewHandler::InfoFor(const BaseConnector* connector) const {
    for (const PipeMaskInfo& info : pipesInfos)
        for (const auto& c : info.connectors)
            if (c.Get() == connector && connector) return &info;
    // A null connector ends here too, even if a mask lists an empty reference; callers then use no
    // mask texture.
    return nullptr;
}

void PipeFlowViewHandler::ApplyBlock() {
    if (auto* renderer = pipeCoreRenderer.Get()) renderer->SetPropertyBlock(propertyBlock);
}

void PipeFlowViewHandler::RunCutOff(float duration) {
    // An earlier fill or release is not stopped: it runs to its end, bound to the view like this one.
    pipeTweenSequence = engine::tween::NewSequence(GetOwner());
    // The getter is fixed at 0, so each run starts there whatever the block holds. Easing is
    // linear: halfway through the duration the cut-off is 0.505.
    pipeTweenSequence.Append(engine::tween::To(
                                 GetOwner(), [] { return 0.f; },
                                 [this](float value) {
                                     propertyBlock.SetFloat(MaskOffsetHash, value);
                                     // Applies the whole block, so the mask, mode and colours set
                                     // just before the run reach the renderer here as well.
                                     ApplyBlock();
                                 },
                                 1.01f, duration)
                                 .SetEase(engine::tween::Ease::Linear));
}

void PipeFlowViewHandler::FillPipe(BaseConnector* connector, BaseConnector::LiquidType liquidType, float duration) {
    const PipeMaskInfo* info = InfoFor(connector);
    propertyBlock.SetTexture(MaskTextureHash, info ? info->maskTex : nullptr);
    propertyBlock.SetFloat(FillingModeHash, 1.f);
    SetColorForLiquidType(liquidType, propertyBlock);
    if (info)
        if (auto* effect = info->effect.Get()) {
            // The object is activated before its particles are played.
            effect->GetSceneObject().SetActive(true);
            effect->Play();
        }
    RunCutOff(duration);
    BaseFlowViewHandler::FillPipe(connector, liquidType, duration);
}

void PipeFlowViewHandler::ReleasePipe(BaseConnector* connector, float duration) {
    const PipeMaskInfo* info = InfoFor(connector);
    propertyBlock.SetTexture(MaskTextureHash, info ? info->maskTex : nullptr);
    // The cut-off runs upwards for a release as for a fill; only this flag tells the shader which
    // one it is. The colours stay those of the last fill.
    propertyBlock.SetFloat(FillingModeHash, 0.f);
    // Stops the effects of all masks, since liquid may leave by another joint than the one it
    // entered.
    for (const PipeMaskInfo& i : pipesInfos)
        if (auto* effect = i.effect.Get()) effect->Stop();
    RunCutOff(duration);
}

void PipeFlowViewHandler::SetColorForLiquidType(BaseConnector::LiquidType liquid,
                                                engine::render::MaterialPropertyBlock& block) {
    auto data = Sprocklet::Data::DataHub::Instance()->PipesData();
    // Without the data the block keeps the colours it had.
    if (!data) return;
    const PipesData::LiquidColorSettings settings = data->GetPipeLiquidColor(liquid);
    block.SetColor(CoreColorHash, settings.coreColor);
    block.SetColor(BorderColorHash, settings.borderColor);
    // An empty list leaves the earlier array in the block; the flag below is set from
    // hasMultipleColors, not from the list's size.
    if (!settings.coreColors.empty()) {
        std::vector<engine::Vector4> colors;
        colors.reserve(settings.coreColors.size());
        for (const engine::Color& c : settings.coreColors) colors.emplace_back(c.r, c.g, c.b, c.a);
        block.SetVectorArray(ColorArrayHash, std::move(colors));
    }
    block.SetFloat(MultipleColorsHash, settings.hasMultipleColors ? 1.f : 0.f);
}

void PipeFlowViewHandler::CustomReset() {
    // Killed before the values are written, as its next step would move the cut-off away from 0
    // again.
    pipeTweenSequence.Kill();
    pipeTweenSequence = {};
    propertyBlock.SetFloat(FillingModeHash, 1.f);
    propertyBlock.SetFloat(MaskOffsetHash, 0.f);
    ApplyBlock();
    for (const PipeMaskInfo& info : pipesInfos)
        if (auto* effect = info.effect.Get()) effect->Stop();
}

void PipeFlowViewHandler::SetShadowColor(const engine::Color& color) {
    propertyBlock.SetColor(ShadowColorHash, color);
    propertyBlock.SetColor(PipeShadowColorId, color);
    // Applied at once, because no tween may be running to do it. CustomReset does not touch these
    // two colours.
    ApplyBlock();
}

void PipeFlowViewHandler::KillPipeTween(bool shouldComplete) {
    pipeTweenSequence.Kill(shouldComplete);
    // The handle is emptied so that later kills do not act on the old sequence.
    pipeTweenSequence = {};
}

void PipeFlowViewHandler::OnDestroy() {
    // The tween's setter captures this, so it must not run on after the view is destroyed.
    pipeTweenSequence.Kill();
}

ENGINE_REGISTER_TYPE(PipeFlowViewHandler::PipeMaskInfo) {
    using I = PipeFlowViewHandler::PipeMaskInfo;
    r.Name("Sprocklet.Pipes.PipeFlowViewHandler+PipeMaskInfo");
    r.Field("connectors", &I::connectors).Field("maskTex", &I::maskTex).Field("effect", &I::effect);
}

// The property block and the tween are not registered: they are runtime state, and Initialize
// builds the block anew for each view.
ENGINE_REGISTER_TYPE(PipeFlowViewHandler) {
    using V = PipeFlowViewHandler;
    r.Name("Sprocklet.Pipes.PipeFlowViewHandler")
        .Base<BaseFlowViewHandler>()
        .Interface<Vexo::Services::IThemedPipeFlowView>();
    r.Field("pipesInfos", &V::pipesInfos);
    r.Field("pipeCoreRenderer", &V::pipeCoreRenderer).Field("pipeWaveSettings", &V::pipeWaveSettings);
}

}  // namespace Sprocklet::Pipes
