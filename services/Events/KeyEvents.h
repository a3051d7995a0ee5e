/*
 * The key pick-up is reported as separate signals without arguments; the class neither counts keys
 * nor enforces an order between them.
 */
#pragma once
// Key pick-up events.
#include "engine/core/meta/Event.h"

namespace Sprocklet::Services::Events {

class KeyEvents {
public:
    engine::Event<> KeyCollected;
    engine::Event<> KeyFlying;
    engine::Event<> KeyBoxDestroyed;

    void CollectKey() { KeyCollected.Raise(); }
    void FlyKey() { KeyFlying.Raise(); }
    void DestroyKeyBox() { KeyBoxDestroyed.Raise(); }
};

}  // namespace Sprocklet::Services::Events
