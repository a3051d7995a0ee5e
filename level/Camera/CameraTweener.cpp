/*
 * Moves and zooms a camera rig in answer to level events, either at once or through tweens. OnWake
 * records the resting position and size, and OnEnable and OnDisable attach and detach the
 * handlers. OnSegmentStart replaces startOrthoSize, the working size that the punch, the sublevel
 * reset and the pre-zoom's return aim for, while baseOrthoSize keeps the size found at wake. The
 * hose punch and the completion flight share shakeSequence; the pre-zoom runs through prezoomHold
 * and then _moveCameraTween.
 */
#include "level/Camera/CameraTweener.h"

#include "engine/core/math/Random.h"
#include "engine/scene/Remapper.h"
#include "engine/tween/RenderTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "level/Game/Level.h"
#include "level/Segments/LevelSegmentBase.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

ENGINE_REGISTER_TYPE(CameraTweener) {
    r.Name("CameraTweener").Base<engine::scene::Component>();
}

namespace {

using engine::tween::Ease;

constexpr float FlightTime = 0.6f;

// Drawn anew on each call, so the outward and inward halves of one punch differ in strength.
float PunchAmplitude() {
    return engine::Random::Range(0.15f, 0.35f);
}
float PunchTime() {
    return engine::Random::Range(0.05f, 0.1f);
}

Vexo::Services::ServicesHub& Hub() {
    return Vexo::Services::ServicesHub::Instance();
}

Sprocklet::Services::Events::LevelEvents& LevelEvents() {
    return Hub().GameEventService()->LevelEvents();
}

}  // namespace

// Must run before any handler, since the returns use the position and size captured here. Without
// a camera on this object both sizes are 0.
void CameraTweener::OnWake() {
    gameCamera = GetSceneObject().GetComponent<engine::render::Camera>();
    blueprintCameras.clear();
    for (auto* camera : GetSceneObject().GetComponentsInChildren<engine::render::Camera>(true))
        blueprintCameras.emplace_back(camera);
    startPosition = GetTransform().Position();
    baseOrthoSize = startOrthoSize = gameCamera ? gameCamera->OrthographicSize() : 0.f;
}

// The level service is optional and is skipped when the container has none. Each Add here needs
// its matching Remove in OnDisable, or a disabled tweener would go on reacting.
void CameraTweener::OnEnable() {
    if (auto levelService = Modules::Trellon::Ioc::GetService<Vexo::Services::ILevelService>(Hub().Container()))
        levelService->OnSegmentStart().Add(GetOwner(), {this, &CameraTweener::OnSegmentStart});
    auto& events = LevelEvents();
    events.OnHoseConnected.Add(GetOwner(), {this, &CameraTweener::OnHoseConnected});
    events.OnSegmentCompletedAnimationStarted.Add(GetOwner(),
                                                  {this, &CameraTweener::OnSegmentCompletedAnimationStarted});
    events.OnSublevelReset.Add(GetOwner(), {this, &CameraTweener::OnSublevelReset});
    events.OnSegmentPrezoom.Add(GetOwner(), {this, &CameraTweener::OnSegmentPrezoom});
}

void CameraTweener::OnDisable() {
    if (auto levelService = Modules::Trellon::Ioc::GetService<Vexo::Services::ILevelService>(Hub().Container()))
        levelService->OnSegmentStart().Remove(this, &CameraTweener::OnSegmentStart);
    auto& events = LevelEvents();
    events.OnHoseConnected.Remove(this, &CameraTweener::OnHoseConnected);
    events.OnSegmentCompletedAnimationStarted.Remove(this, &CameraTweener::OnSegmentCompletedAnimationStarted);
    events.OnSublevelReset.Remove(this, &CameraTweener::OnSublevelReset);
    events.OnSegmentPrezoom.Remove(this, &CameraTweener::OnSegmentPrezoom);
}

// The references are checked one by one, so a camera that has gone away is passed over.
void CameraTweener::SetAllSizes(float size) {
    if (auto* camera = gameCamera.Get()) camera->SetOrthographicSize(size);
    for (const auto& ref : blueprintCameras)
        if (auto* camera = ref.Get()) camera->SetOrthographicSize(size);
}

void CameraTweener::ResetCamera() {
    GetTransform().SetPosition(startPosition);
    if (auto* camera = gameCamera.Get()) camera->SetOrthographicSize(baseOrthoSize);
    // The hold is stopped too: a pre-zoom interrupted before its way back never comes back later.
    prezoomHold.Kill();
    _moveCameraTween.Kill();
    shakeSequence.Kill();
}

void CameraTweener::SetBaseValues() {
    startOrthoSize = baseOrthoSize;
    SetAllSizes(startOrthoSize);
}

// With no running level or no active segment, the previous working size stays in force.
void CameraTweener::OnSegmentStart(Vexo::Services::ILevelService::LevelRef level) {
    const Sprocklet::Game::Level* running = level.Get();
    const LevelSegmentBase* segment = running ? running->ActiveSegment() : nullptr;
    if (!segment) return;
    startOrthoSize = segment->CameraOrthosize();
    SetAllSizes(startOrthoSize);
}

// A punch is ignored while shakeSequence is active, so quick connections don't stack and a
// completion flight is not disturbed. With a working size of 5, the zoom goes to between 5.15 and
// 5.35, then to between 4.65 and 4.85, then back to 5, in 0.15 to 0.3 seconds.
void CameraTweener::OnHoseConnected() {
    auto* camera = gameCamera.Get();
    if (!camera || shakeSequence.IsActive()) return;
    const float start = startOrthoSize;
    shakeSequence = engine::tween::NewSequence(GetOwner());
    shakeSequence.Append(engine::tween::OrthoSize(*camera, start + PunchAmplitude(), PunchTime()))
        .Append(engine::tween::OrthoSize(*camera, start - PunchAmplitude(), PunchTime()))
        .Append(engine::tween::OrthoSize(*camera, start, PunchTime()));
    // Used for both completion and kill, so an interrupted punch doesn't leave the camera at an
    // in-between size. It reads startOrthoSize when it runs, not the captured start, because a new
    // segment may have changed the size meanwhile.
    const auto restore = [this] {
        if (auto* c = gameCamera.Get()) c->SetOrthographicSize(startOrthoSize);
        shakeSequence = {};
    };
    shakeSequence.SetId(this).SetUpdate(engine::tween::UpdateType::Late).OnComplete(restore).OnKill(restore);
}

void CameraTweener::OnSegmentCompletedAnimationStarted(engine::Vector3 targetPosition, float orthoSize) {
    // Killed before the handle is reused, because the punch's restore callback clears
    // shakeSequence and would otherwise drop the new flight.
    shakeSequence.Kill();
    auto& transform = GetTransform();
    // Only x and y follow the target; the camera keeps its own depth.
    const engine::Vector3 target{targetPosition.x, targetPosition.y, transform.Position().z};
    shakeSequence = engine::tween::NewSequence(GetOwner());
    shakeSequence.Append(engine::tween::Move(transform, target, FlightTime).SetEase(Ease::InOutSine));
    if (auto vibration = Modules::Trellon::Ioc::GetService<Vexo::Services::IVibrationService>(Hub().Container()))
        vibration->PlayVibration(Vexo::Services::HapticType::MediumImpact);
    // Joined to the move, so zoom and flight run side by side and end together after FlightTime.
    for (const auto& ref : blueprintCameras)
        if (auto* camera = ref.Get())
            shakeSequence.Join(engine::tween::OrthoSize(*camera, orthoSize, FlightTime).SetEase(Ease::InOutSine));
    const auto release = [this] { shakeSequence = {}; };
    shakeSequence.OnComplete(release).OnKill(release);
}

// Snaps back without a tween, to the current segment's size rather than the base size.
void CameraTweener::OnSublevelReset() {
    for (const auto& ref : blueprintCameras)
        if (auto* camera = ref.Get()) camera->SetOrthographicSize(startOrthoSize);
    GetTransform().SetPosition(startPosition);
}

void CameraTweener::OnSegmentPrezoom(engine::Vector3 targetPosition, float orthoSize,
                                     const std::function<void()>& completeAction) {
    auto& transform = GetTransform();
    transform.SetPosition({targetPosition.x, targetPosition.y, transform.Position().z});
    SetAllSizes(orthoSize);
    const auto levels = Sprocklet::Data::DataHub::Instance()->Levels();
    const float hold = levels ? levels->ObjectZoomedTime() : 1.f;
    // A new pre-zoom replaces a hold still waiting, so only the latest request starts a way back.
    prezoomHold.Kill();
    prezoomHold = engine::tween::DelayedCall(
        GetOwner(), hold,
        [this, completeAction] {
            // The hold has fired, so its handle is cleared before the return flight takes over.
            prezoomHold = {};
            _moveCameraTween.Kill();
            _moveCameraTween = engine::tween::NewSequence(GetOwner());
            _moveCameraTween.Append(
                engine::tween::Move(GetTransform(), startPosition, FlightTime).SetEase(Ease::InOutSine));
            if (auto* camera = gameCamera.Get())
                _moveCameraTween.Join(
                    engine::tween::OrthoSize(*camera, startOrthoSize, FlightTime).SetEase(Ease::InOutSine));
            // The game camera already has its size tween above; skipping it here avoids two tweens
            // driving the same size.
            for (const auto& ref : blueprintCameras) {
                auto* camera = ref.Get();
                if (camera && camera != gameCamera.Get())
                    _moveCameraTween.Join(
                        engine::tween::OrthoSize(*camera, startOrthoSize, FlightTime).SetEase(Ease::InOutSine));
            }
            _moveCameraTween.OnComplete([this, completeAction] {
                // Cleared before completeAction runs, so the action finds no finished sequence in
                // the handle.
                _moveCameraTween = {};
                if (completeAction) completeAction();
            });
        },
        true);
}

void CameraTweener::RemapReferences(engine::scene::Remapper& remapper) {
    Cloneable::RemapReferences(remapper);
    remapper.Remap(gameCamera);
    remapper.Remap(blueprintCameras);
}
