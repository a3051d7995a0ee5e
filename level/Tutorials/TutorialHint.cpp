/*
 * Builds a hand and an optional caption from templates under the active screen, then loops the
 * hand between two canvas points. The hand reference is the switch for the rest: without it,
 * pointer events and the inactivity clock do nothing. A press rewinds and hides the loop, a
 * release starts the clock, and the update brings the loop back once the clock runs out.
 * StopTutorial is the single teardown, reached on disable, on destroy and from derived hints
 * before they start again.
 */
#include "level/Tutorials/TutorialHint.h"

#include "engine/core/base/Log.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "level/Paths/Paths.h"
#include "puzzle/Host/ITutorialAnnouncer.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Host/TutorialCaption.h"
#include "services/Assets/IAssetServices.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IInputService.h"

namespace {

constexpr float StartScale = 1.5f;
constexpr float ScaleTime = 0.4f;
constexpr float MoveTime = 1.2f;
constexpr float FadeOutTime = 0.3f;

// A missing asset service and a missing blueprint both end in the same logged null, so callers
// test only the result.
std::shared_ptr<engine::scene::SceneObject> LoadTemplate(const char* path) {
    auto assets = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IAssetServices>();
    auto blueprint = assets ? assets->Popups().LoadBlueprint(path) : nullptr;
    if (!blueprint) engine::Log::Error(std::string("Tutorial: no template at ") + path);
    return blueprint;
}

engine::scene::Transform* ScreenNode() {
    auto host = Sprocklet::Pipes::PuzzleHost::Get();
    engine::scene::Transform* parent = host ? host->ActiveScreenParent() : nullptr;
    if (!parent) engine::Log::Error("Tutorial: no active screen to show the hint on");
    return parent;
}

}  // namespace

ENGINE_REGISTER_TYPE(TutorialHint) {
    r.Name("TutorialHint").Base<engine::scene::Component>();
}

void TutorialHint::OnEnable() {
    auto input = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Input::IInputService>();
    if (!input) {
        engine::Log::Error("Tutorial: no input service; the hint never hides");
        return;
    }
    // The handlers capture this, so they are tied to an anchor that OnDisable releases; each
    // enable makes a new anchor and subscribes again.
    inputSubscriptions = std::make_shared<engine::LifetimeAnchor>();
    const engine::Owner owner = inputSubscriptions->GetOwner();
    input->OnPointerDown().Add(owner, [this](const Sprocklet::Input::PointerEventData&) { OnPointerDown(); });
    input->OnPointerUp().Add(owner, [this](const Sprocklet::Input::PointerEventData&) { OnPointerUp(); });
}

void TutorialHint::OnDisable() {
    StopTutorial();
    inputSubscriptions.reset();
}

void TutorialHint::OnDestroy() {
    StopTutorial();
}

// Counts only between a release and the resume. With the 4 s limit, a release at t = 10 s brings
// the hand back on the first frame at or after 14 s, provided no press comes between.
void TutorialHint::OnUpdate() {
    if (!canCountTime || !tutorialFinger) return;
    currentInactivityTime += engine::Time::DeltaTime();
    if (currentInactivityTime >= InactivityTimer) {
        canCountTime = false;
        SetTutorialPausedState(false);
    }
}

void TutorialHint::OnPointerDown() {
    if (!tutorialFinger) return;
    // Stops the clock for as long as the finger is held; otherwise the hand could return in the
    // middle of a drag.
    canCountTime = false;
    SetTutorialPausedState(true);
}

void TutorialHint::OnPointerUp() {
    if (!tutorialFinger) return;
    canCountTime = true;
    // Each release starts the wait from zero, so quick repeated taps keep the hand hidden.
    currentInactivityTime = 0.f;
}

// Looked up from the stored object on every call, so no interface pointer is kept that could
// outlive the caption.
Sprocklet::Pipes::ITutorialAnnouncer* TutorialHint::Announcer() const {
    engine::scene::SceneObject* object = announcerObject.Get();
    return object ? object->GetComponent<Sprocklet::Pipes::ITutorialAnnouncer>() : nullptr;
}

// The loop is killed before the hand is destroyed because its tweens act on the hand's transform
// and image. Clearing the reference and the flag puts the hint back in its unstarted state, where
// pointer events are ignored.
void TutorialHint::StopTutorial() {
    tutorialSequence.Kill();
    tutorialSequence = {};
    Sprocklet::Pipes::TutorialCaption::Remove(announcerObject);
    if (engine::ui::Image* finger = tutorialFinger.Get()) engine::scene::Destroy(&finger->GetSceneObject());
    tutorialFinger = nullptr;
    canCountTime = false;
}

void TutorialHint::SetTutorialPausedState(bool paused) {
    engine::ui::Image* finger = tutorialFinger.Get();
    if (!finger) return;
    if (paused) {
        // Rewinding before the pause leaves the loop at its beginning, so Play later starts a
        // whole pass instead of going on from mid-move.
        tutorialSequence.Rewind();
        tutorialSequence.Pause();
        finger->GetSceneObject().SetActive(false);
    } else {
        finger->GetSceneObject().SetActive(true);
        tutorialSequence.Play();
    }
    if (auto* announcer = Announcer()) announcer->SetPauseState(paused);
}

// Stores the hand only after its image is found; on failure the new object is destroyed and the
// reference stays as it was. Callers stop the old hint first, since a hand still referenced here
// would be overwritten, not destroyed.
bool TutorialHint::CreateFinger() {
    engine::scene::Transform* parent = ScreenNode();
    auto blueprint = parent ? LoadTemplate(Sprocklet::Paths::Tutorial::TutorialFingerPath) : nullptr;
    if (!blueprint) return false;
    engine::scene::SceneObject& object = engine::scene::Instantiate(blueprint.get(), parent);
    auto* image = object.GetComponentInChildren<engine::ui::Image>(true);
    if (!image) {
        engine::Log::Error("Tutorial: the hand template has no image");
        engine::scene::Destroy(&object);
        return false;
    }
    tutorialFinger = image;
    return true;
}

Sprocklet::Pipes::ITutorialAnnouncer* TutorialHint::CreateAnnouncer(const engine::Vector3& localPosition) {
    engine::scene::Transform* parent = ScreenNode();
    auto blueprint = parent ? LoadTemplate(Sprocklet::Paths::Tutorial::TutorialAnnouncerPath) : nullptr;
    if (!blueprint) return nullptr;
    engine::scene::SceneObject& object = engine::scene::Instantiate(blueprint.get(), parent);
    auto* announcer = object.GetComponent<Sprocklet::Pipes::ITutorialAnnouncer>();
    if (!announcer) {
        engine::Log::Error("Tutorial: the caption template has no announcer");
        engine::scene::Destroy(&object);
        return nullptr;
    }
    // Positioned and remembered only after the announcer is found; the stored object is what
    // StopTutorial later removes.
    object.GetTransform().SetLocalPosition(localPosition);
    announcerObject = &object;
    return announcer;
}

// Takes over a caption made elsewhere, storing its object so that pausing and stopping reach it as
// they do one made by CreateAnnouncer.
void TutorialHint::KeepAnnouncer(Sprocklet::Pipes::ITutorialAnnouncer* announcer) {
    announcerObject = Sprocklet::Pipes::TutorialCaption::ObjectOf(announcer);
}

// Scale and fade-in run together, then come the move and the fade-out. With a 0.5 s fade-in, the
// 0.4 s scale ends first, the move starts at 0.5 s, and a pass lasts 0.5 + 1.2 + 0.3 = 2 s, plus
// endWait if it is positive.
void TutorialHint::PlayFingerAnimation(const engine::Vector3& start, const engine::Vector3& end, float fadeInTime,
                                       float endWait) {
    engine::ui::Image* finger = tutorialFinger.Get();
    if (!finger) return;
    tutorialSequence.Kill();
    engine::scene::Transform& hand = finger->GetTransform();
    engine::scene::Ref<engine::ui::Image> fingerRef = finger;
    // Each loop starts from the placed pose, so a rewind shows the hand where the loop begins.
    auto place = [fingerRef, start] {
        engine::ui::Image* image = fingerRef.Get();
        if (!image) return;
        image->GetTransform().SetLocalPosition(start);
        image->GetTransform().SetLocalScale({StartScale, StartScale, StartScale});
        engine::Color color = image->GetColor();
        color.a = 0.f;
        image->SetColor(color);
    };
    // Also run at once, so the hand is never seen in its template pose before the sequence's first
    // step.
    place();
    tutorialSequence = engine::tween::NewSequence(GetOwner());
    tutorialSequence.AppendCallback(place);
    tutorialSequence.Append(engine::tween::Scale(hand, 1.f, ScaleTime).SetEase(engine::tween::Ease::OutQuad));
    tutorialSequence.Join(engine::tween::Fade(*finger, 1.f, fadeInTime));
    tutorialSequence.Append(engine::tween::LocalMove(hand, end, MoveTime));
    tutorialSequence.Append(engine::tween::Fade(*finger, 0.f, FadeOutTime));
    if (endWait > 0.f) tutorialSequence.AppendInterval(endWait);
    // Loops without end; only a kill or the end of its owner stops it.
    tutorialSequence.SetLoops(-1, engine::tween::LoopType::Restart);
}
