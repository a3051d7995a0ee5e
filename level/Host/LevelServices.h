#pragma once
// Registers the level runtime's game services in the services hub: the level service (over the player
// data), the input service and the puzzle's host, once per run. The game root calls it when it wakes,
// before the hub's first request for them.
namespace Vexo::Services {
class ServicesHub;
}

namespace Sprocklet::Game {

struct LevelServices {
    static void Register(Vexo::Services::ServicesHub& hub);
};

}  // namespace Sprocklet::Game
