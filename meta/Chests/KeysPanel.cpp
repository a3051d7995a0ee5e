/*
 * Animates a row of key icons in three moves: a staggered entrance, a staggered exit and the loss
 * of one key. The tweens carry the panel as their target, so a single Kill stops them all.
 * activeKeysCount is the shared state: Show sets it, TrySpendKey lowers it and Hide clears it, and
 * the icons below it are the ones shown.
 */
#include "meta/Chests/KeysPanel.h"

#include <algorithm>

#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "meta/Chests/CurveEase.h"

namespace Modules::UiKit {

ENGINE_REGISTER_TYPE(KeysPanel) {
    using K = KeysPanel;
    r.Name("Modules.UiKit.KeysPanel").Base<engine::scene::Component>().Constructor<>();
    r.Field("canvasGroup", &K::canvasGroup)
        .Field("keyIcons", &K::keyIcons)
        .Field("keyEffects", &K::keyEffects)
        .Field("keysScaleUpCurve", &K::keysScaleUpCurve)
        .Field("keysScaleUpDuration", &K::keysScaleUpDuration)
        .Field("keysScaleDownCurve", &K::keysScaleDownCurve)
        .Field("keysScaleDownDuration", &K::keysScaleDownDuration)
        .Field("keysTimeOffset", &K::keysTimeOffset)
        .Field("fadeInCurve", &K::fadeInCurve)
        .Field("fadeInDuration", &K::fadeInDuration)
        .Field("fadeOutCurve", &K::fadeOutCurve)
        .Field("fadeOutDuration", &K::fadeOutDuration);
}

void KeysPanel::Show(int keysCount, std::function<void()> callback) {
    // A hide still running would reset the keys shown here once it ends.
    engine::tween::Kill(this, false);
    hiding = false;
    activeKeysCount = 0;
    currentKeysCount = keysCount;
    // Icons beyond the new count stay at scale 0, because only the first activeKeysCount are
    // scaled up below.
    Reset();
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(this);
    float keysStart = 0.f;
    if (auto* group = canvasGroup.Get()) {
        auto fade = engine::tween::Fade(*group, 1.f, fadeInDuration);
        sequence.Append(EaseByCurve(fade, fadeInCurve));
        keysStart = fadeInDuration;
    }
    // With 5 keys and 3 icons, 3 are shown while currentKeysCount stays 5. The clamp also keeps
    // later indexing inside keyIcons.
    activeKeysCount = std::clamp(currentKeysCount, 0, static_cast<int>(keyIcons.size()));
    for (int k = 0; k < activeKeysCount; ++k) {
        auto* icon = keyIcons[static_cast<std::size_t>(k)].Get();
        if (!icon) continue;
        // With the default timings and a canvas group, key 0 starts at 0.15 s and key 2 at 0.35 s;
        // key 2's effect plays at 0.65 s.
        const float at = keysStart + keysTimeOffset * static_cast<float>(k);
        auto scale = engine::tween::Scale(icon->GetTransform(), 1.f, keysScaleUpDuration);
        sequence.Insert(at, EaseByCurve(scale, keysScaleUpCurve));
        if (k < static_cast<int>(keyEffects.size()))
            sequence.InsertCallback(at + keysScaleUpDuration, [effect = keyEffects[static_cast<std::size_t>(k)]] {
                if (auto* e = effect.Get()) e->Play();
            });
    }
    if (callback) sequence.OnComplete(std::move(callback));
}

void KeysPanel::Hide(std::function<void()> callback) {
    hiding = true;
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetTarget(this);
    float keysEnd = 0.f;
    for (int j = 0; j < activeKeysCount; ++j) {
        // Runs from the last key to the first. With 3 keys and default timings, icon 2 starts at 0
        // s and icon 0 at 0.2 s, so the fade begins at 0.5 s.
        auto* icon = keyIcons[static_cast<std::size_t>(activeKeysCount - 1 - j)].Get();
        if (!icon) continue;
        const float at = keysTimeOffset * static_cast<float>(j);
        auto scale = engine::tween::Scale(icon->GetTransform(), 0.f, keysScaleDownDuration);
        sequence.Insert(at, EaseByCurve(scale, keysScaleDownCurve));
        keysEnd = at + keysScaleDownDuration;
    }
    // Cleared before the animation ends, so TrySpendKey returns false during the exit.
    activeKeysCount = 0;
    if (auto* group = canvasGroup.Get()) {
        auto fade = engine::tween::Fade(*group, 0.f, fadeOutDuration);
        sequence.Insert(keysEnd, EaseByCurve(fade, fadeOutCurve));
    }
    engine::Ref<KeysPanel> self(this);
    sequence.OnComplete([self, callback = std::move(callback)] {
        // The panel may be destroyed before the sequence completes; the caller's callback does not
        // depend on it.
        if (self) {
            self->hiding = false;
            self->Reset();
        }
        if (callback) callback();
    });
}

bool KeysPanel::TrySpendKey() {
    if (activeKeysCount < 1) return false;
    --activeKeysCount;
    if (auto* icon = keyIcons[static_cast<std::size_t>(activeKeysCount)].Get()) {
        auto scale = engine::tween::Scale(icon->GetTransform(), 0.f, keysScaleDownDuration);
        EaseByCurve(scale, keysScaleDownCurve).SetTarget(this);
    }
    return true;
}

void KeysPanel::Reset() {
    if (auto* group = canvasGroup.Get()) group->SetAlpha(0.f);
    ResetKeys();
}

void KeysPanel::ResetKeys() {
    for (const auto& key : keyIcons)
        if (auto* icon = key.Get()) {
            icon->GetSceneObject().SetActive(true);
            icon->GetTransform().SetLocalScale({0.f, 0.f, 0.f});
        }
}

void KeysPanel::OnDestroy() {
    if (engine::tween::TweenManager::TryInstance()) engine::tween::Kill(this, false);
}

}  // namespace Modules::UiKit
