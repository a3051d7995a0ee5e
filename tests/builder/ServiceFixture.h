/*
 * Builds a running builder service for each test and records its outward effects in one journal.
 * SetUp creates the world, registers the fake screens and sounds, wires the service while its
 * object is inactive, then activates and initializes it. Only after that do the listeners attach,
 * so the journal holds no events raised during initialization. Screen calls and builder events
 * share the list, which lets a test check their order against each other. Tests then move time
 * with Run and act through Events().
 */
#pragma once
// The real builder service over the test world under content/Tests/Builder, on the virtual clock: a
// stand-in for the UI's screens that journals what it is asked, the builder events journaled in the
// same list, stars that the settings test and spend, and a recording sound manager.
#include <memory>
#include <string>
#include <vector>

#include "BuilderFixture.h"
#include "builder/Camera/BuilderCameraController.h"
#include "builder/Camera/BuilderFreeLookCameraController.h"
#include "builder/Camera/CameraShakesContainer.h"
#include "builder/Service/IBuilderScreens.h"
#include "builder/Session/BuilderService.h"
#include "builder/Session/CustomBuilderService.h"
#include "builder/World/BuilderController.h"
#include "engine/content/ContentManager.h"
#include "engine/scene/Scene.h"
#include "foundation/Ioc/RunaFluentDescriptor.h"
#include "tests/support/World.h"

namespace buildertest {

using engine::scene::SceneObject;
using engine::scene::Transform;

// Turns each screen call into one line, the verb first and then the arguments, such as "show", an
// id and a reason. It shows nothing and answers nothing back.
struct JournalScreens : IBuilderScreens {
    // The journal is borrowed, not owned, so it has to live as long as these screens are in use.
    explicit JournalScreens(std::vector<std::string>* journal) : journal(journal) {}
    void HideCurrentScreen(const std::string& result) override { journal->push_back("hide current " + result); }
    void ShowScreen(const std::string& id, const std::string& reason) override {
        journal->push_back("show " + id + " " + reason);
    }
    void HideScreen(const std::string& id, const std::string& result) override {
        journal->push_back("hide " + id + " " + result);
    }
    std::vector<std::string>* journal;
};

ENGINE_REGISTER_TYPE_INLINE(JournalScreens) {
    r.Interface<IBuilderScreens>();
}

class ServiceScene : public BuilderWorld {
protected:
    void SetUp() override {
        // The base goes first: the settings and sounds used below come from it.
        BuilderWorld::SetUp();
        engine::content::ContentPaths::SetRoot(std::string(GAME_SOURCE_DIR) + "/content/Tests/Builder");
        world = std::make_unique<engine::testing::World>();
        screens = std::make_shared<JournalScreens>(&journal);
        Modules::General::Services::CreateServiceSingleton<IBuilderScreens, JournalScreens>(screens);
        Modules::General::Services::CreateServiceSingleton<ISoundManager, RecordingSoundManager>(sounds);
        gameRoot = &SceneObject::Create("GameRoot").GetTransform();
        settings->SetRoot(gameRoot);
        // Spending takes the price straight off stars, with no check of the balance. With 10
        // stars, a purchase at 10 leaves 0.
        settings->SetSpendMoney([this](int price, const std::string&) { stars -= price; });
        auto& object = SceneObject::Create("BuilderService");
        // Inactive so that the service does not wake up before it has its builderBlueprint.
        object.SetActive(false);
        // The choice is made here once, so a derived fixture must set gameService before this
        // SetUp runs.
        if (gameService)
            builder = &object.AddComponent<Modules::UiKit::Builder::CustomBuilderService>();
        else
            builder = &object.AddComponent<BuilderService>();
        builder->builderBlueprint = engine::content::ContentManager::Load<SceneObject>("World");
        object.SetActive(true);
        // Registered under BuilderService whichever of the two was created. The component belongs
        // to its scene object, and builder is a plain pointer to it.
        Modules::General::Services::CreateServiceSingleton<IBuilderService, BuilderService>(
            Modules::Trellon::Ioc::SceneServiceHandle(builder));
        builder->Initialize(settings);
        Journal("BuilderShowed", builder->Events()->BuilderShowed);
        Journal("NewUnlockShowFinished", builder->Events()->NewUnlockShowFinished);
        Journal("OnExit", builder->Events()->OnExit);
        Journal("ContinueButtonRequested", builder->Events()->ContinueButtonRequested);
        Journal("CloseButtonRequested", builder->Events()->CloseButtonRequested);
        // This event carries an id, which Journal cannot take, so it has its own listener and
        // writes "panel" followed by the id.
        builder->Events()->ItemUnlockPanelRequested.Add(
            engine::Owner::Global(), [this](const std::string& id) { journal.push_back("panel " + id); });
    }
    void TearDown() override {
        // The world goes before the base is torn down, so the scene's objects end while what the
        // base set up is still there.
        world.reset();
        BuilderWorld::TearDown();
    }

    void Journal(const std::string& name, engine::Event<>& event) {
        // The name is captured by value because the listener outlives this call.
        event.Add(engine::Owner::Global(), [this, name] { journal.push_back(name); });
    }
    // The game's world carries its own camera components: drop the kit's the service added, as the
    // game's service does.
    void UseGameCameras() {
        BuilderController* world = builder->ActiveBuilder();
        ASSERT_NE(world, nullptr);
        // Removed at once and not at the end of a frame, so the kit's cameras get no further step
        // beside the game's. It needs an active builder, so call it after the builder is shown.
        engine::scene::DestroyImmediate(world->GetComponent<Modules::UiKit::Builder::BuilderCameraController>());
        engine::scene::DestroyImmediate(
            world->GetComponent<Modules::UiKit::Builder::BuilderFreeLookCameraController>());
    }
    // The root that carries the camera's moves, made on first use if the camera has none. It also
    // needs an active builder.
    Transform& CameraRoot() {
        return Modules::UiKit::Builder::CameraExtension::GetOrAddShakesContainer(
                   *builder->ActiveBuilder()->BuilderCamera())
            .ShakesRoot();
    }
    Transform& Anchor(const std::string& path) {
        SceneObject* found = builder->ActiveBuilder()->GetSceneObject().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->GetTransform();
    }
    void Run(double seconds, float dt = 0.01f) { world->Advance(seconds, dt); }
    void Unlock(const std::string& item, const std::string& variant) {
        // Writes the saved flag directly, so no unlock event is raised and no stars are spent.
        // Item "tree" with variant "oak" gives the key "builder_item_unlocked_tree_oak".
        engine::platform::Preferences::SetInt("builder_item_unlocked_" + item + "_" + variant, 1);
    }
    BuilderEvents& Events() { return *builder->Events(); }

    std::unique_ptr<engine::testing::World> world;
    std::vector<std::string> journal;
    std::shared_ptr<JournalScreens> screens;
    Transform* gameRoot = nullptr;
    BuilderService* builder = nullptr;
    bool gameService = false;  // the game's service in place of the kit's
};

}  // namespace buildertest
