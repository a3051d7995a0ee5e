/*
 * Plays a background animation and then fills a container with one page of level icons. Play
 * clears the old icons and chains OnAnimationComplete to the end of the sequence; that works out
 * the page's first level, and AddItems creates the icons with growing delays. Levels, kinds and
 * templates come from the delegate, which is resolved again at each step, so no icons are added
 * without one. The sequence is tagged with this component's transform, the same key OnDestroy uses
 * to kill it.
 */
#include "ui/UiKit/Progress/ProgressMap.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/base/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "ui/UiKit/Progress/ProgressMapItem.h"

namespace Modules::UiKit::ProgressMap {

ENGINE_REGISTER_TYPE(ProgressMap) {
    r.Name("Modules.UiKit.ProgressMap.ProgressMap").Base<engine::scene::Component>();
    r.Field("background", &ProgressMap::background)
        .Field("container", &ProgressMap::container)
        .Field("visibleItemsCount", &ProgressMap::visibleItemsCount)
        .Field("itemAppearDelay", &ProgressMap::itemAppearDelay)
        .Field("dataDelegateAsset", &ProgressMap::dataDelegateAsset)
        .Field("isAutoplayOn", &ProgressMap::isAutoplayOn);
}

std::shared_ptr<IProgressMapDelegate> ProgressMap::Delegate() const {
    if (dataDelegateAsset) return dataDelegateAsset;
    return dataDelegate;
}

// With autoplay on but no delegate by the first frame, nothing plays; code that calls Init later
// must call Play itself.
void ProgressMap::OnFirstFrame() {
    if (isAutoplayOn && Delegate()) Play();
}

void ProgressMap::Play() {
    if (auto* parent = container.Get())
        for (auto* item : parent->GetSceneObject().GetComponentsInChildren<ProgressMapItem>(true))
            engine::scene::Destroy(&item->GetSceneObject());
    // The callback runs after the animation, when the map may already be gone; the Ref check makes
    // it do nothing then.
    engine::Ref<ProgressMap> self(this);
    PlayAppearAnimation().AppendCallback([self] {
        if (self) self->OnAnimationComplete();
    });
}

engine::tween::Sequence ProgressMap::PlayAppearAnimation() {
    auto sequence = engine::tween::NewSequence(GetOwner());
    sequence.SetId(&GetTransform());
    auto* back = background.Get();
    // Without a background the empty sequence is still returned, so Play can append its callback
    // and the icons still follow.
    if (!back) return sequence;
    engine::scene::Transform& t = back->GetTransform();
    t.SetLocalScale(engine::Vector3(BackgroundStartScale, BackgroundStartScale, 1.f));
    sequence.Append(engine::tween::Scale(t, 1.f, BackgroundInTime));
    if (auto* image = back->GetComponent<engine::ui::Image>()) {
        // Read before the alpha is cleared, so the fade ends at the image's own alpha and not at a
        // fixed 1.
        const engine::Color color = image->GetColor();
        engine::Color clear = color;
        clear.a = 0.f;
        image->SetColor(clear);
        sequence.Join(engine::tween::ColorTo(*image, color, BackgroundInTime));
    }
    // The whole run is 2 to 1 in 0.156 s, down to 0.9 in 0.052 s and back to 1 in 0.13 s, so the
    // icons start after 0.338 s.
    sequence.Append(engine::tween::Scale(t, BackgroundDipScale, BackgroundDipTime))
        .Append(engine::tween::Scale(t, 1.f, BackgroundSettleTime));
    return sequence;
}

void ProgressMap::OnAnimationComplete() {
    auto source = Delegate();
    if (!source) return;
    const int current = source->CurrentLevelIndex();
    // At least 1, because the next line divides by it.
    const int n = std::max(visibleItemsCount, 1);
    // Integer division finds the page start: with 10 per page, level 23 gives 20. The start index
    // can only push that up: start 3 with level 5 shows levels 3 to 12.
    const int first = std::max(n * (current / n), source->StartLevelIndex());
    AddItems(current, first);
}

// With current level 5, level 4 gets CompleteState, 5 gets CurrentState and 6 gets
// IncompleteState. The result is null when the kind has no data or that template is unset; the
// data keeps ownership of the template.
const engine::scene::SceneObject* ProgressMap::TemplateFor(int levelIndex, int currentLevelIndex,
                                                           const IProgressMapDelegate& source) const {
    const ProgressMapData* data = source.GetMapDataByKind(source.GetKindByLevelIndex(levelIndex));
    if (!data) return nullptr;
    if (levelIndex == currentLevelIndex) return data->CurrentState.get();
    return levelIndex > currentLevelIndex ? data->IncompleteState.get() : data->CompleteState.get();
}

void ProgressMap::AddItems(int currentLevelIndex, int firstLevelIndex) {
    auto source = Delegate();
    if (!source) return;
    // Refuse the whole page when a level's kind has no data, rather than show a strip with holes.
    for (int i = 0; i < visibleItemsCount; ++i) {
        const int level = firstLevelIndex + i;
        if (!source->GetMapDataByKind(source->GetKindByLevelIndex(level))) {
            engine::Log::Error("<color=red>Progress map: no data for the kind of level " + std::to_string(level) +
                               "; no icons shown</color>");
            return;
        }
    }
    // Each icon waits one step longer than the one before: at 0.025 s a step, the fifth waits 0.1
    // s.
    for (int i = 0; i < visibleItemsCount; ++i)
        AddItemByLevelIndex(firstLevelIndex + i, currentLevelIndex, itemAppearDelay * static_cast<float>(i));
}

// Returns false and creates nothing without a delegate, kind data or template. A template that has
// no ProgressMapItem is still instantiated, but gets no icon and no pop-in.
bool ProgressMap::AddItemByLevelIndex(int levelIndex, int currentLevelIndex, float animationDelay) {
    auto source = Delegate();
    if (!source) return false;
    const ProgressMapData* data = source->GetMapDataByKind(source->GetKindByLevelIndex(levelIndex));
    const engine::scene::SceneObject* blueprint = TemplateFor(levelIndex, currentLevelIndex, *source);
    if (!data || !blueprint) return false;
    engine::scene::SceneObject& made = engine::scene::Instantiate(blueprint, container.Get());
    if (auto* item = made.GetComponentInChildren<ProgressMapItem>(true))
        item->Initialize(data->StateIcon, animationDelay);
    return true;
}

void ProgressMap::OnDestroy() {
    engine::tween::Kill(&GetTransform());
}

}  // namespace Modules::UiKit::ProgressMap
