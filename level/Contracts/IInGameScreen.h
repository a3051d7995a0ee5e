#pragma once
// What the level runtime uses of the in-game HUD screen: the segment outcome overlay, the replay gate,
// the stage marks and the coin and key counters that collected items fly to. The game screens
// implement it on the HUD screen's component; the level reaches it through ILevelUi.
#include <functional>

#include "engine/core/math/Vector3.h"
#include "engine/core/meta/TypeRegistry.h"
#include "services/Data/Levels/LevelTypes.h"

class LevelSegmentBase;

namespace Sprocklet::Game {

// A HUD counter panel: it slides in when an item starts flying to it and counts the item on landing.
class IHudCounter {
public:
    virtual ~IHudCounter() = default;
    // World position the flying items aim at.
    virtual engine::Vector3 FlyTarget() = 0;
    // An item started flying to the counter.
    virtual void Show() = 0;
    // An item landed.
    virtual void Earn() = 0;
    // Slides out unless items are still in flight.
    virtual void Hide() = 0;
};

class IInGameScreen {
public:
    virtual ~IInGameScreen() = default;

    // Plays the outcome overlay of a finished segment; `callback` gets the outcome when the player
    // continues (a replay restarts the level instead).
    virtual void TurnOnSegment(bool isWin, LevelSegmentBase* segment, std::function<void(bool)> callback) = 0;
    // Gates the home and restart-segment buttons.
    virtual bool CanPressReplay() const = 0;
    virtual void SetCanPressReplay(bool value) = 0;
    // Rebuilds the stage marks: cart marks on a Dungeon level, segment marks otherwise.
    virtual void CreateStages(int amount, LevelContentType levelKind) = 0;
    virtual IHudCounter* CoinsCounter() = 0;
    virtual IHudCounter* KeysCounter() = 0;
};

ENGINE_REGISTER_TYPE_INLINE(IHudCounter) {
    r.Name("Sprocklet.Game.IHudCounter").AsInterface();
}
ENGINE_REGISTER_TYPE_INLINE(IInGameScreen) {
    r.Name("Sprocklet.Game.IInGameScreen").AsInterface();
}

}  // namespace Sprocklet::Game
