#pragma once
// The visible body of a draggable hose. The pipes controller orders hoses in depth through it.
#include "engine/content/SerializedComponent.h"

namespace Sprocklet::Pipes {

class ElasticRopeController : public engine::content::SerializedComponent<ElasticRopeController> {
public:
    // The rope's depth: the hose at list index i is drawn at (i + 1) * 2.
    void UpdateZPos(int hoseIndex);
    float CurrentZPos() const { return currentZPos; }

private:
    float currentZPos = 0.f;
};
ENGINE_DECLARE_TYPE(ElasticRopeController);

}  // namespace Sprocklet::Pipes
