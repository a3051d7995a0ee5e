#pragma once
// A UI root built in code for the manager tests: screen and popup managers with their roots, a UI
// manager registered as IUiManager, item templates made on demand, and a transition whose phases end
// when the test says so.
#include <memory>
#include <string>
#include <vector>

#include "UiKitTestSupport.h"
#include "engine/core/base/Log.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/Events/EventDispatcher.h"
#include "ui/UiKit/Managers/UiItemEvents.h"
#include "ui/UiKit/Managers/UiManager.h"

namespace uitest {

// Reports its phases only when EndShow / EndHide are called.
class ManualTransition
    : public engine::content::SerializedComponent<ManualTransition, Modules::UiKit::UiItemTransition> {
public:
    void PlayShowTransition() override { showing = true; }
    void PlayHideTransition() override { hiding = true; }
    void EndShow() {
        showing = false;
        OnShown();
    }
    void EndHide() {
        hiding = false;
        OnHidden();
    }
    bool showing = false;
    bool hiding = false;
};

// Items that write "<id>:<hook>" into the journal for the hooks the managers call.
class ProbeScreen : public engine::content::SerializedComponent<ProbeScreen, Modules::UiKit::UiScreen> {
public:
    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override {
        Journal().push_back(ItemType().Id() + ":Initialize");
        UiScreen::Initialize(std::move(settings), std::move(stateEvents));
    }
};

class ProbePopup : public engine::content::SerializedComponent<ProbePopup, Modules::UiKit::UiPopup> {
public:
    void Initialize(std::shared_ptr<Modules::UiKit::FlowKit::IScreenSettings> settings,
                    std::shared_ptr<Modules::UiKit::FlowKit::IScreenStateEvents> stateEvents) override {
        Note("Initialize");
        UiPopup::Initialize(std::move(settings), std::move(stateEvents));
    }
    void PushToBackground() override { Note("PushToBackground"); }
    void PopFromBackground() override { Note("PopFromBackground"); }
    void Note(const std::string& what) const { Journal().push_back(ItemType().Id() + ":" + what); }
};

// Every show-started / hide-started message of the four kinds, as "show|hide <kind> <id> <reason> [result]".
struct EventLog {
    std::vector<std::string> lines;
    std::vector<Modules::Trellon::Ioc::SubscriptionToken> tokens;
    EventLog();
    ~EventLog();
};

struct UiRootFixture {
    engine::testing::World world;
    engine::CaptureLog log;
    Modules::UiKit::UiManager* root = nullptr;
    Modules::UiKit::UiScreenManager* screens = nullptr;
    Modules::UiKit::UiPopupManager* popups = nullptr;
    std::vector<std::shared_ptr<engine::scene::SceneObject>> templates;

    UiRootFixture();
    // A screen template under `id`; with a manual transition when asked.
    void AddScreen(const std::string& id, bool manual = false);
    void AddPopup(const std::string& id, bool manual = false);
};

inline ManualTransition* TransitionOf(engine::scene::Component* item) {
    return item ? item->GetComponent<ManualTransition>() : nullptr;
}

}  // namespace uitest
