#pragma once
// The UI kit's tests reach the sound manager and the statistics through the registry: the shared
// fakes of tests/support, registered together.
#include <memory>

#include "foundation/General/Services.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/FakeStatistics.h"

namespace uitest {

using RecordingSoundManager = testsupport::FakeSoundManager;
using FakeStatistics = testsupport::FakeStatistics;

// Registers both in the run's registry (a test world drops them with it).
struct UiServices {
    std::shared_ptr<RecordingSoundManager> sounds = std::make_shared<RecordingSoundManager>();
    std::shared_ptr<FakeStatistics> statistics = std::make_shared<FakeStatistics>();
    UiServices() {
        using Modules::General::Services;
        Services::CreateService<Modules::General::Abstraction::ISoundManager, RecordingSoundManager>(sounds)
            .AsSingleton();
        Services::CreateService<Modules::General::IStatisticsManager, FakeStatistics>(statistics).AsSingleton();
    }
};

}  // namespace uitest
