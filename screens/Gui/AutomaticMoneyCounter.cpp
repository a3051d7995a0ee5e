/*
 * Polls the balance each frame and turns a difference from the last accepted amount into label
 * text. SetAmount records the new amount first, then writes the text directly, starts a count, or
 * for an animated gain hands the count to the coin flight as its continuation. The number count
 * and the scale bounce share one sequence whose id is this component, so killing that id stops
 * both. OnWake has to run before an animated change, because it creates the random source and
 * records the resting scale.
 */
#include "screens/Gui/AutomaticMoneyCounter.h"

#include "engine/core/base/Log.h"
#include "engine/core/text/DateTime.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "screens/Gui/MoneyFormat.h"
#include "services/Hub/ServicesHub.h"

namespace Vexo::Gui {
ENGINE_REGISTER_TYPE(AutomaticMoneyCounter) {
    using C = Vexo::Gui::AutomaticMoneyCounter;
    r.Name("Vexo.Gui.AutomaticMoneyCounter").Base<engine::scene::Component>();
    r.Field("moneyLabel", &C::moneyLabel).Field("flightController", &C::flightController);
}

namespace tween = engine::tween;
using engine::Vector3;

void AutomaticMoneyCounter::OnWake() {
    currencyService = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ICurrencyService>();
    soundsService = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::ISoundsService>();
    if (!currencyService) engine::Log::Error("Money counter '" + Name() + "': no currency service; it shows 0.");
    initialLocalScale = GetTransform().LocalScale();
    // The mask keeps the low 31 bits of the tick count, so the cast to int gives a non-negative
    // seed.
    random = std::make_unique<engine::SeededRandom>(static_cast<int>(engine::DateTime::Now().Ticks() & 0x7fffffff));
}

void AutomaticMoneyCounter::OnEnable() {
    SetAmount(currencyService ? currencyService->GetMoney() : 0, false);
}

void AutomaticMoneyCounter::OnUpdate() {
    if (!currencyService) return;
    const int balance = currencyService->GetMoney();
    // SetAmount stores the balance before it starts a tween, so one change starts one animation
    // and the next frame compares equal.
    if (balance != savedAmount) SetAmount(balance, true);
}

void AutomaticMoneyCounter::OnDestroy() {
    tween::Kill(TweenId());
}

void AutomaticMoneyCounter::SetFlyAnimationRoot(engine::scene::Transform* root) {
    flyAnimationRoot = engine::Ref<engine::scene::Transform>(root);
}

bool AutomaticMoneyCounter::IsAnimating() const {
    // This id covers only the count. While the coins are still in the air the count has not
    // started, and the flight controller's own tweens have to be asked.
    if (tween::IsTweening(TweenId())) return true;
    const auto* flight = flightController.Get();
    return flight && tween::IsTweening(static_cast<const void*>(flight));
}

void AutomaticMoneyCounter::Show(int amount) {
    if (auto* label = moneyLabel.Get()) label->SetText(MoneyFormat::GetString(amount));
}

void AutomaticMoneyCounter::SetAmount(int newAmount, bool shouldAnimate) {
    tween::Kill(TweenId());
    // The count starts from the previous target, not from the number on screen. If a count from
    // 100 to 150 is cut short by a balance of 120, the new count runs from 150 to 120.
    const int old = savedAmount;
    savedAmount = newAmount;
    if (!shouldAnimate) {
        Show(newAmount);
        return;
    }
    if (old < newAmount) {
        // The flight can end after this component is gone, so the continuation holds a ref and
        // tests it instead of capturing a bare pointer.
        engine::Ref<AutomaticMoneyCounter> self(this);
        PlayFlyAnimation([self, old, newAmount] {
            if (self) self->PlayChangeAnimation(old, newAmount);
        });
        return;
    }
    PlayChangeAnimation(old, newAmount);
}

void AutomaticMoneyCounter::PlayFlyAnimation(std::function<void()> then) {
    if (soundsService) soundsService->Play(FlyingSoundKey);
    auto* flight = flightController.Get();
    auto* root = flyAnimationRoot.Get();
    if (flight && root) {
        flight->ProcessCoinsAnimation(*root, std::move(then));
        return;
    }
    // Without a controller or a root there is no flight to wait for; the continuation must still
    // run, or the label would keep the old amount.
    then();
}

void AutomaticMoneyCounter::PlayChangeAnimation(int amount, int newAmount) {
    tween::Kill(TweenId());
    // One random factor sizes and times the bounce together. A draw of 0.5 gives m = 0.7: the
    // scale grows by 0.196 in x and 0.098 in y over 0.126 s and returns in 0.063 s.
    const float m = 0.4f + 0.6f * static_cast<float>(random->NextDouble());
    engine::scene::Transform& own = GetTransform();
    // A killed sequence can leave the scale in mid-bounce, so it is put back to rest before the
    // next one starts.
    own.SetLocalScale(initialLocalScale);
    engine::Ref<engine::ui::RichLabel> label = moneyLabel;
    engine::Ref<AutomaticMoneyCounter> self(this);
    const engine::Owner owner = GetOwner();
    // The count is inserted at time 0, so it runs beside the bounce and not after it.
    tween::NewSequence(owner)
        .SetId(TweenId())
        .Append(tween::Scale(own, initialLocalScale + Vector3(0.28f * m, 0.14f * m, 0.f), 0.18f * m)
                    .SetEase(tween::Ease::OutQuint))
        .Append(tween::Scale(own, initialLocalScale, 0.09f * m).SetEase(tween::Ease::InQuint))
        .Insert(0.f, tween::To(
                         owner, [amount] { return amount; },
                         [label](int v) {
                             if (label) label->SetText(MoneyFormat::GetString(v));
                         },
                         newAmount, CountDuration)
                         .SetEase(tween::Ease::Linear))
        .AppendCallback([self] {
            if (self) self->AnimationFinished.Raise(self.Get());
        });
}

}  // namespace Vexo::Gui
