/*
 * Builds the UI root that the manager tests run on and records show and hide messages as text. The
 * fixture's constructor wires the scene objects and registers the manager; AddScreen and AddPopup
 * then file inactive templates with the screen and popup managers. EventLog stands apart from the
 * fixture and hears messages only between its construction and destruction, so a test creates it
 * before the action it wants logged.
 */
#include "UiRootFixture.h"

namespace uitest {

using namespace Modules::UiKit;
using Modules::Trellon::Ioc::EventDispatcher;

// The handlers capture `this`, so the log has to stay at one address while subscribed. Hiding
// popup "p" for reason "r" with result "x" adds "hide popup p r x".
EventLog::EventLog() {
    tokens.push_back(EventDispatcher::Subscribe<ScreenShowStarted>([this](const ScreenShowStarted& e) {
        lines.push_back("show screen " + e.Definition.Id() + " " + e.ShowReason);
    }));
    tokens.push_back(EventDispatcher::Subscribe<ScreenHideStarted>([this](const ScreenHideStarted& e) {
        lines.push_back("hide screen " + e.Definition.Id() + " " + e.ShowReason + " " + e.Result);
    }));
    tokens.push_back(EventDispatcher::Subscribe<PopupShowStarted>([this](const PopupShowStarted& e) {
        lines.push_back("show popup " + e.Definition.Id() + " " + e.ShowReason);
    }));
    tokens.push_back(EventDispatcher::Subscribe<PopupHideStarted>([this](const PopupHideStarted& e) {
        lines.push_back("hide popup " + e.Definition.Id() + " " + e.ShowReason + " " + e.Result);
    }));
}

// Ends the subscriptions while `lines` still exists, since the handlers write to it.
EventLog::~EventLog() {
    for (const auto& token : tokens) EventDispatcher::Unsubscribe(token);
}

namespace {
SceneObject& Stretched(const std::string& name, SceneObject& parent) {
    SceneObject& object = SceneObject::Create(name);
    object.UseTransform<engine::ui::RectTransform>();
    object.GetTransform().SetParent(&parent.GetTransform(), false);
    return object;
}

// The blueprint is detached and set inactive before it gets components. `itemType` takes the same
// id under which the template is later filed.
template <class Item>
std::shared_ptr<SceneObject> ItemTemplate(const std::string& id, bool manual) {
    std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(id);
    blueprint->SetActive(false);
    blueprint->UseTransform<engine::ui::RectTransform>();
    auto& canvas = blueprint->AddComponent<engine::ui::Canvas>();
    blueprint->AddComponent<engine::ui::CanvasGroup>();
    if (manual) blueprint->AddComponent<ManualTransition>();
    auto& item = blueprint->AddComponent<Item>();
    item.itemType = typename Item::Key(id);
    item.canvas = engine::Ref<engine::ui::Canvas>(&canvas);
    return blueprint;
}
}  // namespace

UiRootFixture::UiRootFixture() {
    // The journal is one static list for the whole process, so entries of an earlier test would
    // still be in it.
    Journal().clear();
    SceneObject& rootObject = SceneObject::Create("UiRoot");
    rootObject.UseTransform<engine::ui::RectTransform>();
    rootObject.AddComponent<engine::ui::Canvas>();
    auto& camera = Stretched("UiCamera", rootObject).AddComponent<engine::render::Camera>();
    SceneObject& screensObject = Stretched("Screens", rootObject);
    screens = &screensObject.AddComponent<UiScreenManager>();
    screens->activeItemsRoot = engine::Ref<SceneObject>(&Stretched("Active", screensObject));
    screens->usedItemsRoot = engine::Ref<SceneObject>(&Stretched("Used", screensObject));
    SceneObject& popupsObject = Stretched("Popups", rootObject);
    popups = &popupsObject.AddComponent<UiPopupManager>();
    popups->sortingOrder = 1000;
    popups->activeItemsRoot = engine::Ref<SceneObject>(&Stretched("Active", popupsObject));
    popups->usedItemsRoot = engine::Ref<SceneObject>(&Stretched("Used", popupsObject));
    // The root is inactive while UiManager is added and wired, so the manager is first active with
    // its camera and both item managers set.
    rootObject.SetActive(false);
    root = &rootObject.AddComponent<UiManager>();
    root->uiCamera = engine::Ref<engine::render::Camera>(&camera);
    root->screenManager = engine::Ref<UiScreenManager>(screens);
    root->popupManager = engine::Ref<UiPopupManager>(popups);
    rootObject.SetActive(true);
    Modules::General::Services::CreateRunaService<IUiManager, UiManager>(*root).AsSingleton();
}

// The fixture's `templates` and the manager's table are both given the blueprint, under a key
// built from `id`.
void UiRootFixture::AddScreen(const std::string& id, bool manual) {
    templates.push_back(ItemTemplate<ProbeScreen>(id, manual));
    screens->itemsBlueprints.Set(UiScreenType::ScreenDefinition(id), templates.back());
}

void UiRootFixture::AddPopup(const std::string& id, bool manual) {
    templates.push_back(ItemTemplate<ProbePopup>(id, manual));
    popups->itemsBlueprints.Set(UiPopupType::PopupDefinition(id), templates.back());
}

}  // namespace uitest
