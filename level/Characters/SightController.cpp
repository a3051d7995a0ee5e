/*
 * Feeds pointer drags into a rotation angle on the pupil materials. The first frame subscribes to
 * the input service and caches the main camera and the facing side; each drag then goes through
 * AngleTo to SetPupilsRotation, and the end of the drag writes 0. OnDestroy removes the same two
 * handlers.
 */
#include "level/Characters/SightController.h"

#include <cmath>

#include "engine/render/Material.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "level/Characters/Character.h"
#include "services/Hub/ServicesHub.h"

namespace Sprocklet::Characters {

ENGINE_REGISTER_TYPE(SightController) {
    r.Name("Sprocklet.Characters.SightController").Base<engine::scene::Component>().Constructor<>();
    r.Field("eyePupilRenderers", &SightController::eyePupilRenderers).Field("eyesCenter", &SightController::eyesCenter);
}

void SightController::OnFirstFrame() {
    auto input = Modules::Trellon::Ioc::GetService<Sprocklet::Input::IInputService>(
        Vexo::Services::ServicesHub::Instance().Container());
    if (input) {
        input->OnDrag().Add(GetOwner(), {this, &SightController::OnDrag});
        input->OnDragEnd().Add(GetOwner(), {this, &SightController::OnDragEnd});
    }
    mainCamera = engine::render::Camera::Main();
    character = GetSceneObject().GetComponent<Character>();
    isFlipped = character && character->Side() == SpawnSide::Right;
}

void SightController::OnDestroy() {
    mainCamera.Reset();
    auto input = Modules::Trellon::Ioc::GetService<Sprocklet::Input::IInputService>(
        Vexo::Services::ServicesHub::Instance().Container());
    if (input) {
        input->OnDrag().Remove(this, &SightController::OnDrag);
        input->OnDragEnd().Remove(this, &SightController::OnDragEnd);
    }
}

float SightController::AngleTo(engine::Vector2 screenPosition) const {
    const auto* camera = mainCamera.Get();
    const auto* eyes = eyesCenter.Get();
    if (!camera || !eyes) return 0.f;
    const engine::Vector3 center = eyes->Position();
    // Unprojecting at the eyes' z distance from the camera puts the pointer on the plane of the
    // eyes, so the look direction has no depth part. This holds for a camera that looks along z.
    const float depth = std::abs(center.z - camera->GetTransform().Position().z);
    const engine::Vector3 point = camera->ScreenToWorldPoint({screenPosition.x, screenPosition.y, depth});
    const engine::Vector3 look = (point - center).Normalized();
    float angle = engine::Vector3::SignedAngle({-1.f, 0.f, 0.f}, look, {0.f, 0.f, 1.f});
    // Mirrors the angle left to right and keeps its sign: 30 becomes 150 and -30 becomes -150,
    // which the next step turns into 210.
    if (isFlipped) angle = (180.f - std::abs(angle)) * (angle < 0.f ? -1.f : 1.f);
    // A look straight along the default sight gives 360 instead of 0, so 0 stays the value for
    // pupils at rest or for a missing camera or eye node.
    if (angle <= 0.f) angle += 360.f;
    return angle;
}

void SightController::OnDrag(const Sprocklet::Input::PointerEventData& data) {
    // Leaving here keeps the pupils at their last angle; AngleTo would return 0 and snap them back
    // to rest.
    if (!mainCamera || !eyesCenter) return;
    SetPupilsRotation(AngleTo(data.position));
}

void SightController::OnDragEnd(const Sprocklet::Input::PointerEventData&) {
    ResetPupilsRotation();
}

void SightController::SetPupilsRotation(float angle) {
    for (const auto& ref : eyePupilRenderers) {
        auto* renderer = ref.Get();
        if (auto material = renderer ? renderer->GetMaterial() : nullptr) material->SetFloat("_RotationAngle", angle);
    }
}

}  // namespace Sprocklet::Characters
