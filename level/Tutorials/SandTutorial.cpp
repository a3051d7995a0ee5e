/*
 * Replaces the current hint with a finger stroke between two world points and a caption, both
 * placed on the canvas through TutorialCalculator.
 */
#include "level/Tutorials/SandTutorial.h"

#include "level/Tutorials/TutorialCalculator.h"
#include "puzzle/Host/ITutorialAnnouncer.h"

namespace {
constexpr float FadeInTime = 0.4f;
constexpr float EndWait = 0.5f;
constexpr const char* DragToDigKey = "label_tutorial_drag_to_dig";
}  // namespace

ENGINE_REGISTER_TYPE(SandTutorial) {
    r.Name("SandTutorial").Base<TutorialHint>();
}

bool SandTutorial::TryPlayTutorial(const engine::Vector3& start, const engine::Vector3& end) {
    StopTutorial();
    CreateFinger();
    engine::Vector3 localStart;
    engine::Vector3 localEnd;
    TutorialCalculator calculator;
    if (!calculator.CountPoints(start, end, localStart, localEnd)) return true;
    // The factor stretches the stroke: from x = 10 to x = 20 the caption lands at 10 + 10 * 9.3 =
    // 103, well past the end.
    auto* announcer = CreateAnnouncer(localStart + (localEnd - localStart) * TextOffsetFactor);
    PlayFingerAnimation(localStart, localEnd, FadeInTime, EndWait);
    if (announcer) announcer->Initialize(DragToDigKey, 0.f, MaxTextSize, BounceTime);
    return true;
}
