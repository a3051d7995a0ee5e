#pragma once
// Small fixtures for the UI item tests: a journal, a screen and popup that record their hooks, an
// animator controller whose show and hide states carry the item behaviours, and object helpers.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/World.h"
#include "ui/FlowKit/ScreenStateEvents.h"
#include "ui/UiKit/Items/UiPopup.h"
#include "ui/UiKit/Items/UiScreen.h"

namespace uitest {

using engine::scene::SceneObject;

inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

template <class Base>
class Recording : public Base {
public:
    void OnShow() override {
        Journal().push_back("OnShow");
        Base::OnShow();
    }
    void OnShown() override {
        Journal().push_back("OnShown");
        ++shownCount;
        Base::OnShown();
    }
    void OnHide() override {
        Journal().push_back("OnHide");
        Base::OnHide();
    }
    void OnHidden() override {
        Journal().push_back("OnHidden");
        Base::OnHidden();
    }
    int shownCount = 0;
};

using RecordingScreen = Recording<Modules::UiKit::UiScreen>;
using RecordingPopup = Recording<Modules::UiKit::UiPopup>;

inline std::shared_ptr<Modules::UiKit::FlowKit::ScreenStateEvents> RecordingStateEvents() {
    auto events = std::make_shared<Modules::UiKit::FlowKit::ScreenStateEvents>();
    events->AddOnShow(engine::Owner::Global(), engine::Delegate<void()>([] { Journal().push_back("state:show"); }));
    events->AddOnHide(engine::Owner::Global(), engine::Delegate<void()>([] { Journal().push_back("state:hide"); }));
    return events;
}

// Hidden (default) -show-> Show -(end)-> Shown -hide-> Hide -(end)-> Hidden; Hide -show-> Show.
// Show and Hide last `seconds` and carry the item behaviours.
std::shared_ptr<engine::anim::RuntimeAnimatorController> ItemController(float seconds);

// An inactive object with a rect transform, a canvas and a canvas group, carrying item T.
template <class T>
T& MakeItem(const std::string& name, bool withGroup = true) {
    SceneObject& object = SceneObject::Create(name);
    object.SetActive(false);
    object.UseTransform<engine::ui::RectTransform>();
    auto& canvas = object.AddComponent<engine::ui::Canvas>();
    if (withGroup) object.AddComponent<engine::ui::CanvasGroup>();
    auto& item = object.AddComponent<T>();
    item.canvas = engine::Ref<engine::ui::Canvas>(&canvas);
    return item;
}

}  // namespace uitest
