/*
 * Covers small runtime helpers: salted hashes, a stored device identifier, build info, waiting on
 * operations, pause events and a collider fitted to a UI rectangle. The identifier test swaps in a
 * fake device that counts reads, to show that later requests are answered without asking the
 * device again. The routine tests advance the world frame by frame, so what they see depends on
 * where Step is called. The hash test needs neither a world nor a store and uses plain TEST.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "StateFixture.h"
#include "engine/content/AsyncOperation.h"
#include "engine/core/base/Log.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/scene/Scene.h"
#include "foundation/Runtime/AsyncOperationExtension.h"
#include "foundation/Runtime/Box2dColliderScaler.h"
#include "foundation/Runtime/BuildInfo.h"
#include "foundation/Runtime/DeviceInfo.h"
#include "foundation/Runtime/GameStateHandler.h"
#include "foundation/Runtime/HashUtilities.h"

using Modules::General::HelperClasses::BuildInfo;
using Modules::General::HelperClasses::DeviceInfo;
using Modules::General::Utilities::AsyncOperationExtension;
using Modules::General::Utilities::HashUtilities;

namespace {
// The desktop device with a fixed identifier whose reads are counted.
class FixedIdDevice : public engine::platform::IDevice {
public:
    // Screen, language and network queries pass through to the real desktop device. The system
    // name, the platform flags and the identifier are fixed, so the results that depend on them
    // are the same on every machine.
    int ScreenWidth() const override { return real.ScreenWidth(); }
    int ScreenHeight() const override { return real.ScreenHeight(); }
    float Dpi() const override { return real.Dpi(); }
    engine::platform::ScreenRect SafeArea() const override { return real.SafeArea(); }
    engine::platform::ScreenOrientation Orientation() const override { return real.Orientation(); }
    engine::platform::SystemLanguage Language() const override { return real.Language(); }
    engine::platform::Locale CurrentLocale() const override { return real.CurrentLocale(); }
    std::string OperatingSystem() const override { return "TestOS 1"; }
    bool IsEditor() const override { return false; }
    bool IsDesktop() const override { return true; }
    bool IsAndroid() const override { return false; }
    bool IsIos() const override { return false; }
    engine::platform::NetworkReachability InternetReachability() const override { return real.InternetReachability(); }
    bool OpenUrl(const std::string&) override { return false; }
    // Counting here lets a test tell a fresh read from a remembered answer. The capitals matter
    // too: they reveal that the identifier is lower-cased before it is hashed.
    std::string DeviceUniqueIdentifier() override {
        ++reads;
        return "ABC-123";
    }
    engine::platform::DesktopDevice real;
    int reads = 0;
};
}  // namespace

TEST(HashUtilitiesTest, SaltFollowsTheData) {
    EXPECT_EQ(HashUtilities::Md5Hash("abc"), "900150983cd24fb0d6963f7d28e17f72");
    // The salt is appended to the data before hashing: "ab" followed by "c" gives the digest of
    // "abc".
    EXPECT_EQ(HashUtilities::Md5Hash("ab", "c"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(HashUtilities::Sha1Hash("abc", ""), "a9993e364706816aba3e25717850c26c9cd0d89d");
    const uint8_t bytes[] = {'a', 'b'};
    // Raw bytes take a text salt in the same way, so 'a', 'b' and then "c" match the digest of
    // "abc" above.
    EXPECT_EQ(HashUtilities::Sha1Hash(std::span<const uint8_t>(bytes), "c"),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    // The second argument is the key. Unlike the hex digests above, this result is Base64: 32
    // bytes become 44 characters with one '=' of padding.
    EXPECT_EQ(HashUtilities::SHA256HMAC("The quick brown fox jumps over the lazy dog", "key"),
              "97yD9DBThCSxMpjmqm+xQ+9NWaFJRhdZl0edvC0aPNg=");
}

// Installs the fake device once the base has built the world and takes it out before the base
// destroys it. The fixture keeps its own shared pointer, so the read count can be checked at any
// point in a test.
class DeviceInfoTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        device = std::make_shared<FixedIdDevice>();
        engine::platform::Device::Set(device);
    }
    void TearDown() override {
        engine::platform::Device::Set(nullptr);
        StateFixture::TearDown();
    }
    std::shared_ptr<FixedIdDevice> device;
};

TEST_F(DeviceInfoTest, IdIsHashedOnceStoredAndReadBackNextRun) {
    DeviceInfo::RequestDeviceId(nullptr);  // no callback: must not fail
    // "ABC-123" is lower-cased first, and the salt follows it.
    const std::string expected = HashUtilities::Sha1Hash("abc-123", DeviceInfo::DeviceIdHashSalt);
    std::string seen;
    DeviceInfo::RequestDeviceId([&](const std::string& id) { seen = id; });
    EXPECT_EQ(seen, expected);
    // Two requests cost one read: the one without a callback had already fetched the identifier.
    EXPECT_EQ(device->reads, 1);
    EXPECT_EQ(engine::platform::Preferences::GetString(DeviceInfo::DeviceIdKey), expected);

    engine::Systems::Reset();  // a new run over the same store
    // The stored hash answers this request, so the device's count stays at 1 after the reset.
    EXPECT_EQ(DeviceInfo::RequestDeviceIdAsync().Result(), expected);
    EXPECT_EQ(device->reads, 1);
    EXPECT_EQ(DeviceInfo::OperationSystemVersion(), "TestOS 1");
}

using BuildInfoTest = StateFixture;

TEST_F(BuildInfoTest, MissingResourceGivesEmptyAnswers) {
    engine::CaptureLog quiet;  // the content system reports the missing resource
    // With no resource to load, the dictionary is empty, a lookup gives an empty string and the
    // debug flag is false; nothing throws.
    EXPECT_TRUE(BuildInfo::BuildInfoDictionary().empty());
    EXPECT_EQ(BuildInfo::GetInfoByKey(BuildInfo::BuildNumberKey), "");
    EXPECT_FALSE(BuildInfo::IsDebugBuild());
}

using AsyncOperationExtensionTest = StateFixture;

TEST_F(AsyncOperationExtensionTest, FinishesWhenTheOperationIsDone) {
    int finished = 0;
    auto done = std::make_shared<engine::content::AsyncOperation<int>>();
    done->Complete(1);
    AsyncOperationExtension::StartRoutine(done, [&] { ++finished; });
    EXPECT_EQ(finished, 1);  // already done: before StartRoutine returns
    // Starting a routine leaves an object of this name in the scene, even when the operation had
    // already finished.
    EXPECT_NE(world->Runtime().FindByName("AsyncOperationExtensionRoutine"), nullptr);

    auto pending = std::make_shared<engine::content::AsyncOperation<int>>();
    AsyncOperationExtension::StartRoutine(pending, [&] { ++finished; });
    // Three frames with the operation still pending don't call the callback. Once it completes, a
    // single further frame is enough.
    world->Step(3);
    EXPECT_EQ(finished, 1);
    pending->Complete(2);
    world->Step();
    EXPECT_EQ(finished, 2);
}

TEST_F(AsyncOperationExtensionTest, StepsUntilDoneAndStops) {
    int steps = 0, finished = 0;
    // The step function returns true to be called again. The counter gives true at 1 and 2 and
    // false at 3. The first step runs inside StartRoutine, so the five frames below add only two
    // more before the finish callback runs once.
    AsyncOperationExtension::StartRoutine(std::function<bool()>([&] { return ++steps < 3; }), [&] { ++finished; });
    EXPECT_EQ(steps, 1);
    world->Step(5);
    EXPECT_EQ(steps, 3);
    EXPECT_EQ(finished, 1);

    auto stopped =
        AsyncOperationExtension::StartRoutine(std::function<bool()>([] { return true; }), [&] { ++finished; });
    // This step function never returns false, so only StopRoutine can end it. The count of 1 also
    // shows that the finished routine above is no longer counted.
    EXPECT_EQ(AsyncOperationExtension::RunningCount(), 1u);
    AsyncOperationExtension::StopRoutine(stopped);
    world->Step(2);
    EXPECT_EQ(AsyncOperationExtension::RunningCount(), 0u);
    // Stopping a routine drops it without calling its finish callback, so code that must run in
    // either case can't rely on that callback.
    EXPECT_EQ(finished, 1);
}

using GameStateHandlerTest = StateFixture;

TEST_F(GameStateHandlerTest, RaisesPauseAndResume) {
    using Modules::General::HelperClasses::GameStateHandler;
    std::vector<bool> seen;
    GameStateHandler::Instance()->ApplicationPaused.Add(engine::Owner::Global(), [&](bool p) { seen.push_back(p); });
    world->Runtime().SetPaused(true);
    world->Runtime().SetPaused(false);
    // One event carries both changes: true for the pause and false for the resume, in the order
    // they happened.
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
}

using Box2dColliderScalerTest = StateFixture;

TEST_F(Box2dColliderScalerTest, ColliderFollowsTheRectangle) {
    using Modules::General::Utilities::Box2dColliderScaler;
    engine::scene::SceneObject& object = engine::scene::SceneObject::Create("Button");
    auto& rect = object.UseTransform<engine::ui::RectTransform>();
    rect.SetSizeDelta({200.f, 80.f});
    rect.SetPivot({0.f, 0.f});
    auto& collider = object.AddComponent<engine::physics2d::BoxCollider2D>();
    auto& scaler = object.AddComponent<Box2dColliderScaler>();
    scaler.Reset();
    EXPECT_EQ(collider.Size(), engine::Vector2(200.f, 80.f));
    // The offset is the rectangle's centre measured from its pivot. With the pivot at (0, 0) that
    // is half the size: 200 / 2 = 100 and 80 / 2 = 40.
    EXPECT_EQ(collider.Offset(), engine::Vector2(100.f, 40.f));
    rect.SetSizeDelta({50.f, 50.f});
    // Fit applies the new size at once; no frame is stepped in between.
    scaler.Fit();
    EXPECT_EQ(collider.Size(), engine::Vector2(50.f, 50.f));
}
