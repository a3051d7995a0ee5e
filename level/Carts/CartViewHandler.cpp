/*
 * Turns a cart's fill ratio into the heights of two objects and into flying reward labels. OnWake
 * picks the treasure variant first and then applies a fill of zero, so both objects start from a
 * defined height. Each later UpdateFillPercent call moves them and passes the same ratio to the
 * announcer check, which compares the reward with the one from the previous call.
 */
#include "level/Carts/CartViewHandler.h"

#include <cmath>
#include <string>

#include "engine/core/math/Mathf.h"
#include "engine/core/math/Random.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "level/Carts/DungeonTuning.h"
#include "level/Host/OptionalServices.h"

using engine::Mathf;
using engine::Vector3;
using engine::tween::Ease;

ENGINE_REGISTER_TYPE(CartViewHandler) {
    using V = CartViewHandler;
    r.Name("CartViewHandler").Base<engine::scene::Component>().Constructor<>();
    r.Field("coinsImageTransform", &V::coinsImageTransform).Field("specialObjectsVariants", &V::specialObjectsVariants);
    r.Field("announcerRoot", &V::announcerRoot);
    r.Field("minCoinsTransformPosition", &V::minCoinsTransformPosition);
    r.Field("maxCoinsTransformPosition", &V::maxCoinsTransformPosition);
    r.Field("announcerFlightAngle", &V::announcerFlightAngle).Field("flightRadius", &V::flightRadius);
    r.Field("flightDuration", &V::flightDuration).Field("fadeDelay", &V::fadeDelay);
    r.Field("fadeDuration", &V::fadeDuration);
}

void CartViewHandler::OnWake() {
    if (!specialObjectsVariants.empty()) {
        // The upper bound has to be exclusive, as the result is used as an index.
        const int chosen = engine::Random::Range(0, static_cast<int>(specialObjectsVariants.size()));
        for (size_t i = 0; i < specialObjectsVariants.size(); ++i)
            if (auto* variant = specialObjectsVariants[i].Get()) variant->SetActive(static_cast<int>(i) == chosen);
        if (auto* variant = specialObjectsVariants[static_cast<size_t>(chosen)].Get())
            specialObjectsTransform = &variant->GetTransform();
    }
    UpdateFillPercent(0.f);
}

namespace {
// Changes only y and keeps the placed x and z; a missing transform is ignored.
void SetLocalHeight(engine::scene::Transform* t, float y) {
    if (!t) return;
    Vector3 p = t->LocalPosition();
    p.y = y;
    t->SetLocalPosition(p);
}
}  // namespace

// The heap and the treasure share one height range but use different parts of the fill. If the
// hill percent were 0.5, a fill of 0.25 would put the heap halfway up. The treasure sets off from
// the minimum height at its own threshold and reaches the maximum at a fill of 1.
void CartViewHandler::UpdateFillPercent(float fillPercent) {
    auto data = DungeonTuning();
    const float heap = Mathf::InverseLerp(0.f, data->CartCoinsHillFillPercent(), fillPercent);
    SetLocalHeight(coinsImageTransform.Get(), Mathf::Lerp(minCoinsTransformPosition, maxCoinsTransformPosition, heap));
    const float treasure = Mathf::InverseLerp(data->MinFillPercentForSpecialObjectsShow(), 1.f, fillPercent);
    SetLocalHeight(specialObjectsTransform.Get(),
                   Mathf::Lerp(minCoinsTransformPosition, maxCoinsTransformPosition, treasure));
    CheckAnnouncer(fillPercent);
}

// The comparison with the last amount keeps a label from repeating while the reward stands still:
// 19, 20, 20 shows "+20" once. It also keeps the initial reward of 0 silent, although 0 divides by
// 20.
void CartViewHandler::CheckAnnouncer(float fillPercent) {
    const int amount = DungeonTuning()->CartReward(fillPercent);
    if (amount % 20 == 0 && static_cast<float>(amount) > lastShownMoneyAnnouncer) ShowAnnouncer(amount);
    lastShownMoneyAnnouncer = static_cast<float>(amount);
}

void CartViewHandler::ShowAnnouncer(int amount) {
    auto blueprint = DungeonTuning()->Announcer();
    if (blueprint && announcerRoot) {
        engine::scene::SceneObject& label = engine::scene::Instantiate(blueprint.get(), announcerRoot.Get());
        const std::string text = "+" + std::to_string(amount);
        if (auto* rich = label.GetComponentInChildren<engine::ui::RichLabel>(true))
            rich->SetText(text);
        else if (auto* plain = label.GetComponentInChildren<engine::ui::Label>(true))
            plain->SetText(text);
        // 90 degrees points straight up, and the spread opens evenly to both sides. With a spread
        // of 45 and a radius of 2, the label ends between about (1.41, 1.41) and (-1.41, 1.41).
        const float angle =
            engine::Random::Range(90.f - announcerFlightAngle, 90.f + announcerFlightAngle) * Mathf::Deg2Rad;
        const Vector3 target{flightRadius * std::cos(angle), flightRadius * std::sin(angle), 0.f};
        auto& t = label.GetTransform();
        t.SetLocalScale({0.1f, 0.1f, 0.1f});
        auto sequence = engine::tween::NewSequence(GetOwner());
        sequence.Append(engine::tween::LocalMove(t, target, flightDuration).SetEase(Ease::InOutSine));
        // Larger rewards grow larger labels: 20 ends at scale 1.2 and 100 at scale 2.
        sequence.Join(
            engine::tween::Scale(t, static_cast<float>(amount) / 100.f + 1.f, flightDuration).SetEase(Ease::InOutSine));
        sequence.AppendInterval(fadeDelay);
        // Without a graphic to fade, an equal pause keeps the removal at the same moment, 1.75
        // seconds after the start with the default timings.
        if (auto* graphic = label.GetComponentInChildren<engine::ui::Graphic>(true))
            sequence.Append(engine::tween::Fade(*graphic, 0.f, fadeDuration).SetEase(Ease::InQuad));
        else
            sequence.AppendInterval(fadeDuration);
        // Held as a reference, not a raw pointer, because the label may be gone before the
        // callback runs.
        engine::scene::Ref<engine::scene::SceneObject> shown(&label);
        sequence.AppendCallback([shown] {
            if (auto* object = shown.Get()) engine::scene::Destroy(object);
        });
    }
    // Outside the condition, so the haptic plays even when no label can be made.
    Sprocklet::Game::PlayHaptic(Vexo::Services::HapticType::Selection);
}
