#pragma once
// The music track the game root selects; None pauses all six.
namespace Sprocklet::Game {

enum class MusicState { None = 0, Lobby = 1, Builder = 2, Meta = 3, Result = 4, InGame = 5, InGameBonus = 6 };

}  // namespace Sprocklet::Game
