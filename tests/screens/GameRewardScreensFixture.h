#pragma once
// The game's reward screens over the shipped UI root (the kit's fixtures in tests/meta) with the game's
// templates, its wave and default fade, and recording haptics, sounds and game events in the hub.
#include <memory>
#include <string>
#include <vector>

#include "ScreensTestSupport.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "screens/Fades/CustomFade.h"
#include "screens/Gui/MetaScreens/GameRewardScreenTemplates.h"
#include "services/Hub/ServicesHub.h"
#include "tests/meta/RewardScreenFixture.h"
#include "ui/UiKit/Transitions/CrossFadeTransitions.h"

namespace screenstest {

using Vexo::Services::HapticType;

// The templates' show and hide fade lives in a source nothing in this binary names: naming it links it,
// so its type is known to the content loader as in the game.
inline const auto linkCrossFadeTransitions = &Modules::UiKit::CrossFadeTransitions::PlayShowTransition;

// Added to a fixture that has a running UI root; lives as long as its world.
struct GameParts {
    std::shared_ptr<FakeVibration> vibration = std::make_shared<FakeVibration>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    Sprocklet::Services::Events::IGameEventService* events = nullptr;
    CustomFade* fade = nullptr;

    GameParts(Modules::UiKit::UiManager& root, engine::testing::World& world) {
        auto& hub = Vexo::Services::ServicesHub::Instance();
        Modules::Trellon::Ioc::AddSingletonService<FakeVibration, Vexo::Services::IVibrationService>(hub.Container(),
                                                                                                     vibration);
        Modules::Trellon::Ioc::AddSingletonService<FakeSounds, Vexo::Services::ISoundsService>(hub.Container(), sounds);
        events = hub.GameEventService().get();
        Vexo::Gui::AddGameRewardScreenTemplates(root);
        fade = CustomFade::Attach(root.GetTransform());
        world.Step(1, 0.01f);
    }

    int Haptics(HapticType type) const {
        int n = 0;
        for (const auto& p : vibration->played) n += p.type == type;
        return n;
    }
    int Sounds(const std::string& key) const {
        int n = 0;
        for (const auto& s : sounds->played) n += s == key;
        return n;
    }
};

// The kit's result fixture with the game's parts.
struct GameResultFixture : metatest::RewardScreenFixture {
    GameParts game{*root, world};
};

}  // namespace screenstest
