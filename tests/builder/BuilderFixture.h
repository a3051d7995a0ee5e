/*
 * Gives each builder test a clean engine and a temporary content folder, and turns short C++ lists
 * into the JSON that the content loader reads. A test describes its items with Items and Strings,
 * writes them with WriteBuilderData and then asks for BuilderData::Instance, which reads from the
 * root set in SetUp. The fake service and the sound manager are created for each test but are
 * bound only when it calls RegisterServices. What the code under test logs is captured and can be
 * read as text through LogText.
 */
#pragma once
// A fresh world for the builder: in-memory preferences, a content root of its own that holds the
// "BuilderData" each test writes, a small registered builder service (settings and events only) and a
// sound manager that records what it is asked to play.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "builder/Data/BuilderData.h"
#include "builder/Decor/BuilderDecorEvents.h"
#include "builder/Decor/BuilderDecorService.h"
#include "builder/Events/BuilderEvents.h"
#include "builder/Service/BuilderUnlockService.h"
#include "builder/Service/IBuilderService.h"
#include "builder/Settings/BuilderSettings.h"
#include "builder/Trophies/TrophiesService.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/platform/prefs/MemoryPreferencesBackend.h"
#include "engine/platform/prefs/Preferences.h"
#include "foundation/Abstraction/SoundContracts.h"
#include "foundation/General/Services.h"
#include "tests/support/FakeSoundManager.h"
#include "tests/support/TempDir.h"

namespace buildertest {

using namespace Modules::UiKit::Builder;
using Modules::General::Abstraction::AudioHandle;
using Modules::General::Abstraction::ISoundManager;
// Every key plays but `missing`, which throws as the sound manager does for a key its library lacks.
using RecordingSoundManager = testsupport::FakeSoundManager;

// The registered service's settings, hubs and sub-services; the visit operations do nothing.
struct FakeBuilderService : IBuilderService {
    std::shared_ptr<IBuilderSettings> Settings() override { return settings; }
    std::shared_ptr<BuilderEvents> Events() override { return events; }
    // The return type is written in full because the method has the same name as the type, and
    // inside this struct the short name means the method.
    std::shared_ptr<Modules::UiKit::Builder::TrophiesService> TrophiesService() override { return trophies; }
    std::shared_ptr<BuilderDecorEvents> DecorEvents() override { return decorEvents; }
    std::shared_ptr<BuilderDecorService> DecorService() override { return decor; }
    std::shared_ptr<BuilderUnlockService> UnlockService() override { return unlock; }
    BuilderMode Mode() override { return BuilderMode::None; }
    void Initialize(std::shared_ptr<IBuilderSettings> value) override { settings = std::move(value); }
    bool TryShowUnlock() override { return false; }
    void StartFreeLook(bool) override {}
    void HideBuilder() override {}
    // The price and the two decor queries below go to the real sub-services, so their answers
    // follow from the test's data and preferences and are not canned.
    int GetNextUnlockPrice() override { return unlock->GetNextUnlockPrice(); }
    bool HaveAvailableToUnlock() override { return decor->HaveAvailableToUnlock(); }
    bool IsNewObjects() override { return decor->IsNewObjects(); }

    // Null until Initialize is called; the hubs and sub-services below exist from construction.
    std::shared_ptr<IBuilderSettings> settings;
    std::shared_ptr<BuilderEvents> events = std::make_shared<BuilderEvents>();
    std::shared_ptr<Modules::UiKit::Builder::TrophiesService> trophies =
        std::make_shared<Modules::UiKit::Builder::TrophiesService>();
    std::shared_ptr<BuilderUnlockService> unlock = std::make_shared<BuilderUnlockService>();
    std::shared_ptr<BuilderDecorEvents> decorEvents = std::make_shared<BuilderDecorEvents>();
    std::shared_ptr<BuilderDecorService> decor = std::make_shared<BuilderDecorService>();
};

// Tells the type registry that the fake implements IBuilderService, the interface under which
// RegisterServices binds it.
ENGINE_REGISTER_TYPE_INLINE(FakeBuilderService) {
    r.Interface<IBuilderService>();
}

// One item of the order: id, price and its variant ids (unlock type Hammers).
struct ItemSpec {
    std::string id;
    int price = 0;
    std::vector<std::string> variants;
};

// Adds quotes but escapes nothing, so the text must not contain quotes or backslashes.
inline std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// The elements must already be JSON. A comma goes before each one but the first, so {"1", "2"}
// gives [1,2] and an empty list gives [].
inline std::string JsonList(const std::vector<std::string>& elements) {
    std::string out = "[";
    for (size_t i = 0; i < elements.size(); ++i) out += (i ? "," : "") + elements[i];
    return out + "]";
}

inline std::string Strings(const std::vector<std::string>& ids) {
    std::vector<std::string> quoted;
    for (const auto& id : ids) quoted.push_back(Quoted(id));
    return JsonList(quoted);
}

// Items({{"A", 10, {"a1"}}}) gives [{"id": "A", "price": 10, "variants": [{"variantId": "a1",
// "unlockType": "Hammers"}]}]. An item without variants gets an empty array, not a missing field.
inline std::string Items(const std::vector<ItemSpec>& items) {
    std::vector<std::string> out;
    for (const ItemSpec& item : items) {
        std::vector<std::string> variants;
        for (const auto& v : item.variants)
            variants.push_back(R"({"variantId": )" + Quoted(v) + R"(, "unlockType": "Hammers"})");
        out.push_back(R"({"id": )" + Quoted(item.id) + R"(, "price": )" + std::to_string(item.price) +
                      R"(, "variants": )" + JsonList(variants) + "}");
    }
    return JsonList(out);
}

class BuilderWorld : public ::testing::Test {
protected:
    // The engine systems are reset first, so that nothing an earlier test loaded or bound is seen
    // by this one. A derived fixture has to call this before it uses the settings, the service or
    // the content root.
    void SetUp() override {
        engine::Systems::Reset();
        store = engine::platform::Preferences::UseMemory();
        // The folder name includes the name of the running test, which keeps the files of
        // different tests apart.
        scratch.emplace(std::string("builder_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        root = scratch->Dir();
        // Saved before the root is replaced, because the root is shared by the whole process and
        // TearDown must put it back.
        previousRoot = engine::content::ContentPaths::Root();
        engine::content::ContentPaths::SetRoot(root.string());

        settings = std::make_shared<BuilderSettings>();
        settings->SetBuildingUnlockSoundKey("building_unlock");
        // The lambda reads stars when it is called, so a test can change its wallet at any time:
        // with stars at 5, a price of 5 is affordable and 6 is not.
        settings->SetIsEnoughCurrency([this](int price) { return stars >= price; });
        service = std::make_shared<FakeBuilderService>();
        service->Initialize(settings);
        sounds = std::make_shared<RecordingSoundManager>();
        sounds->playsUnknownKeys = true;
    }
    void TearDown() override {
        // The systems go down while the content root and preferences they were using are still in
        // place. The scratch folder is released last, when the root no longer points into it.
        engine::Systems::Reset();
        engine::content::ContentPaths::SetRoot(previousRoot);
        engine::platform::Preferences::SetBackend(nullptr);
        scratch.reset();
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the test loads it.
        std::ofstream(path) << text;
    }
    // The "BuilderData" asset with the given authored fields (a JSON object's inside).
    void WriteBuilderData(const std::string& fields) {
        // Adds the type name the loader needs and closes both the fields object and the outer
        // object, so callers pass only the fields, without the surrounding braces.
        WriteFile("BuilderData.json", R"({"type": "Modules.UiKit.Builder.BuilderData", "fields": {)" + fields + "}}");
    }
    std::string LogText() const {
        std::string text;
        for (const auto& e : log.Sink().Entries()) text += e.message + "\n";
        return text;
    }
    void RegisterServices() {
        // Binds the very objects held by the fixture, so a test can still change the settings or
        // read the recorded sounds after registration.
        Modules::General::Services::CreateServiceSingleton<IBuilderService, FakeBuilderService>(service);
        Modules::General::Services::CreateServiceSingleton<ISoundManager, RecordingSoundManager>(sounds);
    }

    // Mutable so that the const LogText can reach the sink.
    mutable engine::CaptureLog log;
    std::shared_ptr<engine::platform::MemoryPreferencesBackend> store;
    // Optional so that the folder is created in SetUp, when the test name is known, and released
    // at a fixed point in TearDown.
    std::optional<test_support::TempDir> scratch;
    std::filesystem::path root;
    std::string previousRoot;
    int stars = 0;
    std::shared_ptr<BuilderSettings> settings;
    std::shared_ptr<FakeBuilderService> service;
    std::shared_ptr<RecordingSoundManager> sounds;
};

}  // namespace buildertest
