/*
 * Places a looping hand hint by turning game positions into canvas points and handing them to the
 * base hint's animation. Both entry points clear an earlier run before making a new hand, and
 * start the loop only once the hand and both points exist. The hose hint adds a caption that the
 * base class then tracks for removal; the mud hint shows the hand alone.
 */
#include "level/Tutorials/TutorialController.h"

#include "engine/core/base/Log.h"
#include "puzzle/Host/TutorialCaption.h"

namespace {
constexpr float FadeInTime = 0.5f;
constexpr const char* DragToConnectKey = "label_tutorial_drag_to_connect";
}  // namespace

ENGINE_REGISTER_TYPE(TutorialController) {
    r.Name("TutorialController").Base<TutorialHint>();
    r.Field("fromPos", &TutorialController::fromPos).Field("toPos", &TutorialController::toPos);
}

bool TutorialController::TryPlayTutorial(const TutorialCalculator::PipeList& pipes,
                                         Sprocklet::Pipes::BaseConnector* initialConnector) {
    StopTutorial();
    if (!CreateFinger()) return false;
    engine::Vector3 start;
    engine::Vector3 end;
    if (!calculator.TryCalculatePathPoints(pipes, initialConnector, start, end)) return false;
    // Without a text root in the segment the hand shows alone.
    KeepAnnouncer(Sprocklet::Pipes::TutorialCaption::Show(DragToConnectKey, BounceTime));
    PlayFingerAnimation(start, end, FadeInTime, 0.f);
    return true;
}

void TutorialController::PlayMudTutorial() {
    engine::scene::Transform* from = fromPos.Get();
    engine::scene::Transform* to = toPos.Get();
    // Checked before StopTutorial, so a missing point leaves a hint that is already running as it
    // was.
    if (!from || !to) {
        engine::Log::Error("TutorialController: the mud hint has no start or end point");
        return;
    }
    StopTutorial();
    engine::Vector3 start;
    engine::Vector3 end;
    // The points come first: when the conversion fails, the short-circuit returns before any hand
    // is made.
    if (!calculator.CountPoints(from->Position(), to->Position(), start, end) || !CreateFinger()) return;
    PlayFingerAnimation(start, end, FadeInTime, 0.f);
}

void TutorialController::RemapReferences(engine::scene::Remapper& remapper) {
    TutorialHint::RemapReferences(remapper);
    remapper.Remap(fromPos);
    remapper.Remap(toPos);
}
