/*
 * Checks the static Services access layer over one shared container: registration by interface and
 * class, plain, required and cached lookups, and refusals. The container and the cached getters
 * keep state between calls, so the fixture resets the engine systems around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/base/FrameHooks.h"
#include "foundation/General/Services.h"

using Modules::General::Services;

namespace ServicesTest {

struct ISound {
    virtual ~ISound() = default;
};
// Sound and OtherSound are siblings, so an ISound pointer can hold an object that is not a Sound.
struct Sound : ISound {};
struct OtherSound : ISound {};

ENGINE_REGISTER_TYPE_INLINE(Sound) {
    r.Interface<ISound>();
}
ENGINE_REGISTER_TYPE_INLINE(OtherSound) {
    r.Interface<ISound>();
}

}  // namespace ServicesTest

using namespace ServicesTest;

class ServicesTestFixture : public ::testing::Test {
protected:
    // Resetting before as well as after guards against state left by tests outside this fixture.
    void SetUp() override { engine::Systems::Reset(); }
    void TearDown() override { engine::Systems::Reset(); }
};

TEST_F(ServicesTestFixture, CachedGetterRetriesMissesAndKeepsHits) {
    // This miss must not be cached, or the lookup after registration would still return null.
    EXPECT_EQ(Services::SoundManager<ISound>(), nullptr);
    auto sound = std::make_shared<Sound>();
    auto descriptor = Services::CreateService<ISound, Sound>(sound);
    descriptor.AsSingleton();
    EXPECT_EQ(Services::SoundManager<ISound>().get(), sound.get());
    ASSERT_TRUE(Services::Container().RemoveService(descriptor));
    EXPECT_EQ(Services::SoundManager<ISound>().get(), sound.get()) << "a hit is kept for the run";
    // GetService asks the container each time, so it sees the removal that the cached getter does
    // not.
    EXPECT_EQ(Services::GetService<ISound>(), nullptr);
}

TEST_F(ServicesTestFixture, SingletonFromAnInterfaceInstanceOfAnotherClassRegistersNothing) {
    std::shared_ptr<ISound> other = std::make_shared<OtherSound>();
    // Given an interface pointer, CreateService returns an optional, empty here because the object
    // is not a Sound. The count below stays at the three built-ins.
    EXPECT_FALSE((Services::CreateService<ISound, Sound>(other).has_value()));
    Services::CreateServiceSingleton<ISound, Sound>(other);
    EXPECT_EQ(Services::Container().Count(), 3);

    std::shared_ptr<ISound> sound = std::make_shared<Sound>();
    Services::CreateServiceSingleton<ISound, Sound>(sound);
    EXPECT_EQ(Services::GetService<ISound>().get(), sound.get());
}

TEST_F(ServicesTestFixture, OneServicePerServiceClass) {
    Services::CreateServiceSingleton<ISound, Sound>(std::make_shared<Sound>());
    try {
        Services::CreateServiceSingleton<ISound, Sound>(std::make_shared<Sound>());
        FAIL() << "the second registration must be refused";
    } catch (const engine::InvalidOperationException& e) {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(std::string(e.what()).rfind("Unable to add a new service of type 'ServicesTest.Sound'.", 0), 0u);
    }
}

TEST_F(ServicesTestFixture, RequiredLookupRaisesOptionalLookupAnswersNothing) {
    EXPECT_EQ(Services::GetService<ISound>(), nullptr);
    EXPECT_THROW(
        {
            try {
                // The inner handler checks the text and rethrows, so that EXPECT_THROW can still
                // check the exception type.
                Services::GetRequiredService<ISound>();
            } catch (const engine::InvalidOperationException& e) {
                EXPECT_STREQ(e.what(), "There is no service of type 'ServicesTest.ISound'.");
                throw;
            }
        },
        engine::InvalidOperationException);
    Services::CreateServiceScoped<ISound, Sound>();
    EXPECT_EQ(Services::GetService<ISound>(), Services::GetService<ISound>());
}
