/*
 * Slides a counter panel in and out and keeps a provisional value beside the last kept one. Show
 * adds an item to itemsFlying and Earn or Increase takes one off, so Hide acts only when the last
 * has landed. The end of a sub-level either keeps or restores the value. Derived counters supply
 * the drawing and the landing animation.
 */
#include "screens/Gui/Ingame/InGameFakeCounter.h"

#include "engine/core/base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "services/Hub/ServicesHub.h"

ENGINE_REGISTER_TYPE(InGameFakeCounter) {
    r.Name("InGameFakeCounter").Base<engine::scene::Component>().Interface<Sprocklet::Game::IHudCounter>();
    r.Constructor<>();
    r.Field("hideOffset", &InGameFakeCounter::hideOffset).Field("showTime", &InGameFakeCounter::showTime);
}

using Modules::Analytics::LevelResult;

void InGameFakeCounter::OnWake() {
    // Has to be read before the panel is parked below, because both ends of the slide are computed
    // from it. With the default offset, a panel at x = 40 parks at -110.
    originalLocalX = GetTransform().LocalPosition().x;
    if (auto events = Vexo::Services::ServicesHub::Instance().Find<Sprocklet::Services::Events::IGameEventService>())
        events->LevelEvents().SubLevelFinished.Add(
            GetOwner(), engine::Delegate<void(LevelResult)>(this, &InGameFakeCounter::OnSubLevelFinished));
    else
        engine::Log::Error("InGameFakeCounter: no game event service; the count is never kept or rolled back.");
    // Idle: hidden and parked left of its place.
    Disable();
    MoveToX(originalLocalX - hideOffset);
}

void InGameFakeCounter::OnSubLevelFinished(LevelResult result) {
    // Results other than these two bring back the last kept value and redraw it.
    if (result == LevelResult::Complete || result == LevelResult::Skip) {
        savedFakeValue = fakeValue;
    } else {
        fakeValue = savedFakeValue;
        UpdateGraphics();
    }
    // Items still in the air are forgotten whatever the result.
    Disable();
}

void InGameFakeCounter::KillPanelTweens() {
    engine::tween::Kill(&GetTransform());
}

void InGameFakeCounter::MoveToX(float x) {
    engine::Vector3 position = GetTransform().LocalPosition();
    position.x = x;
    GetTransform().SetLocalPosition(position);
}

engine::Vector3 InGameFakeCounter::FlyTarget() {
    return GetTransform().Position();
}

void InGameFakeCounter::Show() {
    engine::scene::SceneObject& panel = GetSceneObject();
    // Only a hidden panel starts from the parked position; one that is still sliding out turns
    // back from where it is.
    if (!panel.ActiveSelf()) {
        MoveToX(originalLocalX - hideOffset);
        panel.SetActive(true);
    }
    KillPanelTweens();
    engine::scene::Transform* t = &GetTransform();
    engine::tween::To(
        GetOwner(), [t] { return t->LocalPosition().x; }, [this](float x) { MoveToX(x); }, originalLocalX, showTime)
        .SetEase(engine::tween::Ease::OutExpo)
        .SetTarget(t);
    // Each Show needs one matching Earn or Increase, otherwise the panel stays out until Disable.
    ++itemsFlying;
}

void InGameFakeCounter::Earn() {
    --itemsFlying;
    ++fakeValue;
    ShowIncreaseAnimation(1);
}

// However large the value, this counts as one landed item.
void InGameFakeCounter::Increase(int value) {
    --itemsFlying;
    fakeValue += value;
    ShowIncreaseAnimation(1);
}

void InGameFakeCounter::Hide() {
    // After two Shows and one Earn one item is still flying, so the panel stays.
    if (itemsFlying > 0) return;
    KillPanelTweens();
    engine::scene::Transform* t = &GetTransform();
    engine::Ref<engine::scene::SceneObject> panel(&GetSceneObject());
    engine::tween::To(
        GetOwner(), [t] { return t->LocalPosition().x; }, [this](float x) { MoveToX(x); }, originalLocalX - hideOffset,
        showTime)
        .SetEase(engine::tween::Ease::InExpo)
        .SetTarget(t)
        .OnComplete([panel] {
            // Deactivated only after the slide, so the movement out is visible.
            if (auto* p = panel.Get()) p->SetActive(false);
        });
}

void InGameFakeCounter::Disable() {
    KillPanelTweens();
    GetSceneObject().SetActive(false);
    // Without this reset, items that never land would keep later Hide calls from working.
    itemsFlying = 0;
}

void InGameFakeCounter::SetBaseValue(int value) {
    // Both are set, so a rollback before the next finished sub-level returns to this value.
    savedFakeValue = fakeValue = value;
    UpdateGraphics();
}

void InGameFakeCounter::RollbackToSaved() {
    fakeValue = savedFakeValue;
    UpdateGraphics();
}

// The base version does not call Hide, so an override has to do so when its animation ends.
void InGameFakeCounter::ShowIncreaseAnimation(int) {}

void InGameFakeCounter::UpdateGraphics() {}
