#pragma once
// A play script (`--play FILE`): commands run one after another, each waiting for the game, so a run is
// driven by what is on screen rather than by fixed times. It is the run's input device: taps and drags
// become pointer events at the screen point of an active object found by name (a UI element's rect
// centre, or a scene object seen through the game camera).
//   wait <Name> [seconds]        until an active object of that name exists (default timeout 20 s)
//   tap <Name>                   pointer down, then up the next frame, at its centre
//   drag <Name> <dx> <dy> [s]    from its centre by dx, dy pixels over s seconds (default 0.5)
//   drag <Name> <Target> [s]     from its centre to the centre of the active object Target
//   sleep <seconds>
//   shot <label>                 a screenshot <label>.png in the screenshot directory
//   quit                         ends the run with success
// A wait that times out or a missing object fails the run (exit 4) with the line logged.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math/Vector2.h"
#include "engine/input/IInputDevice.h"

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
};

}  // namespace app
