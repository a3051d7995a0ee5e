#pragma once
// Drops a fixed number of droplets once: the liquid already lying in a segment. It drops when it
// wakes if the host already answers its own segment's container; a pool woken while its segment is
// still being made (the host answers no segment yet, or the one before) drops on its first frame,
// so its droplets live and go with its own segment.
#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "puzzle/Liquids/LiquidSource.h"

namespace Sprocklet::Pipes {

class LiquidPool : public engine::content::SerializedComponent<LiquidPool> {
public:
    engine::scene::Ref<engine::scene::Transform> particlesContainer;
    LiquidSource::LiquidParticleSystemInfo particleSystemInfo;
    int particlesCount = 100;

    bool HasDropped() const { return hasDropped; }

protected:
    void OnWake() override;
    void OnFirstFrame() override;

private:
    // The host's container when it lies in the segment this pool belongs to, else null.
    engine::scene::Transform* OwnContainer() const;
    void Drop(engine::scene::Transform* container);

    bool hasDropped = false;
};
ENGINE_DECLARE_TYPE(LiquidPool);

}  // namespace Sprocklet::Pipes
