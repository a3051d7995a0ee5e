/*
 * Drives three components around breakable things. StartTimer, called from
 * LevelObjectDestructionHandler::Break, shrinks the pieces of a shattered model and switches them
 * off; OnDisable undoes that, so the model can break again. SwitchObjects flips two lists of
 * objects. Finger input runs from the pointer events through OnPointer to RubAt, which turns the
 * screen point into a world point and breaks the mud it finds there.
 */
#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "level/Contracts/IGameRoot.h"
#include "level/Destructibles/ExplosionInfluencedObject.h"
#include "level/Destructibles/FingerObjectDestroyHandler.h"
#include "level/Destructibles/FracturesHandler.h"
#include "level/Destructibles/LevelObjectDestructionHandler.h"
#include "puzzle/Helpers/LayerManager.h"
#include "services/Data/Gameplay/TuningData.h"
#include "services/DataHub/DataHub.h"
#include "services/Hub/ServicesHub.h"

ENGINE_REGISTER_TYPE(FracturesHandler) {
    r.Name("FracturesHandler").Base<engine::scene::Component>();
    r.Field("pieces", &FracturesHandler::pieces).Field("fadeDelay", &FracturesHandler::fadeDelay);
    r.Field("fadeDuration", &FracturesHandler::fadeDuration);
}

ENGINE_REGISTER_TYPE(ExplosionInfluencedObject) {
    using E = ExplosionInfluencedObject;
    r.Name("ExplosionInfluencedObject").Base<engine::scene::Component>();
    r.Field("objectsForEnable", &E::objectsForEnable).Field("objectsForDisable", &E::objectsForDisable);
    r.Field("isExplosionSource", &E::isExplosionSource);
}

ENGINE_REGISTER_TYPE(FingerObjectDestroyHandler) {
    r.Name("FingerObjectDestroyHandler").Base<engine::scene::Component>();
}

void FracturesHandler::StartTimer() {
    for (auto& ref : pieces) {
        auto* piece = ref.Get();
        if (!piece) continue;
        // The callback runs seconds later, when the piece may be gone, so it holds a Ref and looks
        // it up again instead of keeping the raw pointer.
        engine::scene::Ref<engine::scene::Transform> target = piece;
        // The random extra delay keeps the pieces from vanishing together. With the defaults a
        // piece starts to shrink 2.5 to 3.0 s after the break and is switched off at 3.3 to 3.8 s.
        engine::tween::Scale(*piece, FadedScale, fadeDuration)
            .SetDelay(fadeDelay + engine::Random::Range(0.f, MaxExtraDelay))
            .SetLink(GetOwner())
            .OnComplete([target] {
                if (auto* t = target.Get()) t->GetSceneObject().SetActive(false);
            });
    }
}

void FracturesHandler::OnDisable() {
    for (auto& ref : pieces) {
        auto* piece = ref.Get();
        if (!piece) continue;
        // The tween must die before the scale is restored; left running, it would shrink the piece
        // again and its completion would switch it off.
        engine::tween::Kill(piece);
        piece->SetLocalScale(engine::Vector3::One());
        piece->GetSceneObject().SetActive(true);
    }
}

void ExplosionInfluencedObject::SwitchObjects() {
    for (auto& ref : objectsForEnable)
        if (auto* o = ref.Get()) o->SetActive(true);
    // Runs second, so an object listed in both vectors ends up off.
    for (auto& ref : objectsForDisable)
        if (auto* o = ref.Get()) o->SetActive(false);
}

void FingerObjectDestroyHandler::OnFirstFrame() {
    inputService = Modules::Trellon::Ioc::GetService<Sprocklet::Input::IInputService>(
        Vexo::Services::ServicesHub::Instance().Container());
    auto* game = Sprocklet::Game::IGameRoot::Find();
    gameCamera = game ? game->GameCamera() : nullptr;
    auto data = Sprocklet::Data::DataHub::Instance()->DestroyableObject();
    // Without tuning data the radius is that of a default-built DestroyableObjectData, so rubbing
    // still works.
    radius = data ? data->MudByTapDestroyRadius() : Sprocklet::Data::DestroyableObjectData{}.mudByTapDestroyRadius;
    if (!inputService) {
        engine::Log::Error("FingerObjectDestroyHandler: no input service; mud cannot be rubbed");
        return;
    }
    subscriptions = std::make_shared<engine::LifetimeAnchor>();
    const engine::Owner owner = subscriptions->GetOwner();
    // One handler serves press, drag begin, drag and drag end, so a plain tap breaks mud as a
    // stroke does. It captures a bare `this`, which is why the subscriptions hang on an anchor
    // this component owns.
    auto handler = [this](const Sprocklet::Input::PointerEventData& data) { OnPointer(data); };
    inputService->OnPointerDown().Add(owner, handler);
    inputService->OnDragBegin().Add(owner, handler);
    inputService->OnDrag().Add(owner, handler);
    inputService->OnDragEnd().Add(owner, handler);
}

void FingerObjectDestroyHandler::OnDisable() {
    subscriptions.reset();
}

void FingerObjectDestroyHandler::OnPointer(const Sprocklet::Input::PointerEventData& data) {
    if (data.isSynthesized) return;
    RubAt(data.position);
}

void FingerObjectDestroyHandler::RubAt(const engine::Vector2& screenPoint) {
    auto* camera = gameCamera.Get();
    if (!camera) return;
    const engine::Vector3 world = camera->ScreenToWorldPoint({screenPoint.x, screenPoint.y, 0.f});
    const int mask = engine::scene::Layers::GetMask({::HelperClasses::LayerManager::MudPhysics});
    // The direction is zero, so the circle does not travel: this tests what lies within `radius`
    // of the point.
    for (auto& hit : engine::physics2d::Physics2D::CircleCastAll({world.x, world.y}, radius, engine::Vector2::Zero(),
                                                                 100.f, mask)) {
        if (!hit.collider) continue;
        // An object found twice, or again on the next drag event, is harmless: HitBreak returns at
        // once when it is already broken.
        if (auto* handler = hit.collider->GetComponent<Sprocklet::Level::LevelObjectDestructionHandler>())
            handler->DestroyObject();
    }
}
