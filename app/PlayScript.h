#pragma once
// A play script (`--play FILE`): commands run one after another, each waiting for the game, so a run is
// driven by what is on screen rather than by fixed times. It is the run's input device: taps and drags
// become pointer events at the screen point of an active object found by name (a UI element's rect
// centre, or a scene object seen through the game camera).
//   wait <Name> [seconds]        until an active object of that name exists and stays: the same live
//                                object, not being destroyed, for half a second (default timeout 20 s)
//   tap <Name>                   pointer down, then up the next frame, at its centre; the touch must land
//                                on it (a UI element) or on the level's input receiver (a scene object)
//   drag <Name> <dx> <dy> [s]    from its centre by dx, dy pixels over s seconds (default 0.5)
//   drag <Name> <Target> [s]     from its centre to the centre of the active object Target
//   sleep <seconds>
//   shot <label>                 a screenshot <label>.png in the screenshot directory
//   quit                         ends the run with success
// A wait that times out, a missing object or a touch that would land on nothing the player could touch
// fails the run (exit 4) with the line and the reason logged.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/input/IInputDevice.h"
#include "engine/scene/Ref.h"

namespace engine::scene {
class SceneObject;
}

namespace app {

class PlayScript : public engine::input::IInputDevice {
public:
    enum class Status { Running, Quit, Failed, Finished };

    struct Command {
        enum class Kind { Wait, Tap, Drag, Sleep, Shot, Quit };
        Kind kind = Kind::Sleep;
        std::string name;
        std::string target;  // a drag's end object; empty: the drag goes by x, y
        double x = 0, y = 0, seconds = 0;
        int line = 0;
    };

    // Null, with the reason in `error`, for an unreadable file or a bad line.
    static std::shared_ptr<PlayScript> Load(const std::string& path, std::string* error);
    static std::shared_ptr<PlayScript> Parse(const std::string& text, std::string* error);

    // Runs after each frame at unscaled time `now`; a due screenshot label is put in `shot`.
    Status Step(double now, std::optional<std::string>& shot);
    void Poll(std::vector<engine::input::InputEvent>& out) override;

    // The screen point of the active object named `name` (none when there is none).
    static std::optional<engine::Vector2> ScreenPointOf(const std::string& name);
    static engine::scene::SceneObject* FindActive(const std::string& name);
    // Why a touch at screen point `at` would miss `object` (something lies over it, nothing takes the
    // touch, it is not interactable), or none when it lands.
    static std::optional<std::string> WhyUntouchable(engine::scene::SceneObject& object, const engine::Vector2& at);

private:
    void Push(engine::input::InputEvent::Kind kind, const engine::Vector2& at);
    bool Fail(const Command& c, const std::string& why);

    std::vector<Command> commands;
    size_t next = 0;
    double commandStart = -1;  // when the current command began
    int phase = 0;             // progress inside a tap or drag
    engine::Vector2 from;
    engine::Vector2 offset;  // a drag's way from `from`
    std::vector<engine::input::InputEvent> pending;
    engine::scene::Ref<engine::scene::SceneObject> waitFound;  // what a wait saw last, and since when
    double waitFoundSince = 0;
};

}  // namespace app
