/*
 * Checks services that a container makes from content: a descriptor names a resource path, a
 * reference or a ready instance, is bound to a type, and the container resolves it at lookup. The
 * fixture writes a scene template and a data asset into a temporary folder and points the content
 * root there, so loads run against real files. Most checks turn on identity and number: whether a
 * lookup returns the same object, a new copy or the loaded resource itself, and how many clones
 * the scene holds. Others follow what becomes of a service when its scene object is destroyed or
 * its container disposed.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/content/SerializedComponent.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "foundation/General/Services.h"
#include "foundation/Ioc/RunaFluentDescriptor.h"
#include "foundation/Ioc/ServiceContainer.h"
#include "foundation/Ioc/ServiceProviderExtension.h"
#include "tests/support/TempDir.h"
#include "tests/support/World.h"

using engine::content::ContentManager;
using engine::content::ContentPaths;
using engine::scene::SceneObject;
using Modules::General::Services;
using namespace Modules::Trellon::Ioc;

namespace RunaTests {

struct ISoundBox {
    virtual ~ISoundBox() = default;
    virtual int Volume() const = 0;
};

// A scene service that counts how often a container disposes it.
class SoundBox : public engine::content::SerializedComponent<SoundBox>, public ISoundBox, public IDisposable {
public:
    // The default differs from the 7 in the template file, so a volume of 7 proves that the stored
    // value was read.
    int volume = 1;
    int Volume() const override { return volume; }
    void Dispose() override { ++disposals; }
    // Static, so it counts over all instances and can still be read once the disposed object is
    // gone. It has to be set to zero before each count.
    static inline int disposals = 0;
};
// The registered name is the one the template file gives as its component type; the two must stay
// equal.
ENGINE_REGISTER_TYPE_INLINE(SoundBox) {
    r.Name("RunaTests.SoundBox")
        .Base<engine::scene::Component>()
        .Interface<ISoundBox>()
        .Interface<IDisposable>()
        .Field("volume", &SoundBox::volume);
}

// A data asset, copyable.
struct Tuning {
    // The asset file stores 5, so reading 1 would mean that the file was not applied.
    int speed = 1;
};
ENGINE_REGISTER_TYPE_INLINE(Tuning) {
    r.Name("RunaTests.Tuning").Field("speed", &Tuning::speed);
}

// Paths are relative to the content root and leave out the .json ending that SetUp gives the
// files.
constexpr const char* kSoundPath = "Blueprints/Svc_Sound";
constexpr const char* kTuningPath = "Data/Data_Tuning";

// Members are destroyed in reverse order of declaration: the container goes before the world whose
// objects it may hold, and the temporary folder goes last but one step after the log.
class RunaDescriptorTest : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        // The types are registered before anything is loaded, since the files refer to them by
        // name.
        engine::TypeRegistry::EnsureRegistered<SoundBox, Tuning>();
        root_ = scratch_.Dir();
        fs::create_directories(root_ / "Blueprints");
        fs::create_directories(root_ / "Data");
        std::ofstream(root_ / "Blueprints/Svc_Sound.json") << R"({"name": "Svc_Sound", "components": [
            {"type": "RunaTests.SoundBox", "fields": {"volume": 7}}]})";
        std::ofstream(root_ / "Data/Data_Tuning.json") << R"({"type": "RunaTests.Tuning", "fields": {"speed": 5}})";
        // The root is process-wide, so the old value is saved here and put back in TearDown, which
        // runs before the temporary folder is destroyed.
        previousRoot_ = ContentPaths::Root();
        ContentPaths::SetRoot(root_.string());
        SoundBox::disposals = 0;
    }
    void TearDown() override { ContentPaths::SetRoot(previousRoot_); }

    // Counts the root objects of the running scene that carry the name given to a copy of the
    // sound template. Objects under a parent are not looked at, and neither is the template, whose
    // name has no suffix.
    static int Copies() {
        int copies = 0;
        for (SceneObject* root : engine::scene::Runtime::Current().Roots())
            if (root->Name() == "Svc_Sound(Clone)") ++copies;
        return copies;
    }

    test_support::TempDir scratch_{"foundation_runa"};
    engine::CaptureLog log_;
    engine::testing::World world_;
    ServiceContainer container_;
    std::filesystem::path root_;
    std::string previousRoot_;
};

TEST_F(RunaDescriptorTest, SingletonFromAPathCopiesTheTemplateOnceIntoTheCurrentScene) {
    RunaFluentDescriptorExtensions::CreateRunaService<SoundBox>(container_)
        .SetPathToResource(kSoundPath)
        .BindTo<ISoundBox>()
        .AsSingleton();
    EXPECT_EQ(Copies(), 0) << "nothing is made before the first lookup";
    auto first = GetService<ISoundBox>(container_);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->Volume(), 7);
    EXPECT_EQ(GetService<ISoundBox>(container_), first);
    EXPECT_EQ(Copies(), 1);
    // The service arrives as its interface, so a cast back to the component is needed to reach its
    // scene object.
    auto* copy = dynamic_cast<SoundBox*>(first.get());
    EXPECT_TRUE(copy->GetSceneObject().ActiveInHierarchy()) << "a live object of the scene, not the template";
    EXPECT_NE(ContentManager::Load<SoundBox>(kSoundPath).get(), copy);

    // The copy is not kept across a scene change: the cached singleton then reads as missing.
    first.reset();
    world_.Runtime().LoadScene();
    EXPECT_EQ(GetService<ISoundBox>(container_), nullptr);
    // The registration still counts as one entry; it is the entry's value that is null.
    EXPECT_EQ(GetServices<ISoundBox>(container_)->Count(), 1);
    EXPECT_EQ((*GetServices<ISoundBox>(container_))[0], nullptr);
    EXPECT_EQ(Copies(), 0) << "the singleton's factory does not run again";
}

TEST_F(RunaDescriptorTest, KeptReferenceSavesTheLoadOfEveryTransientCopy) {
    // Pointing the registered descriptor at a missing path after the first copy shows whether the
    // loaded template was kept.
    for (const bool keep : {true, false}) {
        SCOPED_TRACE(keep);
        ServiceContainer container;
        // The descriptor is kept in a variable because it is changed after registration, and the
        // container is expected to see that change.
        auto descriptor = RunaFluentDescriptorExtensions::CreateRunaService<SceneObject>(container);
        descriptor.SetPathToResource(kSoundPath).SetKeepReferenceToResource(keep).BindTo<SceneObject>().AsTransient();
        auto first = GetService<SceneObject>(container);
        ASSERT_TRUE(first);
        descriptor.SetPathToResource("Blueprints/Missing");
        // With the template kept, the broken path is not consulted and a second copy is made.
        // Without it, the next lookup loads from the missing path and has nothing to copy.
        if (keep) {
            auto second = GetService<SceneObject>(container);
            ASSERT_TRUE(second);
            EXPECT_NE(second, first) << "every lookup makes a new copy";
            EXPECT_EQ(second->Name(), "Svc_Sound(Clone)");
        } else {
            EXPECT_THROW(GetService<SceneObject>(container), engine::ArgumentException);
        }
    }
}

TEST_F(RunaDescriptorTest, MissingResourceIsTheCopyErrorOrNothing) {
    // When copying is on, a failed load surfaces as the error of the copy step. When it is off,
    // the null result of the load is handed out as the service.
    struct Case {
        bool instantiate;
        bool throws;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.instantiate);
        ServiceContainer container;
        RunaFluentDescriptorExtensions::CreateRunaService<SceneObject>(container)
            .SetPathToResource("Blueprints/Missing")
            .SetInstantiateOnDemand(c.instantiate)
            .BindTo<SceneObject>()
            .AsTransient();
        if (c.throws) {
            // Caught by hand because the message is checked too. The failure after the call makes
            // the test fail if nothing is thrown.
            try {
                GetService<SceneObject>(container);
                ADD_FAILURE() << "a missing template cannot be copied";
            } catch (const engine::ArgumentException& e) {
                EXPECT_NE(std::string(e.what()).find("The Object you want to instantiate is null."), std::string::npos);
            }
        } else {
            EXPECT_EQ(GetService<SceneObject>(container), nullptr);
        }
    }
}

// A live reference is used ahead of the path. Although the descriptor is transient, both lookups
// return the same object, because without copying there is nothing new to make.
TEST_F(RunaDescriptorTest, ReferenceWithoutCopyIsTheServiceUntilDestroyedThenReloaded) {
    SceneObject& live = SceneObject::Create("Live");
    RunaFluentDescriptorExtensions::CreateRunaService<SceneObject>(container_)
        .SetReferenceToResource(live)
        .SetPathToResource(kSoundPath)
        .SetInstantiateOnDemand(false)
        .BindTo<SceneObject>()
        .AsTransient();
    EXPECT_EQ(GetService<SceneObject>(container_).get(), &live);
    EXPECT_EQ(GetService<SceneObject>(container_).get(), &live);

    engine::scene::Runtime::Current().DestroyImmediate(&live);
    // A destroyed reference counts as missing: the resource at the path is loaded and, without
    // copying, is itself the service.
    auto reloaded = GetService<SceneObject>(container_);
    ASSERT_TRUE(reloaded);
    // Loading the path again yields the same object, so the service is the shared template and not
    // a clone.
    EXPECT_EQ(reloaded, ContentManager::Load<SceneObject>(kSoundPath));
    EXPECT_EQ(Copies(), 0);
}

TEST_F(RunaDescriptorTest, DataAssetIsLoadedAsTheServiceOrCopied) {
    // Held for the whole test so that each service can be compared with the loaded asset.
    auto asset = ContentManager::Load<Tuning>(kTuningPath);
    ASSERT_TRUE(asset);
    for (const bool instantiate : {false, true}) {
        SCOPED_TRACE(instantiate);
        ServiceContainer container;
        RunaFluentDescriptorExtensions::CreateRunaService<Tuning>(container)
            .SetPathToResource(kTuningPath)
            .SetInstantiateOnDemand(instantiate)
            .BindTo<Tuning>()
            .AsSingleton();
        auto service = GetService<Tuning>(container);
        ASSERT_TRUE(service);
        EXPECT_EQ(service->speed, 5);
        // Without copying the service is the asset itself; with copying it is another object that
        // has the same speed of 5.
        EXPECT_EQ(service == asset, !instantiate);
        EXPECT_EQ(GetService<Tuning>(container), service);
    }
}

// The descriptor has both a path and an instance. The lookup must return the instance and leave
// the scene without a clone.
TEST_F(RunaDescriptorTest, RegisteredInstanceWinsOverTheFactoryAndRemovalComparesIt) {
    SceneObject& object = SceneObject::Create("Owner");
    SoundBox& box = object.AddComponent<SoundBox>();

    auto withFactory = RunaFluentDescriptorExtensions::CreateRunaService<SoundBox>(container_);
    withFactory.SetPathToResource(kSoundPath).SetImplementationInstance(box).BindTo<ISoundBox>().Apply();
    EXPECT_EQ(GetService<ISoundBox>(container_).get(), static_cast<ISoundBox*>(&box));
    EXPECT_EQ(Copies(), 0);

    // Same instance and bindings but no factory: not the registered service.
    auto withoutFactory = RunaFluentDescriptorExtensions::CreateRunaService<SoundBox>(container_);
    withoutFactory.SetImplementationInstance(box).BindTo<ISoundBox>().SetUseInstance().Build();
    // Removal compares more than the instance and its bindings: this descriptor lacks the factory
    // of the registered one, so nothing is removed.
    EXPECT_FALSE(container_.RemoveService(withoutFactory));
    withFactory.Build();
    EXPECT_TRUE(container_.RemoveService(withFactory));
    EXPECT_EQ(container_.Count(), 3);
}

TEST_F(RunaDescriptorTest, DestroyedSceneServiceReadsAsMissingAndIsNeverDisposed) {
    for (const bool destroyFirst : {true, false}) {
        SCOPED_TRACE(destroyFirst);
        // SetUp clears the counter once per test, but the loop disposes once per round.
        SoundBox::disposals = 0;
        ServiceContainer container;
        RunaFluentDescriptorExtensions::CreateRunaService<SoundBox>(container)
            .SetPathToResource(kSoundPath)
            .BindTo<ISoundBox>()
            .AsSingleton();
        auto service = GetService<ISoundBox>(container);
        ASSERT_TRUE(service);
        if (destroyFirst) {
            engine::scene::Runtime::Current().DestroyImmediate(
                &dynamic_cast<SoundBox*>(service.get())->GetSceneObject());
            // The handle is dropped before the step, so that the test does not hold on to a
            // component whose memory is about to be freed.
            service.reset();
            world_.Step();  // the destroyed copy's memory is freed
            // The optional lookup reports a destroyed service as null, while the required one
            // throws.
            EXPECT_EQ(GetService<ISoundBox>(container), nullptr);
            EXPECT_THROW(GetRequiredService<ISoundBox>(container), engine::InvalidOperationException);
        }
        container.Dispose();
        // A living service is disposed exactly once. A destroyed one is skipped, since disposing
        // it would touch freed memory.
        EXPECT_EQ(SoundBox::disposals, destroyFirst ? 0 : 1);
    }
}

// Works on the shared Services registry instead of the fixture's container, and walks one getter
// through three states: object alive, object destroyed, and service registered anew.
TEST_F(RunaDescriptorTest, RegistryShortcutsAndTheCachedGetterFollowTheObjectsLife) {
    SceneObject& object = SceneObject::Create("SoundManager");
    SoundBox& box = object.AddComponent<SoundBox>();
    auto descriptor = Services::CreateRunaService<ISoundBox, SoundBox>(box);
    EXPECT_TRUE(descriptor.ImplementationInstance());
    EXPECT_FALSE(descriptor.ImplementationFactory()) << "the factory is removed";
    descriptor.AsSingleton();
    EXPECT_EQ(Services::SoundManager<ISoundBox>().get(), static_cast<ISoundBox*>(&box));

    // The cached hit is dropped once the object is destroyed, and the getter asks again.
    engine::scene::Runtime::Current().DestroyImmediate(&object);
    EXPECT_EQ(Services::SoundManager<ISoundBox>(), nullptr);
    // The descriptor of the dead object is taken out before a new one is added, so the next lookup
    // rests on the new registration.
    ASSERT_TRUE(Services::Container().RemoveService(descriptor));
    Services::CreateRunaService<SoundBox>().SetPathToResource(kSoundPath).BindTo<ISoundBox>().AsSingleton();
    auto copy = Services::SoundManager<ISoundBox>();
    ASSERT_TRUE(copy);
    // 7 comes from the template file, so the getter returned the new copy and not something it had
    // cached.
    EXPECT_EQ(copy->Volume(), 7);
}

}  // namespace RunaTests
