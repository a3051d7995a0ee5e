#pragma once
// Restarts the looping effect on its object on the first frame, prewarmed or not. Without a
// particle system on the object it does nothing.
#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

namespace Modules::UiKit {

class VfxPrewarm : public engine::content::SerializedComponent<VfxPrewarm> {
public:
    // Stops the system, clears its particles, sets its prewarm flag and plays it again.
    virtual void Restart();

    bool usePrewarm = false;

protected:
    void OnFirstFrame() override;

    engine::Ref<engine::render::ParticleSystem> particle;
};

ENGINE_DECLARE_TYPE(VfxPrewarm);

}  // namespace Modules::UiKit
