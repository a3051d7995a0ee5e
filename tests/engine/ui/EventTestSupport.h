#pragma once
// A screen for event tests: a 1080 × 1920 overlay canvas with a graphic raycaster, an event
// system, and scripted touches played on the virtual clock. Canvas units are screen pixels.
#include <memory>
#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputDevice.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/events/EventHandlers.h"
#include "engine/ui/events/EventSystem.h"
#include "engine/ui/events/GraphicRaycaster.h"

namespace engine::ui::testing {

// Logs the pointer events its object gets as "<object>:<event>".
class Recorder : public scene::Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    explicit Recorder(std::vector<std::string>* log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

protected:
    void Note(const char* what) { log_->push_back(GetSceneObject().Name() + ":" + what); }
    std::vector<std::string>* log_;
};

class DragRecorder : public Recorder,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
public:
    using Recorder::Recorder;
    void OnInitializePotentialDrag(PointerEventData&) override { Note("init"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    void OnDrag(PointerEventData&) override { Note("drag"); }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
};

class UiScreen {
public:
    explicit UiScreen(int width = 1080, int height = 1920) : screen_(width, height) {
        canvasRect_ = &MakeRoot("Canvas");
        canvas_ = &canvasRect_->GetSceneObject().AddComponent<Canvas>();
        canvasRect_->GetSceneObject().AddComponent<GraphicRaycaster>();
        eventSystem_ = &scene::SceneObject::Create("EventSystem").AddComponent<EventSystem>();
    }

    RectTransform& CanvasRect() { return *canvasRect_; }
    Canvas& GetCanvas() { return *canvas_; }
    EventSystem& Events() { return *eventSystem_; }
    engine::testing::World& World() { return screen_.World(); }
    render::testing::ScreenWorld& Screen() { return screen_; }

    // An image centred at `centre` (screen pixels) with `size`, under `parent` (the canvas by default).
    Image& Box(const std::string& name, Vector2 centre, Vector2 size, RectTransform* parent = nullptr) {
        RectTransform& rt = MakeChild(parent ? *parent : *canvasRect_, name);
        rt.SetAnchorMin(Vector2::Zero());
        rt.SetAnchorMax(Vector2::Zero());
        rt.SetSizeDelta(size);
        // Placed relative to the parent's lower-left corner, in screen pixels for a canvas child.
        Vector2 origin;
        if (parent) {
            const auto corners = parent->GetWorldCorners();
            origin = {corners[0].x, corners[0].y};
        }
        rt.SetAnchoredPosition(centre - origin);
        return rt.GetSceneObject().AddComponent<Image>();
    }

    // Plays a script of touches from now and steps frames until it has all been delivered.
    void Play(const std::string& script) {
        auto device = input::ScriptedInputDevice::Parse(script, "test");
        input::Input::SetDevice(device);
        for (int i = 0; i < 1000 && !device->IsFinished(); ++i) World().Step(1, 1.f / 60.f);
        World().Step(1, 1.f / 60.f);
    }
    void Tap(Vector2 at) {
        Play("0 down " + std::to_string(at.x) + " " + std::to_string(at.y) + "\n0.05 up " + std::to_string(at.x) + " " +
             std::to_string(at.y) + "\n");
    }

private:
    render::testing::ScreenWorld screen_;
    RectTransform* canvasRect_ = nullptr;
    Canvas* canvas_ = nullptr;
    EventSystem* eventSystem_ = nullptr;
};

}  // namespace engine::ui::testing
