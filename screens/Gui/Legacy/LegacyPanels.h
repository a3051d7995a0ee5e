#pragma once
// Where the older panels are made: their template instantiated under the game root's late GUI canvas.
#include <string>

#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "level/Game/GameManager.h"

namespace Sprocklet::Gui::LegacyPanels {

// The panel component of a new copy of `path` under the late GUI canvas; null, logged, without a
// running game root, its canvas, the template or the component.
template <class T>
T* InstantiateUnderLateGui(const std::string& path) {
    auto* game = Sprocklet::Game::GameManager::InstanceIfExist();
    auto* parent = game ? game->LateGuiRoot() : nullptr;
    if (!parent) {
        engine::Log::Error("No game root with a late GUI canvas; the panel " + path + " is not made.");
        return nullptr;
    }
    auto blueprint = engine::content::ContentManager::Load<engine::scene::SceneObject>(path);
    if (!blueprint) {
        engine::Log::Error("No panel template at " + path + ".");
        return nullptr;
    }
    auto& copy = engine::scene::Instantiate(blueprint.get(), parent);
    auto* panel = copy.GetComponent<T>();
    if (!panel) {
        engine::Log::Error("The template " + path + " has no panel component; it is removed.");
        engine::scene::Destroy(&copy);
    }
    return panel;
}

}  // namespace Sprocklet::Gui::LegacyPanels
