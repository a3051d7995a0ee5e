/*
 * Counts landed coins on a HUD panel, building on InGameFakeCounter for sliding, flight counting
 * and rollback. Earn raises the shared fakeValue and starts the count-up, whose last step calls
 * Hide; the base class calls UpdateGraphics when the value is set or rolled back without
 * animation.
 */
#include "screens/Gui/Ingame/InGameCoinsCounter.h"

#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "screens/Gui/MoneyFormat.h"
#include "services/Data/Levels/LevelsData.h"
#include "services/DataHub/DataHub.h"

ENGINE_REGISTER_TYPE(InGameCoinsCounter) {
    r.Name("InGameCoinsCounter").Base<InGameFakeCounter>().Constructor<>();
    r.Field("moneyLabel", &InGameCoinsCounter::moneyLabel).Field("flyTarget", &InGameCoinsCounter::flyTarget);
}

engine::Vector3 InGameCoinsCounter::FlyTarget() {
    if (!originalTargetPosition) {
        engine::scene::Transform* target = flyTarget.Get();
        // The fallback is not stored, so a flyTarget assigned later is still picked up.
        if (!target) return InGameFakeCounter::FlyTarget();
        originalTargetPosition = target->Position();
    }
    return *originalTargetPosition;
}

void InGameCoinsCounter::Earn() {
    const auto levels = Sprocklet::Data::DataHub::Instance()->Levels();
    // Must drop before the animation's closing Hide, which does nothing while items are in flight.
    --itemsFlying;
    fakeValue += levels ? levels->SettingsMoney().coinMoneyReward : 0;
    ShowIncreaseAnimation(1);
}

void InGameCoinsCounter::Write(int value) {
    if (auto* label = moneyLabel.Get()) label->SetText(Vexo::Gui::MoneyFormat::GetString(value));
}

// Expects fakeValue to be raised already: at 12 with an increment of 1, the label counts from 11
// to 12.
void InGameCoinsCounter::ShowIncreaseAnimation(int increment) {
    const int old = fakeValue - increment;
    KillPanelTweens();
    engine::scene::Transform& panel = GetTransform();
    engine::tween::Tween count =
        engine::tween::To(
            GetOwner(), [old] { return old; }, [this](int value) { Write(value); }, fakeValue, CountDuration)
            .SetEase(engine::tween::Ease::Linear);
    // The pulse lasts 0.2 + 0.1 = 0.3 s, the same as the count beside it; after a 0.15 s rest,
    // Hide is called at 0.45 s. Targeting the panel lets KillPanelTweens stop the sequence when
    // another coin lands.
    engine::tween::NewSequence(GetOwner())
        .Append(
            engine::tween::Scale(panel, engine::Vector3(1.1f, 1.1f, 1.f), 0.2f).SetEase(engine::tween::Ease::OutQuint))
        .Append(engine::tween::Scale(panel, engine::Vector3::One(), 0.1f).SetEase(engine::tween::Ease::InQuint))
        .Insert(0.f, count)
        .AppendInterval(0.15f)
        .AppendCallback([this] { Hide(); })
        .SetTarget(&panel);
}

void InGameCoinsCounter::UpdateGraphics() {
    Write(fakeValue);
}
