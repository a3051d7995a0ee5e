/*
 * Lets a screen test drive widgets and then read back what they asked of currency, haptics and
 * sound. HubWorld keeps a shared pointer to each fake and registers that same pointer under its
 * service interface, so a test sets money or reads a recorded list through the field while code
 * that asks the hub reaches the same object. Build the HubWorld before anything asks the hub for
 * these services. AdvanceTo takes an absolute world time, not a length, so a time already past
 * steps no frames.
 */
#pragma once
// Recording stand-ins for the hub services the screens' widgets use, registered into the run's hub
// (a test world gets a fresh one), and small object helpers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/base/Exceptions.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "foundation/Ioc/ServiceDescriptorExtensions.h"
#include "services/Hub/ServicesHub.h"
#include "tests/support/World.h"

namespace screenstest {

using engine::scene::SceneObject;

struct FakeCurrency : Vexo::Services::ICurrencyService {
    int money = 0;
    std::vector<std::string> spends;
    std::function<void()> onGet;
    int GetMoney() override { return money; }
    void EarnMoney(int amount, const std::string&, const std::string&) override { money += amount; }
    // The text argument is dropped and the call forwarded, so both overloads refuse and record a
    // spend in the same way.
    void SpendMoney(int amount, const std::string&) override { SpendMoney(amount); }
    void SpendMoney(int amount) override {
        // Checked before anything changes, so a refused spend leaves both the balance and the list
        // as they were. With 50 in hand, 60 throws while 50 passes and leaves 0.
        if (amount > money) throw engine::ArgumentOutOfRangeException("amount");
        money -= amount;
        spends.push_back(std::to_string(amount));
    }
    // Stars, keys and hammers are inert: the balance stays 0, earning adds nothing and spending
    // does not throw.
    int GetStars() override { return 0; }
    void EarnStars(int) override {}
    void SpendStars(int, const std::string&) override {}
    int GetKeys() override { return 0; }
    void EarnKeys(int) override {}
    void SpendKeys(int) override {}
    int GetHammers() override { return 0; }
    void EarnHammers(int) override {}
    void SpendHammers(int) override {}
};

struct FakeVibration : Vexo::Services::IVibrationService {
    struct Played {
        Vexo::Services::HapticType type;
        float time;
    };
    // Plays in call order, from both overloads. A play without a time is stored with 0, so it
    // looks the same as one that passed 0.
    std::vector<Played> played;
    bool IsVibrationDisabled() const override { return false; }
    void SetIsVibrationDisabled(bool) override {}
    void PlayVibration(Vexo::Services::HapticType type) override { played.push_back({type, 0.f}); }
    void PlayVibration(Vexo::Services::HapticType type, float time) override { played.push_back({type, time}); }
    void SetVibrationDelay(Vexo::Services::HapticType, float) override {}
    void ResetVibrationDelay(Vexo::Services::HapticType) override {}
};

struct FakeSounds : Vexo::Services::ISoundsService {
    std::vector<std::string> played;
    bool IsMusicEnabled() const override { return true; }
    void SetIsMusicEnabled(bool) override {}
    bool IsSoundEnabled() const override { return true; }
    void SetIsSoundEnabled(bool) override {}
    // Records the key and drops the callback, so code that waits for the sound to end is not
    // called back here. The handle returned is a default one.
    AudioHandle Play(const std::string& key, std::function<void()>) override {
        played.push_back(key);
        return {};
    }
    void Pause(const AudioHandle&) override {}
    void Unpause(const AudioHandle&) override {}
    void Stop(const AudioHandle&) override {}
    void PauseMusic() override {}
    void UnpauseMusic() override {}
    void MuteAll(const std::string&) override {}
    void UnmuteAll(const std::string&) override {}
};

ENGINE_REGISTER_TYPE_INLINE(FakeCurrency) {
    r.Name("ScreensTest.FakeCurrency").Interface<Vexo::Services::ICurrencyService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeVibration) {
    r.Name("ScreensTest.FakeVibration").Interface<Vexo::Services::IVibrationService>();
}
ENGINE_REGISTER_TYPE_INLINE(FakeSounds) {
    r.Name("ScreensTest.FakeSounds").Interface<Vexo::Services::ISoundsService>();
}

// A world with the three fakes in its hub.
struct HubWorld {
    // Declared first, so the world exists before the constructor body asks for the hub instance.
    engine::testing::World world;
    std::shared_ptr<FakeCurrency> currency = std::make_shared<FakeCurrency>();
    std::shared_ptr<FakeVibration> vibration = std::make_shared<FakeVibration>();
    std::shared_ptr<FakeSounds> sounds = std::make_shared<FakeSounds>();
    HubWorld() {
        auto& container = Vexo::Services::ServicesHub::Instance().Container();
        Modules::Trellon::Ioc::AddSingletonService<FakeCurrency, Vexo::Services::ICurrencyService>(container, currency);
        Modules::Trellon::Ioc::AddSingletonService<FakeVibration, Vexo::Services::IVibrationService>(container,
                                                                                                     vibration);
        Modules::Trellon::Ioc::AddSingletonService<FakeSounds, Vexo::Services::ISoundsService>(container, sounds);
    }
    // Steps 10 ms frames up to `seconds` of world time since the start.
    void AdvanceTo(double seconds) {
        while (world.Clock().RealSeconds() + 1e-9 < seconds) world.Step(1, 0.01f);
    }
};

// The RectTransform is put in place before parenting, so the parent link is made with the
// transform the object keeps. With a null parent no link is made.
inline SceneObject& UiObject(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& object = SceneObject::Create(name);
    object.UseTransform<engine::ui::RectTransform>();
    if (parent) object.GetTransform().SetParent(&parent->GetTransform(), false);
    return object;
}

// An object with a canvas group, under `parent`.
inline SceneObject& GroupObject(const std::string& name, SceneObject* parent = nullptr) {
    SceneObject& object = UiObject(name, parent);
    object.AddComponent<engine::ui::CanvasGroup>();
    return object;
}

}  // namespace screenstest
