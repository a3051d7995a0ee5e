#pragma once
// The looping highlight pulse of a model: its "_FalloffPower" rises 1 -> 2 -> 1 while its scale swells
// by a tenth and back, 0.5 s each half. Stopping lets the current cycle finish. The theme system
// colours its outline through the same property block.
#include "engine/content/SerializedComponent.h"
#include "engine/core/math/Color.h"
#include "engine/core/meta/Event.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Sequence.h"
#include "services/Themes/IThemedViews.h"

namespace Sprocklet::Pipes {

class BlinkTweener : public engine::content::SerializedComponent<BlinkTweener>,
                     public Vexo::Services::IThemedBlinkTweener {
public:
    static constexpr const char* FalloffPowerProperty = "_FalloffPower";
    static constexpr const char* OutlineColorProperty = "_OutlineColor";

    engine::Event<> OnMaterialSet;
    engine::tween::Sequence sequence;
    engine::scene::Ref<engine::render::Renderer> myRenderer;
    engine::render::MaterialPropertyBlock propertyBlock;
    engine::Vector3 initSize = engine::Vector3::One();
    engine::scene::Ref<engine::scene::Transform> valveTransform;

    // Takes the model's renderer (on it or below it) and scale; "_FalloffPower" starts at 1.
    void Initialize(engine::scene::SceneObject* model);
    void StartBlinkEffect();
    // The pulse ends after its current cycle.
    void StopBlinkEffect();
    void SetTintEffect(float percent);
    void SetPropertyColor(const engine::Color& color, engine::render::PropertyId propertyId);
    void SetOutlineColor(const engine::Color& color) override { SetPropertyColor(color, OutlineColorProperty); }

    bool IsInitialized() const { return isInitialized; }

    BlinkTweener() = default;
    // A copy is initialized again by its valve.
    BlinkTweener(const BlinkTweener&) = delete;  // cloned from its registered fields

private:
    void ApplyBlock();
    void SetFalloff(float value);
    float Falloff() const;
    void PlayCycle();

    bool isInitialized = false;
    bool isLooping = false;
};
ENGINE_DECLARE_TYPE(BlinkTweener);

}  // namespace Sprocklet::Pipes
