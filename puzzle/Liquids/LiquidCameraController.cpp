/*
 * Drives the game camera's height from droplet positions, optionally after an opening pan. The
 * first frame loads settings, copies the container's droplet transforms and either jumps to the
 * target or calls StartPan, which waits, moves the camera and finishes in EndPan. While isInRoom
 * is set the per-frame follow is held off, so pan and follow don't fight over the height.
 * Afterwards OnUpdate calls Follow, which gets its height from Measure, until the segment
 * completes.
 */
#include "puzzle/Liquids/LiquidCameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/base/Log.h"
#include "engine/core/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "puzzle/Host/PuzzleHost.h"
#include "puzzle/Liquids/LiquidContainer.h"
#include "services/Data/Levels/SandLevelsData.h"
#include "services/DataHub/DataHub.h"

namespace Sprocklet::Pipes {

using engine::Mathf;
using engine::scene::Transform;

bool LiquidCameraController::starting = false;

namespace {

// A missing transform reads as height 0 and SetHeight ignores one, so the pan's callbacks can run
// after the camera has gone.
float HeightOf(const Transform* t) {
    return t ? t->Position().y : 0.f;
}

void SetHeight(Transform* t, float y) {
    if (!t) return;
    engine::Vector3 p = t->Position();
    p.y = y;
    t->SetPosition(p);
}

}  // namespace

// Must come before the first frame, since StartPan reads the delay there. The action is stored
// even when there is no sand-level data; the delay then keeps its earlier value.
void LiquidCameraController::SetCameraStartMovementSettings(bool withAnnouncer, std::function<void()> finishAction) {
    startMovementCompleteAction = std::move(finishAction);
    if (auto data = Sprocklet::Data::DataHub::Instance()->SandLevelsData())
        roomCameraDelay = withAnnouncer ? data->RoomCameraDelay() : data->RoomCameraDelayAnnouncer();
}

void LiquidCameraController::OnWake() {
    // A controller destroyed during its pan's wait left the flag set.
    starting = false;
}

void LiquidCameraController::OnFirstFrame() {
    if (auto data = Sprocklet::Data::DataHub::Instance()->SandLevelsData()) {
        cameraType = data->CameraType();
        followOffset = data->CameraOffset();
        followSpeed = data->CameraSpeed();
        particlesToFollow = data->ParticlesToFollow();
        roomCameraSpeed = data->RoomCameraSpeed();
    }
    auto host = PuzzleHost::Get();
    if (Transform* containerTransform = host ? host->LiquidContainer() : nullptr) {
        container = containerTransform->GetComponent<LiquidContainer>();
        // The container collects on demand, so this works whichever of the two components has its
        // first frame earlier. The list is a copy that Measure may prune and reorder without
        // touching the container's.
        if (auto* c = container.Get()) particles = c->ParticlesTransforms();
    }
    // Caps the request at the droplets present: 10 asked for with 6 in the container gives 6.
    particlesToFollow = std::min(particlesToFollow, static_cast<int>(particles.size()));
    engine::render::Camera* camera = host ? host->GameCamera() : nullptr;
    if (!camera) {
        engine::Log::Error("LiquidCameraController '" + GetSceneObject().Name() + "': no game camera to move");
        return;
    }
    cameraTransform = &camera->GetTransform();
    initialPosition = cameraTransform->Position();
    host->OnSegmentComplete().Add(GetOwner(),
                                  engine::Delegate<void()>(this, &LiquidCameraController::OnSegmentComplete));
    subscribed = true;

    // Two zeros count as bounds that were not set, as do the infinite defaults. There is no finite
    // stretch to pan over, so a factor of 1 puts the camera on its target in one step.
    const bool noBounds = cameraMin == 0.f && cameraMax == 0.f;
    if (noBounds || std::isinf(cameraMin) || std::isinf(cameraMax)) {
        Follow(1.f);
        return;
    }
    StartPan();
}

// The dig switch has to be looked up before SetCanDig(false), which does nothing without one. The
// camera is placed at cameraMin straight away, so the wait is already spent at the pan's starting
// point.
void LiquidCameraController::StartPan() {
    isInRoom = true;
    starting = true;
    SetMuted(true);
    levelSandHandler = GetComponentInChildren<Sprocklet::Sand::IDigSwitch>();
    SetCanDig(false);
    SetHeight(cameraTransform.Get(), cameraMin);
    waitingToPan = true;
    panDelay = engine::tween::DelayedCall(
        GetOwner(), roomCameraDelay,
        [this] {
            // Cleared before anything else, so that from here on OnDestroy kills the camera's
            // tweens instead of resetting the shared flag.
            waitingToPan = false;
            starting = false;
            Transform* camera = cameraTransform.Get();
            // Without a camera the pan is skipped, but EndPan still restores sound and digging and
            // runs the finish action.
            if (!camera) {
                EndPan();
                return;
            }
            // Duration is distance over speed: from -30 to 30 at speed 30 takes 2 seconds. A speed
            // of 0 or less keeps the duration at 0 instead of dividing by it.
            float duration = 0.f;
            if (roomCameraSpeed > 0.f)
                duration = std::abs(HeightOf(camera) - cameraMax) / roomCameraSpeed;
            else
                engine::Log::Error("LiquidCameraController: roomCameraSpeed must be above 0; the pan jumps");
            Ref<Transform> target = cameraTransform;
            // The callbacks hold their own reference to the camera transform and look it up on
            // each step. SetTarget ties the tween to that transform, which is how KillCameraTweens
            // finds it.
            pan = engine::tween::To(
                      GetOwner(), [target] { return HeightOf(target.Get()); },
                      [target](float y) { SetHeight(target.Get(), y); }, cameraMax, duration)
                      .SetEase(engine::tween::Ease::InOutQuad)
                      .SetTarget(camera)
                      .OnComplete([this] { EndPan(); });
        },
        false);
}

// Sound, digging and following are all restored before the action runs, so the action sees the
// normal playing state.
void LiquidCameraController::EndPan() {
    SetMuted(false);
    SetCanDig(true);
    isInRoom = false;
    if (startMovementCompleteAction) startMovementCompleteAction();
}

void LiquidCameraController::OnUpdate() {
    if (!isInRoom) Follow(followSpeed);
}

// Returns false, leaving the height untouched, when there is nothing to measure. For droplets at
// 2, 4 and 9, the centre is (2 + 9) / 2 = 5.5, the average 5, the first 2, and the first two 3.
bool LiquidCameraController::Measure(float& height) {
    // Destroyed droplets are removed first; they would otherwise read as height 0 and pull the
    // result towards it.
    std::erase_if(particles, [](const Ref<Transform>& t) { return !t; });
    if (particles.empty()) return false;
    switch (cameraType) {
        case LiquidCameraType::FollowCenter: {
            auto [low, high] =
                std::minmax_element(particles.begin(), particles.end(),
                                    [](const auto& a, const auto& b) { return HeightOf(a.Get()) < HeightOf(b.Get()); });
            height = (HeightOf(low->Get()) + HeightOf(high->Get())) * 0.5f;
            return true;
        }
        case LiquidCameraType::FollowAverage: {
            float sum = 0.f;
            for (const auto& t : particles) sum += HeightOf(t.Get());
            height = sum / static_cast<float>(particles.size());
            return true;
        }
        // First means lowest, as the smallest height is taken.
        case LiquidCameraType::FollowFirst: {
            height = HeightOf(std::min_element(particles.begin(), particles.end(), [](const auto& a, const auto& b) {
                                  return HeightOf(a.Get()) < HeightOf(b.Get());
                              })->Get());
            return true;
        }
        case LiquidCameraType::FollowFirstN: {
            // Sorts the member list itself, lowest first, so the following frames start from a
            // nearly sorted list.
            std::stable_sort(particles.begin(), particles.end(),
                             [](const auto& a, const auto& b) { return HeightOf(a.Get()) < HeightOf(b.Get()); });
            // A negative count is raised to 0 before the cast, as it would otherwise wrap to a
            // huge size. Zero then leaves before the division below.
            const size_t n = std::min(particles.size(), static_cast<size_t>(std::max(particlesToFollow, 0)));
            if (n == 0) return false;
            float sum = 0.f;
            for (size_t i = 0; i < n; ++i) sum += HeightOf(particles[i].Get());
            height = sum / static_cast<float>(n);
            return true;
        }
        default:
            return false;
    }
}

void LiquidCameraController::Follow(float factor) {
    Transform* camera = cameraTransform.Get();
    if (!camera || cameraType == LiquidCameraType::None) return;
    float height = 0.f;
    if (!Measure(height)) return;
    // The offset is applied before the clamp: height 3 with offset -5 gives -2, which bounds of 0
    // to 20 turn into 0.
    const float target = Mathf::Clamp(height + followOffset, cameraMin, cameraMax);
    // Only a fraction of the gap is closed per call: with 0.05 and a gap of 10 the camera moves
    // 0.5, then 0.475, so it slows as it nears the target.
    SetHeight(camera, Mathf::Lerp(HeightOf(camera), target, factor));
}

void LiquidCameraController::OnSegmentComplete() {
    if (subscribed)
        if (auto host = PuzzleHost::Get())
            host->OnSegmentComplete().Remove(this, &LiquidCameraController::OnSegmentComplete);
    subscribed = false;
    // With type None, Follow returns at once, so the camera stays where it is even though OnUpdate
    // keeps running.
    cameraType = LiquidCameraType::None;
}

void LiquidCameraController::SetMuted(bool muted) {
    if (auto* c = container.Get()) c->SetMuteSound(muted);
}

void LiquidCameraController::SetCanDig(bool canDig) {
    if (auto* handler = levelSandHandler.Get()) handler->SetCanDig(canDig);
}

void LiquidCameraController::KillCameraTweens() {
    if (Transform* camera = cameraTransform.Get()) engine::tween::Kill(camera);
}

void LiquidCameraController::OnDisable() {
    KillCameraTweens();
}

// The shared flag is cleared only while this controller's own wait is running. Later it may belong
// to another controller's wait and must be left alone.
void LiquidCameraController::OnDestroy() {
    if (waitingToPan)
        starting = false;  // its wait dies with this controller
    else
        KillCameraTweens();
}

// Only the bounds are authored per object; the other settings come from the sand-level data on the
// first frame or keep their defaults.
ENGINE_REGISTER_TYPE(LiquidCameraController) {
    using C = LiquidCameraController;
    r.Name("Sprocklet.Pipes.LiquidCameraController").Base<engine::scene::Component>();
    r.Field("cameraMin", &C::cameraMin).Field("cameraMax", &C::cameraMax);
}

}  // namespace Sprocklet::Pipes
