#pragma once
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/TypeRegistry.h"

namespace Modules::UiKit::Builder {

// Receives the judge clips' "BestEnd", "GoodEnd" and "BadEnd" events and does nothing, so the clips
// play on an object that has no other receivers without logging missing ones.
class JudgeAnimationEventSilencer : public engine::content::SerializedComponent<JudgeAnimationEventSilencer> {
public:
    void BestEnd() {}
    void GoodEnd() {}
    void BadEnd() {}
};
ENGINE_DECLARE_TYPE(JudgeAnimationEventSilencer);

}  // namespace Modules::UiKit::Builder
