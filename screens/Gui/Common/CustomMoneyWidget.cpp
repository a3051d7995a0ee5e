/*
 * Animates a balance change and a coin flight for a money widget. The count-up and bounce form one
 * sequence aimed at the widget's own transform, and a new call first kills what still runs there.
 * The coin flight has two stages: flightSequence pops the coins out around a start point, and its
 * completion starts a separate move per coin towards the currency icon. Objects reached from
 * callbacks are held through Ref and tested, because they may be gone by the time a tween fires.
 */
#include "screens/Gui/Common/CustomMoneyWidget.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "services/Hub/ServicesHub.h"

namespace Gui::Common {
// No fields are registered here: flightSequence is run-time state and starts empty in a new
// widget.
ENGINE_REGISTER_TYPE(CustomMoneyWidget) {
    r.Name("Gui.Common.CustomMoneyWidget").Base<Modules::UiKit::MoneyWidget>();
}

using engine::Vector3;
namespace tween = engine::tween;

// Changes only the label text and the scale; MoneyCount is read as the starting number and not
// written. With the delay of 0.7 s, the bounce runs from 0.7 to 1.0 s and the count from 1.6 to
// 2.0 s after the call.
void CustomMoneyWidget::SetValueWithBounce(int value) {
    const int from = MoneyCount();
    engine::scene::Transform& own = GetTransform();
    tween::Kill(static_cast<const void*>(&own));
    engine::Ref<engine::ui::RichLabel> label = moneyText;
    const engine::Owner owner = GetOwner();
    tween::Tween countUp = tween::To(
                               owner, [from] { return from; },
                               [label](int v) {
                                   if (label) label->SetText(std::to_string(v));
                               },
                               value, CountUpDuration)
                               .SetEase(tween::Ease::Linear);
    // The haptic sits outside the sequence, so CountUpDelay does not hold it back; without a
    // vibration service it is skipped.
    if (auto vibrations = Vexo::Services::ServicesHub::Instance().Find<Vexo::Services::IVibrationService>())
        vibrations->PlayVibration(Vexo::Services::HapticType::LightImpact, 0.2f);
    // The target must be the same pointer that Kill is given above, or a second call would leave
    // two bounces running on one transform.
    tween::Sequence bounce = tween::NewSequence(owner).SetTarget(static_cast<const void*>(&own));
    bounce.Append(tween::Scale(own, Vector3(1.1f, 1.1f, 1.f), 0.2f).SetEase(tween::Ease::OutQuint))
        .Append(tween::Scale(own, Vector3(1.f, 1.f, 1.f), 0.1f).SetEase(tween::Ease::InQuint))
        .Insert(0.9f, countUp)
        .AppendInterval(0.15f)
        .OnComplete([label, value] {
            if (label) label->SetText(std::to_string(value));
        });
    bounce.SetDelay(CountUpDelay);
}

// Needs visualMoneyBlueprint to be set, since the template pointer is used untested;
// CreateVisualMoney checks it in its loop condition. The coin becomes a child of the widget.
engine::scene::SceneObject* CustomMoneyWidget::MakeCoin() {
    auto& coin = engine::scene::Instantiate(visualMoneyBlueprint.get(), &GetTransform());
    coin.SetActive(true);
    auto* icon = currencyIcon.Get();
    // The coin takes the icon's sprite and size, so it matches the currency shown; without an icon
    // or an image it keeps the template's look.
    if (auto* image = coin.GetComponent<engine::ui::Image>(); image && icon) {
        image->SetSprite(icon->GetSprite());
        auto* from = dynamic_cast<engine::ui::RectTransform*>(&icon->GetTransform());
        auto* to = dynamic_cast<engine::ui::RectTransform*>(&coin.GetTransform());
        if (from && to) {
            const auto rect = from->GetRect();
            to->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, rect.width);
            to->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, rect.height);
        }
    }
    return &coin;
}

void CustomMoneyWidget::CreateVisualMoney(engine::scene::Transform& appearRoot, int count) {
    // Stops only an earlier pop-out. Coins already heading for the icon move on tweens of their
    // own, outside this sequence.
    flightSequence.Kill(false);
    const engine::Owner owner = GetOwner();
    flightSequence = tween::NewSequence(owner);
    // A count of zero or less means the widget's own visualMoneyCount.
    const int coins = count > 0 ? count : visualMoneyCount;
    if (!visualMoneyBlueprint && coins > 0)
        engine::Log::Error("Money widget '" + Name() + "' has no coin template; the flight shows no coins.");
    // Shared with the completion callback, which needs the list after this method has returned.
    auto made = std::make_shared<std::vector<engine::Ref<engine::scene::Transform>>>();
    const Vector3 from = appearRoot.Position();
    for (int i = 0; visualMoneyBlueprint && i < coins; ++i) {
        engine::scene::Transform& t = MakeCoin()->GetTransform();
        t.SetPosition(from);
        t.SetLocalScale(Vector3::Zero());
        made->emplace_back(&t);
        const Vector3 scatter = from + engine::Random::InsideUnitSphere() * radiusAppearMoney;
        // Growing and scattering start together for a coin, and coin i starts i * 0.01 s late:
        // coin 10 starts at 0.1 s.
        flightSequence.Insert(static_cast<float>(i) * CoinStagger,
                              tween::Scale(t, 1.f, appearDuration).SetEase(tween::Ease::OutQuart));
        flightSequence.Insert(static_cast<float>(i) * CoinStagger,
                              tween::Move(t, scatter, appearDuration).SetEase(tween::Ease::OutQuart));
    }
    engine::Ref<Modules::UiKit::UiSoundPlayer> sound = flightSoundPlayer;
    // Plays once, when the first coin has finished popping out, even if no coins were made.
    flightSequence.InsertCallback(appearDuration, [sound] {
        if (auto* player = sound.Get()) player->Play();
    });
    engine::Ref<engine::ui::Image> icon = currencyIcon;
    engine::Ref<CustomMoneyWidget> self(this);
    flightSequence.OnComplete([self, made, icon] {
        if (!self) return;
        // Read when the pop-out ends, so the coins head for where the icon is then, not where it
        // was at the call.
        const Vector3 target = icon ? icon->GetTransform().Position() : self->GetTransform().Position();
        for (size_t i = 0; i < made->size(); ++i) {
            auto* t = (*made)[i].Get();
            if (!t) continue;
            engine::Ref<engine::scene::SceneObject> coin(&t->GetSceneObject());
            // The stagger is applied again here, so coins land in the order they appeared, and a
            // coin is destroyed as it lands.
            tween::Move(*t, target, self->flightDuration)
                .SetEase(tween::Ease::OutQuart)
                .SetDelay(static_cast<float>(i) * CoinStagger)
                .SetLink(self->GetOwner())
                .OnComplete([coin] { engine::scene::Destroy(coin); });
        }
    });
}

}  // namespace Gui::Common
