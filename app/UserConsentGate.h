#pragma once
// The consent gate of the game's start-up: the run's consent manager.
#include "consent/UserConsentManager.h"
#include "level/Startup/IConsentGate.h"

namespace app {

class UserConsentGate : public Sprocklet::Game::IConsentGate {
public:
    void HandleGdpr(std::function<void()> onConfirmed) override {
        UserConsentManager::Instance().HandleGdpr(std::move(onConfirmed));
    }
};

}  // namespace app
