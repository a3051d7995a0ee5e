/*
 * Shows how many of three stars are kept. SetStars pops the panel in, resets the stars with
 * EnableStar and then takes away the lost ones, of which just the latest flies off. Each
 * StarController owns one tween sequence, which is killed when the star is enabled, replayed or
 * disabled. OnEnable hides the panel until SetStars is called.
 */
#include "screens/Gui/Ingame/StarsHandler.h"

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "foundation/Scheduling/Scheduler.h"
#include "services/Hub/ServicesHub.h"

ENGINE_REGISTER_TYPE(StarController) {
    r.Name("StarController").Base<engine::scene::Component>().Constructor<>();
    r.Field("activeState", &StarController::activeState).Field("emission", &StarController::emission);
}

ENGINE_REGISTER_TYPE(StarsHandler) {
    r.Name("StarsHandler").Base<engine::scene::Component>().Constructor<>();
    r.Field("starsRoot", &StarsHandler::starsRoot).Field("stars", &StarsHandler::stars);
}

namespace {
constexpr float FlyAwayDelay = 1.f;
constexpr float SoundDelay = 0.7f;
constexpr float HapticDelay = 1.2f;
constexpr float PopInDuration = 1.f;
}  // namespace

// The rest pose is the local origin at scale one, so any other offset or scale set on the star
// object is lost here.
void StarController::ResetStar() {
    if (auto* star = activeState.Get()) {
        star->GetTransform().SetLocalPosition(engine::Vector3::Zero());
        star->GetTransform().SetLocalScale(engine::Vector3::One());
    }
}

// The kill comes first, so a running flight cannot overwrite the pose and glow that are reset
// below.
void StarController::EnableStar() {
    sequence.Kill();
    ResetStar();
    if (auto* star = activeState.Get()) star->SetActive(true);
    if (auto* glow = emission.Get()) {
        engine::Color color = glow->GetColor();
        color.a = 0.f;
        glow->SetColor(color);
    }
}

void StarController::DisableStar() {
    if (auto* star = activeState.Get()) star->SetActive(false);
}

// Both delays count from this call, while the sequence waits one second: the sound at 0.7 s comes
// 0.3 s before the drop, and the haptic at 1.2 s falls 0.2 s into it. They are scheduled even when
// the star has no activeState object.
void StarController::PlayFlyAwayAnimation() {
    auto scheduler = Modules::General::Scheduler::Instance();
    scheduler->CallMethodWithDelay(
        this, engine::Delegate<void()>([] {
            if (auto sounds = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>())
                sounds->Play(StarLeftSound);
        }),
        SoundDelay, false);
    scheduler->CallMethodWithDelay(
        this, engine::Delegate<void()>([] {
            if (auto vibration = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IVibrationService>())
                vibration->PlayVibration(Vexo::Services::HapticType::LightImpact);
        }),
        HapticDelay, false);

    engine::scene::SceneObject* star = activeState.Get();
    if (!star) return;
    engine::scene::Transform& t = star->GetTransform();
    sequence.Kill();
    sequence = engine::tween::NewSequence(GetOwner());
    // The drop and the shake fill the first second of the sequence; the shrink starts at 0.5 and
    // lasts 0.5, so the scale reaches zero just as the drop ends.
    sequence.Join(engine::tween::MoveY(t, -5.f, 1.f).SetEase(engine::tween::Ease::OutBounce))
        .Join(engine::tween::ShakeRotation(t, 1.f, engine::Vector3(90.f, 90.f, 90.f), 5, 90.f, true))
        .Insert(0.5f, engine::tween::Scale(t, 0.f, 0.5f).SetEase(engine::tween::Ease::Linear));
    if (auto* glow = emission.Get()) sequence.Join(engine::tween::Fade(*glow, 1.f, 0.5f));
    // The callback keeps a reference and checks it on completion, since the star object may be
    // destroyed during the flight.
    engine::Ref<engine::scene::SceneObject> flying(star);
    sequence.SetDelay(FlyAwayDelay).OnComplete([flying] {
        if (auto* s = flying.Get()) s->SetActive(false);
    });
}

// A star disabled in mid-flight is put back in its rest pose, but its activeState object is not
// switched on or off here.
void StarController::OnDisable() {
    sequence.Kill();
    ResetStar();
}

void StarsHandler::OnEnable() {
    if (auto* root = starsRoot.Get()) root->GetSceneObject().SetActive(false);
}

// Gives null for an index past the list as well as for an empty entry, so callers need one check.
StarController* StarsHandler::Star(size_t index) const {
    return index < stars.size() ? stars[index].Get() : nullptr;
}

void StarsHandler::SetStars(int count) {
    if (auto* root = starsRoot.Get()) {
        root->GetSceneObject().SetActive(true);
        if (auto* group = root->GetSceneObject().GetComponent<engine::ui::CanvasGroup>()) group->SetAlpha(1.f);
        // A pop still running ends first, so the panel's resting scale is the one it grows back to.
        engine::tween::Kill(static_cast<engine::scene::Transform*>(root), true);
        // The resting scale must be read before it is zeroed, as it is the tween's target: a panel
        // at scale 1 is set to 0 and grows back to 1 in one second.
        const engine::Vector3 scale = root->LocalScale();
        root->SetLocalScale(engine::Vector3::Zero());
        engine::tween::Scale(*root, scale, PopInDuration).SetEase(engine::tween::Ease::OutBounce);
    }
    // Placed after the pop, so a repeated single star still pops the panel while the stars stay as
    // they are.
    if (count == 1 && lastStarsCount == 1) return;
    if (stars.size() < 3) engine::Log::Error("StarsHandler: three stars are needed; the missing ones are skipped.");
    // Every star is reset before any is removed. Going from two stars to one, the third is stopped
    // and restored, then hidden, and the second flies away.
    for (size_t i = 0; i < stars.size(); ++i)
        if (auto* star = Star(i)) star->EnableStar();
    if (count == 2) {
        if (auto* third = Star(2)) third->PlayFlyAwayAnimation();
    } else if (count == 1) {
        if (auto* third = Star(2)) third->DisableStar();
        if (auto* second = Star(1)) second->PlayFlyAwayAnimation();
    }
    lastStarsCount = count;
}
