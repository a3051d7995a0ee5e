#pragma once
// The effects of a hose connector's skin object (blink, star, theme material). The skin templates
// carry it; the hose connector listens to its material changes.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"

namespace Sprocklet::Pipes {

class HoseConnectorTweener : public engine::content::SerializedComponent<HoseConnectorTweener> {
public:
    engine::Event<> OnMaterialSet;

    HoseConnectorTweener() = default;
    HoseConnectorTweener(const HoseConnectorTweener& other) : SerializedComponent(other) {}
};
ENGINE_DECLARE_TYPE(HoseConnectorTweener);

}  // namespace Sprocklet::Pipes
