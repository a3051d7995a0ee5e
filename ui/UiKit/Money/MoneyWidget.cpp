/*
 * Shows an amount of money in a label, bounces it on change and flies coins to the currency icon.
 * The label's text is the only store of the amount: setters write it and MoneyCount parses it
 * back. A bounce runs as two chained tweens guarded by a flag, and a flight is one master sequence
 * holding a nested sequence per coin. Listeners learn of progress through MoneyChanged,
 * OnFlightStart and OnFlightEnd.
 */
#include "ui/UiKit/Money/MoneyWidget.h"

#include <charconv>
#include <string>

#include "engine/core/base/Log.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(MoneyWidget) {
    r.Name("Modules.UiKit.MoneyWidget").Base<engine::scene::Component>();
    r.Field("moneyText", &MoneyWidget::moneyText)
        .Field("bounceRoot", &MoneyWidget::bounceRoot)
        .Field("currencyIcon", &MoneyWidget::currencyIcon)
        .Field("flightSoundPlayer", &MoneyWidget::flightSoundPlayer)
        .Field("visualMoneyBlueprint", &MoneyWidget::visualMoneyBlueprint)
        .Field("visualMoneyCount", &MoneyWidget::visualMoneyCount)
        .Field("appearDuration", &MoneyWidget::appearDuration)
        .Field("flightDuration", &MoneyWidget::flightDuration)
        .Field("radiusAppearMoney", &MoneyWidget::radiusAppearMoney);
}

namespace {
constexpr float BounceScale = 1.1f;
// Each direction takes this long, so a full bounce lasts 0.18.
constexpr float BounceHalf = 0.09f;

using engine::Vector3;
using TransformRef = engine::Ref<engine::scene::Transform>;

// Tweens of transforms that the widget owns, so they die with it; a transform gone meanwhile is skipped.
engine::tween::Tween ScaleTo(const engine::Owner& owner, TransformRef t, float end, float duration) {
    return engine::tween::To(
        owner, [t] { return t ? t->LocalScale() : Vector3::One(); },
        [t](Vector3 v) {
            if (t) t->SetLocalScale(v);
        },
        Vector3(end, end, end), duration);
}
engine::tween::Tween MoveTo(const engine::Owner& owner, TransformRef t, Vector3 end, float duration) {
    return engine::tween::To(
        owner, [t] { return t ? t->Position() : Vector3::Zero(); },
        [t](Vector3 v) {
            if (t) t->SetPosition(v);
        },
        end, duration);
}
}  // namespace

int MoneyWidget::MoneyCount() const {
    const auto* label = moneyText.Get();
    if (!label) return 0;
    const std::string& text = label->Text();
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a plain integer that fits an int. "250" gives 250, while an empty
    // text, "1,200" (parsing stops at the comma) or an overflowing number gives 0.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

void MoneyWidget::SetMoneyCount(int value) {
    if (auto* label = moneyText.Get())
        label->SetText(std::to_string(value));
    else
        engine::Log::Error("Money widget '" + Name() + "' has no label; " + std::to_string(value) + " is not shown.");
    // Raised even without a label, so listeners hear of the change although nothing is displayed.
    MoneyChanged.Raise();
}

void MoneyWidget::Initialize(int count) {
    SetMoneyCount(count);
}

// The text changes at once, but MoneyChanged waits for the end of the bounce. Calls made during a
// bounce only replace the text: 10, 20 and 30 in quick succession leave 30 on the label, with one
// bounce and one event.
void MoneyWidget::SetValueWithBounce(int value) {
    if (auto* label = moneyText.Get()) label->SetText(std::to_string(value));
    if (bouncing) return;
    bouncing = true;
    bounceTween = ScaleTo(GetOwner(), bounceRoot, BounceScale, BounceHalf).SetEase(engine::tween::Ease::Linear);
    bounceTween.OnComplete([this] { BounceBack(); });
}

void MoneyWidget::BounceBack() {
    bounceTween = ScaleTo(GetOwner(), bounceRoot, 1.f, BounceHalf).SetEase(engine::tween::Ease::Linear);
    bounceTween.OnComplete([this] {
        // The flag and the handle are reset before the event, so a listener that calls
        // SetValueWithBounce starts a fresh bounce whose handle isn't wiped afterwards.
        bouncing = false;
        bounceTween = {};
        MoneyChanged.Raise();
    });
}

// Makes one coin under the widget at a world position, at zero scale so that the flight can grow
// it. Returns null without a template, which ends the caller's loop.
engine::scene::SceneObject* MoneyWidget::MakeCoin(const Vector3& at) {
    if (!visualMoneyBlueprint) return nullptr;
    auto& coin = engine::scene::Instantiate(visualMoneyBlueprint.get(), &GetTransform());
    coin.SetActive(true);
    auto* icon = currencyIcon.Get();
    if (auto* image = coin.GetComponent<engine::ui::Image>(); image && icon) {
        image->SetSprite(icon->GetSprite());
        auto* from = dynamic_cast<engine::ui::RectTransform*>(&icon->GetTransform());
        auto* to = dynamic_cast<engine::ui::RectTransform*>(&coin.GetTransform());
        if (from && to) {
            // The icon's resulting rect is copied rather than its size settings, so the coin
            // matches it even if their anchors differ.
            const auto rect = from->GetRect();
            to->SetSizeWithCurrentAnchors(engine::ui::Axis::Horizontal, rect.width);
            to->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, rect.height);
        }
    }
    coin.GetTransform().SetPosition(at);
    coin.GetTransform().SetLocalScale(Vector3::Zero());
    return &coin;
}

void MoneyWidget::CreateVisualMoney(engine::scene::Transform& appearRoot, int count) {
    // Stops the earlier master sequence without completing it, so its OnFlightEnd isn't raised;
    // only the new flight reports an end.
    flightMoneySequence.Kill(false);
    const engine::Owner owner = GetOwner();
    flightMoneySequence = engine::tween::NewSequence(owner);
    // The flight always lasts both phases, coins or not.
    flightMoneySequence.AppendInterval(appearDuration + flightDuration);
    flightMoneySequence.InsertCallback(0.f, [this] { OnFlightStart.Raise(); });
    // A count of zero or less means the authored number: with visualMoneyCount at 8, passing 0
    // asks for 8 coins.
    const int coins = count > 0 ? count : visualMoneyCount;
    const Vector3 from = appearRoot.Position();
    // Read once in world space, so coins head for where the icon is now, even if it moves during
    // the flight.
    const Vector3 target = currencyIcon ? currencyIcon->GetTransform().Position() : GetTransform().Position();
    for (int i = 0; i < coins; ++i) {
        engine::scene::SceneObject* coin = MakeCoin(from);
        if (!coin) break;
        TransformRef t(&coin->GetTransform());
        engine::Ref<engine::scene::SceneObject> coinRef(coin);
        const Vector3 scatter = from + engine::Random::InsideUnitSphere() * radiusAppearMoney;
        // Growing and scattering are joined to run together, and the move to the icon is appended
        // to follow them.
        auto flight = engine::tween::NewSequence(owner);
        flight.Join(ScaleTo(owner, t, 1.f, appearDuration).SetEase(engine::tween::Ease::OutQuart));
        flight.Join(MoveTo(owner, t, scatter, appearDuration).SetEase(engine::tween::Ease::OutQuart));
        flight.Append(
            MoveTo(owner, t, target, flightDuration).SetEase(engine::tween::Ease::OutQuart).OnComplete([coinRef] {
                engine::scene::Destroy(coinRef);
            }));
        // Each coin starts at 0, so they all fly at the same time. With appearDuration 0.5 and
        // flightDuration 1 they arrive at 1.5, just as the master's interval ends.
        flightMoneySequence.Insert(0.f, flight);
    }
    if (!visualMoneyBlueprint && coins > 0)
        engine::Log::Error("Money widget '" + Name() + "' has no coin template; the flight shows no coins.");
    // The sound plays once for the whole flight, at the moment the coins turn from scattering
    // towards the icon.
    flightMoneySequence.InsertCallback(appearDuration, [this] {
        if (auto* player = flightSoundPlayer.Get()) player->Play();
    });
    flightMoneySequence.OnComplete([this] { OnFlightEnd.Raise(); });
}

void MoneyWidget::OnDestroy() {
    // Killed without completing, so no completion callback starts a second half-bounce or raises
    // events on a widget that is being destroyed.
    bounceTween.Kill(false);
    flightMoneySequence.Kill(false);
}

}  // namespace Modules::UiKit
