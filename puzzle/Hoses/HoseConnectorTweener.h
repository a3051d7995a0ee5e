#pragma once
// The effects of a hose connector's skin object: the blink pulse with its star effect, and the theme
// hooks (material, shadow). The skin templates carry it; the hose connector listens to its material
// changes.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Color.h"
#include "engine/core/meta/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Sequence.h"
#include "services/Themes/IThemedViews.h"

namespace Sprocklet::Pipes {

class HoseConnectorTweener : public engine::content::SerializedComponent<HoseConnectorTweener>,
                             public Vexo::Services::IThemedHoseConnector {
public:
    engine::Event<> OnMaterialSet;

    engine::tween::Sequence sequence;
    engine::scene::Ref<engine::scene::SceneObject> VFXStarEffect;
    engine::scene::Ref<engine::render::Renderer> myRenderer;
    engine::render::MaterialPropertyBlock propertyBlock;

    // Pulses tint and scale every second until stopped; the star effect plays with each start.
    void StartBlinkEffect();
    // The running pulse ends at scale 1 and tint 1 and does not restart.
    void StopBlinkEffect();
    void SetMaterial(std::shared_ptr<engine::render::Material> mat, const engine::Color& col, int id);
    void SetShadowYPos(float shadowYPos);

    // The theme hooks: the material alone (null keeps the skin's own), then the outline colour, which
    // raises `OnMaterialSet` once the theme has written both.
    void SetMaterial(const std::shared_ptr<engine::render::Material>& material) override;
    void SetOutlineColor(const engine::Color& color) override;
    void SetShadowPosition(float value) override { SetShadowYPos(value); }
    // "_FalloffPower" through the property block.
    void SetTintEffect(float percent);

    HoseConnectorTweener() = default;
    HoseConnectorTweener(const HoseConnectorTweener&) = delete;  // cloned from its registered fields

protected:
    void OnWake() override;
    void OnDisable() override;

private:
    void SetBlockFloat(const char* name, float value);
};
ENGINE_DECLARE_TYPE(HoseConnectorTweener);

}  // namespace Sprocklet::Pipes
