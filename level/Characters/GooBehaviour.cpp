/*
 * Runs a cover effect whose progress is held solely in the "_OffsetMask" float of the renderer's
 * shared material. SetCharacterUnderGoo picks the renderer and zeroes the float, OnUpdate then
 * raises it frame by frame, and once it has reached 1 the covered object is deactivated.
 */
#include "level/Characters/GooBehaviour.h"

#include "engine/core/base/Time.h"
#include "engine/scene/Transform.h"

namespace Sprocklet::Characters {

ENGINE_REGISTER_TYPE(GooBehaviour) {
    r.Name("Sprocklet.Characters.GooBehaviour").Base<engine::scene::Component>().Constructor<>();
}

namespace {
engine::render::PropertyId OffsetMask() {
    static const engine::render::PropertyId id("_OffsetMask");
    return id;
}
}  // namespace

void GooBehaviour::SetCharacterUnderGoo(engine::scene::SceneObject* character) {
    characterUnderGoo = character;
    gooRenderer = GetSceneObject().GetComponentInChildren<engine::render::Renderer>(true);
    if (auto* renderer = gooRenderer.Get())
        if (auto material = renderer->SharedMaterial()) material->SetFloat(OffsetMask(), 0.f);
}

void GooBehaviour::OnFirstFrame() {
    auto& transform = GetTransform();
    transform.SetPosition(transform.Position() + engine::Vector3{0.f, 0.f, -2.f});
    transform.SetLocalScale({1.07f, 1.07f, 1.07f});
}

void GooBehaviour::OnUpdate() {
    auto* renderer = gooRenderer.Get();
    auto material = renderer ? renderer->SharedMaterial() : nullptr;
    if (!material) return;
    const float cover = material->GetFloat(OffsetMask());
    // The hide comes one update after the mask reaches 1. At 0.02 s a frame each step adds 0.015,
    // so update 67 brings it to about 1.005 and update 68 hides the character.
    if (cover < 1.f) {
        material->SetFloat(OffsetMask(), cover + engine::Time::DeltaTime() * CoverSpeed);
    } else if (auto* character = characterUnderGoo.Get(); character && character->ActiveSelf()) {
        character->SetActive(false);
    }
}

}  // namespace Sprocklet::Characters
