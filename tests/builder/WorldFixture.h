#pragma once
// A builder world on the virtual clock: the fixture's registered service and sound manager, a vibration
// service that records when it played, and helpers to build small worlds in code.
#include <memory>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "engine/core/base/Time.h"
#include "engine/scene/Scene.h"
#include "foundation/Ioc/ServiceContainer.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "services/Hub/ServicesHub.h"
#include "services/Interfaces/IVibrationService.h"
#include "tests/support/World.h"

namespace buildertest {

using engine::scene::SceneObject;
using engine::scene::Transform;

struct RecordingVibration : Vexo::Services::IVibrationService {
    bool IsVibrationDisabled() const override { return false; }
    void SetIsVibrationDisabled(bool) override {}
    void PlayVibration(Vexo::Services::HapticType type) override { played.push_back({type, engine::Time::Elapsed()}); }
    void PlayVibration(Vexo::Services::HapticType, float) override {}
    void SetVibrationDelay(Vexo::Services::HapticType, float) override {}
    void ResetVibrationDelay(Vexo::Services::HapticType) override {}

    struct Played {
        Vexo::Services::HapticType type;
        double at;
    };
    std::vector<Played> played;
};

ENGINE_REGISTER_TYPE_INLINE(RecordingVibration) {
    r.Interface<Vexo::Services::IVibrationService>();
}

class BuilderScene : public BuilderWorld {
protected:
    void SetUp() override {
        BuilderWorld::SetUp();
        world = std::make_unique<engine::testing::World>();
        RegisterServices();
        Modules::Trellon::Ioc::AddSingletonService<RecordingVibration, Vexo::Services::IVibrationService>(
            Vexo::Services::ServicesHub::Instance().Container(), vibration);
    }
    void TearDown() override {
        world.reset();
        BuilderWorld::TearDown();
    }

    // Steps frames of `dt` until `seconds` of time have passed since the call.
    void Run(double seconds, float dt = 0.01f) { world->Advance(seconds, dt); }
    BuilderEvents& Events() { return *service->events; }

    std::unique_ptr<engine::testing::World> world;
    std::shared_ptr<RecordingVibration> vibration = std::make_shared<RecordingVibration>();
};

}  // namespace buildertest
