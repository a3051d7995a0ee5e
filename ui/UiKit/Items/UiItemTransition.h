#pragma once
// The animation of an item's show and hide when its animator has no state behaviours: a subclass plays
// it in PlayShowTransition / PlayHideTransition and calls OnShown / OnHidden when it has finished.
#include "engine/content/SerializedComponent.h"
#include "engine/core/meta/Event.h"

namespace Modules::UiKit {

class UiItemTransition : public engine::content::SerializedComponent<UiItemTransition> {
public:
    engine::Event<> OnUiItemShown;
    engine::Event<> OnUiItemHidden;

    virtual void PlayShowTransition() {}
    virtual void PlayHideTransition() {}
    virtual void OnShown() { OnUiItemShown.Raise(); }
    virtual void OnHidden() { OnUiItemHidden.Raise(); }
};

ENGINE_DECLARE_TYPE(UiItemTransition);

}  // namespace Modules::UiKit
