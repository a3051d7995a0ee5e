#pragma once
// Foam on a character: on the first frame entry 0 of foamArray emits from the body's skinned mesh and
// entry 1 from the head's; a marker of part None switches the head emitter off. While the shower runs,
// every live foam particle flows down at flowSpeed, slowing as it ages, and the emitters stop looping.
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Ref.h"

namespace Sprocklet::Effects {

class FoamController : public engine::content::SerializedComponent<FoamController> {
public:
    float flowSpeed = -1.5f;
    std::vector<engine::scene::Ref<engine::render::ParticleSystem>> foamArray;
    bool isShowerActivated = false;

    bool IsShowerActivated() const { return isShowerActivated; }
    void SetIsShowerActivated(bool value) { isShowerActivated = value; }

protected:
    void OnFirstFrame() override;
    void OnLateUpdate() override;

private:
    void FindSkinnedMesh();
    engine::render::ParticleSystem* Entry(size_t index) const;

    std::vector<engine::render::Particle> buffer;
};
ENGINE_DECLARE_TYPE(FoamController);

}  // namespace Sprocklet::Effects
