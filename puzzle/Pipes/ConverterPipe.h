#pragma once
// A pipe with a tank that changes the liquid (its liquidConverter, read by the route solver). It
// animates the tank level and an animator flag with the flow and shows an outlet effect coloured
// from the incoming liquid to the converted one.
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "puzzle/Pipes/ConverterLiquidEffectController.h"
#include "puzzle/Pipes/Pipe.h"

namespace Sprocklet::Pipes {

class ConverterPipe : public engine::content::SerializedComponent<ConverterPipe, Pipe> {
public:
    static constexpr const char* OffsetProperty = "_Mask_Offset";
    static int isActive();

    Ref<engine::anim::Animator> animator;
    Ref<engine::render::MeshRenderer> tankMeshRenderer;
    float emptyWaterLevel = 0.2f;
    float fullWaterLevel = 1.f;
    std::shared_ptr<engine::render::Material> waterMaterial;
    Ref<ConverterLiquidEffectController> liquidEffectController;
    std::function<void()> tankFillCallback;

    bool HasActiveWaterFlow() const override { return hasActiveWaterFlow; }
    // A change tweens the tank and switches the outlet effect; every call sets the animator flag.
    void SetHasActiveWaterFlow(bool value) override;
    // Shows the icon of the liquid the converter makes.
    void SetLiquidVisuial() override;
    void SetLiquidEffectState(bool isEnabled);

    ConverterPipe() = default;
    // Kept: Pipe's copy carries the flow state, which no registered field holds.
    ConverterPipe(const ConverterPipe& other);

protected:
    void OnWake() override;
};
ENGINE_DECLARE_TYPE(ConverterPipe);

}  // namespace Sprocklet::Pipes
