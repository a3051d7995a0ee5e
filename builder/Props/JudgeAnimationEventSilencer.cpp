/*
 * Publishes three empty handlers by name; the registered strings have to equal the clips' event
 * names for the events to land here.
 */
#include "builder/Props/JudgeAnimationEventSilencer.h"

namespace Modules::UiKit::Builder {

ENGINE_REGISTER_TYPE(JudgeAnimationEventSilencer) {
    r.Name("Modules.UiKit.Builder.JudgeAnimationEventSilencer").Base<engine::scene::Component>();
    r.Method("BestEnd", &JudgeAnimationEventSilencer::BestEnd)
        .Method("GoodEnd", &JudgeAnimationEventSilencer::GoodEnd)
        .Method("BadEnd", &JudgeAnimationEventSilencer::BadEnd);
}

}  // namespace Modules::UiKit::Builder
