#include "level/Input/InputService.h"

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "level/Contracts/IGameRoot.h"
#include "level/Input/InputManager.h"
#include "level/Paths/Paths.h"

namespace Sprocklet::Input {

ENGINE_REGISTER_TYPE(InputService) {
    r.Name("Sprocklet.Input.InputService").Interface<IInputService>().Constructor<>();
}

namespace {

// Raises the service's event with the receiver's record, when it has listeners.
auto Forward(IInputService::PointerEvent& target) {
    return [&target](const PointerEventData& data) {
        if (target.Count() > 0) target.Raise(data);
    };
}

// The receiver sorts beneath every screen and popup of the UI root (screens sort from 0): a touch on
// the HUD reaches the HUD, and only a touch that misses every UI element reaches the level.
constexpr int kReceiverSortingOrder = -1000;

void SortBeneathTheScreens(engine::scene::SceneObject& receiver) {
    auto* canvas = receiver.GetComponent<engine::ui::Canvas>();
    if (!canvas) canvas = &receiver.AddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kReceiverSortingOrder);
}

}  // namespace

InputService::InputService() {
    auto* game = Sprocklet::Game::IGameRoot::Find();
    engine::scene::Transform* guiRoot = game ? game->GuiRoot() : nullptr;
    if (!guiRoot) {
        engine::Log::Error(
            "InputService: there is no GUI root to place the input receiver under; touches are not received");
        return;
    }
    auto blueprint = engine::content::ContentManager::Load<InputManager>(Sprocklet::Paths::Input::InputManagerPath);
    if (!blueprint) {
        engine::Log::Error(std::string("InputService: no input receiver at ") +
                           Sprocklet::Paths::Input::InputManagerPath);
        return;
    }
    InputManager& receiver = engine::scene::Instantiate(blueprint.get(), guiRoot);
    inputManager = &receiver;
    SortBeneathTheScreens(receiver.GetSceneObject());
    const engine::Owner owner = lifetime.GetOwner();
    receiver.OnDragBegin.Add(owner, Forward(onDragBegin));
    receiver.OnDragged.Add(owner, Forward(onDrag));
    receiver.OnDragEnd.Add(owner, Forward(onDragEnd));
    receiver.OnPointerSetUp.Add(owner, Forward(onPointerUp));
    receiver.OnPointerSetDown.Add(owner, Forward(onPointerDown));
}

InputService::~InputService() {
    lifetime.Kill();
    if (InputManager* receiver = inputManager.Get()) engine::scene::Destroy(&receiver->GetSceneObject());
}

void InputService::ChangeInputState(bool canSend) {
    if (InputManager* receiver = inputManager.Get()) receiver->ChangeInputState(canSend);
}

}  // namespace Sprocklet::Input
