/*
 * Owns the event groups by value and hands each out by reference through the interface. A caller
 * takes a group from its getter, then subscribes to one of its events or calls a raise method;
 * both sides meet because they reach the same member object. The references are good only as long
 * as this service lives.
 */
#pragma once
// The bus: every group created once, in slot order, and never replaced.
#include "services/Events/IGameEventService.h"

namespace Sprocklet::Services::Events {

class GameEventService final : public IGameEventService {
public:
    // The return type needs the groups:: prefix: inside the class, plain ResultEvents names this
    // method and hides the type. The same holds for the getters below.
    groups::ResultEvents& ResultEvents() override { return resultEvents; }
    groups::GalleryEvents& GalleryEvents() override { return galleryEvents; }
    groups::ShopEvents& ShopEvents() override { return shopEvents; }
    groups::ChestEvents& ChestEvents() override { return chestEvents; }
    groups::CurrencyEvents& CurrencyEvents() override { return currencyEvents; }
    groups::KeyEvents& KeyEvents() override { return keyEvents; }
    groups::LevelEvents& LevelEvents() override { return levelEvents; }
    groups::LobbyEvents& LobbyEvents() override { return lobbyEvents; }
    groups::TutorialEvents& TutorialEvents() override { return tutorialEvents; }
    groups::RouletteEvents& RouletteEvents() override { return rouletteEvents; }
    groups::BuilderEvents& BuilderEvents() override { return builderEvents; }
    groups::TechnicalEvents& TechnicalEvents() override { return technicalEvents; }
    groups::SettingsEvents& SettingsEvents() override { return settingsEvents; }

private:
    groups::ResultEvents resultEvents;
    groups::GalleryEvents galleryEvents;
    groups::ShopEvents shopEvents;
    groups::ChestEvents chestEvents;
    // Holds no event of its own, since MoneyChanged is static.
    groups::CurrencyEvents currencyEvents;
    groups::KeyEvents keyEvents;
    groups::LevelEvents levelEvents;
    groups::LobbyEvents lobbyEvents;
    groups::TutorialEvents tutorialEvents;
    groups::RouletteEvents rouletteEvents;
    groups::BuilderEvents builderEvents;
    groups::TechnicalEvents technicalEvents;
    groups::SettingsEvents settingsEvents;
};

ENGINE_DECLARE_TYPE(GameEventService);

}  // namespace Sprocklet::Services::Events
