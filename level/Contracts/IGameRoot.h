#pragma once
// What the parts of a level read of the game root: its gameplay switches, its game camera and its GUI
// root. The root (GameManager, above every part) implements it and names how it is found; Find()
// answers null when no root exists, as a test scene or a showcase has none.
#include <functional>

namespace engine::render {
class Camera;
}
namespace engine::scene {
class Transform;
}

namespace Sprocklet::Game {

class IGameRoot {
public:
    virtual ~IGameRoot() = default;

    // A failed segment is reported and continued as completed.
    virtual bool IsNoFailTurnedOn() const = 0;
    virtual bool IsMudTurnedOn() const = 0;
    virtual engine::render::Camera* GameCamera() const = 0;
    virtual engine::scene::Transform* GuiRoot() const = 0;

    // The running root, or null; never creates one.
    static IGameRoot* Find() {
        const auto& finder = Finder();
        return finder ? finder() : nullptr;
    }
    // Set once by the root's own source, so that a build without the root finds none.
    static std::function<IGameRoot*()>& Finder() {
        static std::function<IGameRoot*()> finder;
        return finder;
    }
};

}  // namespace Sprocklet::Game
