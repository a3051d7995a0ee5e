#pragma once
// A strip of level icons for a menu: one page of `visibleItemsCount` levels around the current one,
// each in its kind's look for done, current or not yet played, popping in one after another after
// the background's own appear animation.
#include <memory>

#include "engine/content/SerializedComponent.h"
#include "engine/tween/Sequence.h"
#include "ui/UiKit/Progress/ProgressMapDataDelegate.h"

namespace Modules::UiKit::ProgressMap {

class ProgressMap : public engine::content::SerializedComponent<ProgressMap> {
public:
    static constexpr float BackgroundStartScale = 2.f;
    static constexpr float BackgroundInTime = 0.156f;
    static constexpr float BackgroundDipScale = 0.9f;
    static constexpr float BackgroundDipTime = 0.052f;
    static constexpr float BackgroundSettleTime = 0.13f;

    ProgressMap() = default;
    // Also copies the data delegate resolved from the asset.
    ProgressMap(const ProgressMap& other)
        : SerializedComponent(other),
          background(other.background),
          container(other.container),
          visibleItemsCount(other.visibleItemsCount),
          itemAppearDelay(other.itemAppearDelay),
          dataDelegateAsset(other.dataDelegateAsset),
          isAutoplayOn(other.isAutoplayOn),
          dataDelegate(other.dataDelegate) {}

    // The authored asset when set, else the one given in code.
    std::shared_ptr<IProgressMapDelegate> Delegate() const;
    void Init(std::shared_ptr<IProgressMapDelegate> value) { dataDelegate = std::move(value); }
    // Clears the icons, plays the background's appear animation and then adds the icons.
    void Play();
    engine::tween::Sequence PlayAppearAnimation();
    virtual void OnAnimationComplete();
    // Adds the page's icons, or none (with an error) when a level has no usable data.
    void AddItems(int currentLevelIndex, int firstLevelIndex);
    bool AddItemByLevelIndex(int levelIndex, int currentLevelIndex, float animationDelay);

    engine::Ref<engine::scene::SceneObject> background;
    engine::Ref<engine::scene::Transform> container;
    int visibleItemsCount = 10;
    float itemAppearDelay = 0.025f;
    std::shared_ptr<ProgressMapDataDelegate> dataDelegateAsset;
    bool isAutoplayOn = true;
    std::shared_ptr<IProgressMapDelegate> dataDelegate;

protected:
    void OnFirstFrame() override;
    void OnDestroy() override;

private:
    const engine::scene::SceneObject* TemplateFor(int levelIndex, int currentLevelIndex,
                                                  const IProgressMapDelegate& source) const;
};

ENGINE_DECLARE_TYPE(ProgressMap);

}  // namespace Modules::UiKit::ProgressMap
