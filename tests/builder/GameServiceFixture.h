#pragma once
// The game's builder service over the test world: the fixture's journal also records the sounds the
// game's sound facade is asked for and the wave fade and announcer it asks the screens for (the fade
// covers when the test says so), a vibration service records its haptics, and a fake ad manager answers
// the rewarded placements the builder reads.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ServiceFixture.h"
#include "WorldFixture.h"
#include "builder/Service/IBuilderPresentation.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "services/Interfaces/ISoundsService.h"
#include "tests/support/FakeAdManager.h"

namespace buildertest {

using Lines = std::vector<std::string>;
using Modules::UiKit::Builder::IBuilderPresentation;
namespace Ads = Modules::General::Abstraction;

// Shows answer `answer`; an unknown placement is Rewarded.
using FakeAdManager = testsupport::FakeAdManager;

struct JournalSounds : Vexo::Services::ISoundsService {
    explicit JournalSounds(Lines* journal) : journal(journal) {}
    bool IsMusicEnabled() const override { return true; }
    void SetIsMusicEnabled(bool) override {}
    bool IsSoundEnabled() const override { return true; }
    void SetIsSoundEnabled(bool) override {}
    AudioHandle Play(const std::string& key, std::function<void()>) override {
        journal->push_back("sound " + key);
        return nullptr;
    }
    void Pause(const AudioHandle&) override {}
    void Unpause(const AudioHandle&) override {}
    void Stop(const AudioHandle&) override {}
    void PauseMusic() override {}
    void UnpauseMusic() override {}
    void MuteAll(const std::string&) override {}
    void UnmuteAll(const std::string&) override {}
    Lines* journal;
};

// Covers when the test says so.
struct JournalPresentation : IBuilderPresentation {
    explicit JournalPresentation(Lines* journal) : journal(journal) {}
    void WaveFadeInOut(std::function<void()> onCovered) override {
        journal->push_back("wave fade");
        pending = std::move(onCovered);
    }
    void ShowAnnouncer(std::shared_ptr<engine::render::Sprite>, float delay, float hide, bool confetti,
                       bool city) override {
        journal->push_back("announcer " + std::to_string(delay).substr(0, 3) + " " + std::to_string(hide).substr(0, 3) +
                           (confetti ? " confetti" : "") + (city ? " city" : ""));
    }
    void Cover() {
        auto covered = std::move(pending);
        pending = nullptr;
        if (covered) covered();
    }
    Lines* journal;
    std::function<void()> pending;
};

ENGINE_REGISTER_TYPE_INLINE(JournalSounds) {
    r.Interface<Vexo::Services::ISoundsService>();
}
ENGINE_REGISTER_TYPE_INLINE(JournalPresentation) {
    r.Interface<IBuilderPresentation>();
}

class GameServiceScene : public ServiceScene {
protected:
    void SetUp() override {
        gameService = true;
        ServiceScene::SetUp();
        auto& hub = Vexo::Services::ServicesHub::Instance().Container();
        Modules::Trellon::Ioc::AddSingletonService<JournalSounds, Vexo::Services::ISoundsService>(
            hub, std::make_shared<JournalSounds>(&journal));
        Modules::Trellon::Ioc::AddSingletonService<RecordingVibration, Vexo::Services::IVibrationService>(hub,
                                                                                                          vibration);
        Modules::General::Services::CreateServiceSingleton<IBuilderPresentation, JournalPresentation>(presentation);
        Modules::General::Services::CreateServiceSingleton<Ads::IAdvertisingManager, FakeAdManager>(ads);
    }
    std::shared_ptr<RecordingVibration> vibration = std::make_shared<RecordingVibration>();
    std::shared_ptr<JournalPresentation> presentation = std::make_shared<JournalPresentation>(&journal);
    std::shared_ptr<FakeAdManager> ads = std::make_shared<FakeAdManager>();
};

}  // namespace buildertest
