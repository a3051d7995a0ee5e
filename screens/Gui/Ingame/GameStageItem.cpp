/*
 * Switches a stage marker between its empty and filled images. SetFilled first brings both images
 * back to a plain empty look, then, when filling, chains two scale tweens with the swap between
 * them. IsFilled follows the requested state, so it is already true while the empty image is still
 * growing.
 */
#include "screens/Gui/Ingame/GameStageItem.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

ENGINE_REGISTER_TYPE(GameStageItem) {
    using G = GameStageItem;
    r.Name("GameStageItem").Base<engine::scene::Component>().Constructor<>();
    r.Field("empty", &G::empty)
        .Field("filled", &G::filled)
        .Field("shouldUseVfx", &G::shouldUseVfx)
        .Field("vfx", &G::vfx)
        .Field("animScale", &G::animScale)
        .Field("scaleDuration", &G::scaleDuration);
}

// Matches the initial stateFilled of false, so the first SetFilled(true) is seen as a change.
void GameStageItem::OnWake() {
    if (auto* e = empty.Get()) e->SetActive(true);
    if (auto* f = filled.Get()) f->SetActive(false);
}

void GameStageItem::SetFilled(bool isFilled) {
    if (isFilled == stateFilled) return;
    stateFilled = isFilled;
    engine::scene::SceneObject* e = empty.Get();
    engine::scene::SceneObject* f = filled.Get();
    // An earlier pop may still be running, so its tweens are killed and the scales put back to 1
    // before the new state is shown.
    if (e) {
        engine::tween::Kill(&e->GetTransform());
        e->GetTransform().SetLocalScale(engine::Vector3::One());
        e->SetActive(true);
    }
    if (f) {
        engine::tween::Kill(&f->GetTransform());
        f->GetTransform().SetLocalScale(engine::Vector3::One());
        f->SetActive(false);
    }
    if (!isFilled) return;

    if (shouldUseVfx && vfx) {
        engine::scene::SceneObject& effect = engine::scene::Instantiate(vfx.get(), &GetTransform());
        if (auto* particles = effect.GetComponent<engine::render::ParticleSystem>()) particles->Play();
        // The effect has its own timed removal, so emptying the marker again does not cut it
        // short.
        engine::scene::Destroy(&effect, VfxLifetime);
    }
    // Set while the filled image is still hidden, so it appears at the size the empty one has
    // reached. With the defaults, empty grows from 1 to 1.3 in 0.3 s, then filled shrinks from 1.3
    // to 1 in another 0.3 s.
    if (f) f->GetTransform().SetLocalScale(engine::Vector3::One() * animScale);
    const auto showFilled = [this] {
        if (auto* emptyObject = empty.Get()) {
            emptyObject->GetTransform().SetLocalScale(engine::Vector3::One());
            emptyObject->SetActive(false);
        }
        if (auto* filledObject = filled.Get()) {
            filledObject->SetActive(true);
            engine::tween::Scale(filledObject->GetTransform(), 1.f, scaleDuration);
        }
    };
    // With no empty image there is no first tween to wait for.
    if (!e) {
        showFilled();
        return;
    }
    engine::tween::Scale(e->GetTransform(), animScale, scaleDuration).OnComplete(showFilled);
}
