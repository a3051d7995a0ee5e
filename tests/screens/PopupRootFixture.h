/*
 * Builds a small UI tree in memory: a root canvas, a camera, and a screens branch and a popups
 * branch, each with its own "Active" and "Used" holders. The constructor wires them into a UI
 * manager while the root is inactive, then activates the root and registers that same manager as
 * the service. Tests next put popup templates into the popup manager through AddPopup, show them
 * by id through `popups`, and ask IsOpen what is active. A template must be added before its id is
 * shown.
 */
#pragma once
// A UI root built in code for the popups of the screens: a popup manager (pooling on) registered as
// the run's IUiManager, and popup templates made in code.
#include <memory>
#include <string>

#include "ScreensTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "foundation/General/Services.h"
#include "ui/UiKit/Managers/UiManager.h"
#include "ui/UiKit/Managers/UiPopupManager.h"
#include "ui/UiKit/Managers/UiScreenManager.h"

namespace screenstest {

struct PopupRoot : HubWorld {
    Modules::UiKit::UiManager* root = nullptr;
    Modules::UiKit::UiPopupManager* popups = nullptr;
    std::vector<std::shared_ptr<SceneObject>> templates;

    PopupRoot() {
        SceneObject& rootObject = UiObject("UiRoot");
        rootObject.AddComponent<engine::ui::Canvas>();
        auto& camera = UiObject("UiCamera", &rootObject).AddComponent<engine::render::Camera>();
        SceneObject& screensObject = UiObject("Screens", &rootObject);
        auto& screens = screensObject.AddComponent<Modules::UiKit::UiScreenManager>();
        screens.activeItemsRoot = engine::Ref<SceneObject>(&UiObject("Active", &screensObject));
        screens.usedItemsRoot = engine::Ref<SceneObject>(&UiObject("Used", &screensObject));
        SceneObject& popupsObject = UiObject("Popups", &rootObject);
        popups = &popupsObject.AddComponent<Modules::UiKit::UiPopupManager>();
        popups->activeItemsRoot = engine::Ref<SceneObject>(&UiObject("Active", &popupsObject));
        popups->usedItemsRoot = engine::Ref<SceneObject>(&UiObject("Used", &popupsObject));
        // The root stays inactive while the manager is added and wired, so the manager first
        // becomes active with its camera and both item managers already assigned.
        rootObject.SetActive(false);
        root = &rootObject.AddComponent<Modules::UiKit::UiManager>();
        root->uiCamera = engine::Ref<engine::render::Camera>(&camera);
        root->screenManager = engine::Ref<Modules::UiKit::UiScreenManager>(&screens);
        root->popupManager = engine::Ref<Modules::UiKit::UiPopupManager>(popups);
        rootObject.SetActive(true);
        // The existing component is passed in, so code that asks for IUiManager reaches the
        // manager of this tree and not a second one.
        Modules::General::Services::CreateRunaService<Modules::UiKit::IUiManager, Modules::UiKit::UiManager>(*root)
            .AsSingleton();
    }

    // A detached, inactive popup template with its canvas, canvas group and the popup component `T`
    // under `id`; `build` adds its parts.
    template <class T, class Build>
    T& AddPopup(const std::string& id, Build build) {
        std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(id);
        blueprint->SetActive(false);
        blueprint->UseTransform<engine::ui::RectTransform>();
        auto& canvas = blueprint->AddComponent<engine::ui::Canvas>();
        blueprint->AddComponent<engine::ui::CanvasGroup>();
        auto& popup = blueprint->AddComponent<T>();
        popup.itemType = Modules::UiKit::UiPopupType::PopupDefinition(id);
        popup.canvas = engine::Ref<engine::ui::Canvas>(&canvas);
        // Runs after the id and canvas are set and before the template is registered, so `build`
        // may replace either of them and no half-built template can be shown.
        build(*blueprint, popup);
        templates.push_back(blueprint);
        popups->itemsBlueprints.Set(Modules::UiKit::UiPopupType::PopupDefinition(id), blueprint);
        return popup;
    }
    template <class T>
    T& AddPopup(const std::string& id) {
        return AddPopup<T>(id, [](SceneObject&, T&) {});
    }

    // Matches the exact id and skips empty references. A popup whose hide has begun but not
    // finished is expected to count as closed, which the no-internet test checks.
    bool IsOpen(const std::string& id) const {
        for (const auto& p : popups->ActiveItems())
            if (p && p->ItemType().Id() == id) return true;
        return false;
    }
};

}  // namespace screenstest
