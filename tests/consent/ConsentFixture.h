/*
 * Gives the consent code a device, preferences, content files and a window that a test controls.
 * ConsentEnv puts them into process-wide slots when it is built and clears or restores those slots
 * when it goes, so two of them must not be alive at once. A test writes its assets first and then
 * calls Manager(), which adds a window template to the loaded settings. From there it can find the
 * open window, click through WindowParts and read the opened links from the device.
 */
#pragma once
// A consent test world: a virtual clock, in-memory preferences, a device with a chosen locale and
// system text that records the links it opens, a content root of its own for the two assets, and a
// consent window template built in code.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "consent/GDPRWindowController.h"
#include "consent/UnicodeToKruti.h"
#include "consent/UserConsentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/platform/device/IDevice.h"
#include "engine/platform/prefs/MemoryPreferencesBackend.h"
#include "engine/platform/prefs/Preferences.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/events/PointerEventData.h"
#include "engine/ui/widgets/Button.h"
#include "tests/support/World.h"

namespace consenttest {

// A phone with fixed answers, except for the public fields locale, operatingSystem and android,
// which a test may change at any time.
class FakeDevice : public engine::platform::IDevice {
public:
    int ScreenWidth() const override { return 1080; }
    int ScreenHeight() const override { return 1920; }
    float Dpi() const override { return 320.f; }
    engine::platform::ScreenRect SafeArea() const override { return {0, 0, 1080, 1920}; }
    engine::platform::ScreenOrientation Orientation() const override {
        return engine::platform::ScreenOrientation::Portrait;
    }
    // Stays English whatever the locale field holds, so a test that wants another language has to
    // reach the code through the locale.
    engine::platform::SystemLanguage Language() const override { return engine::platform::SystemLanguage::English; }
    engine::platform::Locale CurrentLocale() const override { return locale; }
    std::string OperatingSystem() const override { return operatingSystem; }
    bool IsEditor() const override { return false; }
    bool IsDesktop() const override { return false; }
    // With the flag off, the device is neither Android nor iOS, desktop or editor.
    bool IsAndroid() const override { return android; }
    bool IsIos() const override { return false; }
    engine::platform::NetworkReachability InternetReachability() const override {
        return engine::platform::NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    // Reports success for every link and keeps them in the order they were opened.
    bool OpenUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::string DeviceUniqueIdentifier() override { return "test-device"; }

    engine::platform::Locale locale{"en", "US"};
    std::string operatingSystem = "Android OS 13 / API-33 (TP1A.220624.014)";
    bool android = true;
    std::vector<std::string> opened;
};

// The labels, buttons and Hindi block of a window template, found by name in an instance.
struct WindowParts {
    // Holds a plain pointer to the root, so it must not be used after that window instance is
    // destroyed.
    explicit WindowParts(const engine::scene::SceneObject& root) : root(&root) {}
    // The name has to exist under the root and carry a Label, because both lookups are
    // dereferenced at once. Button and Child make the same demand.
    engine::ui::Label& Label(const std::string& name) const {
        return *root->Find(name)->GetComponent<engine::ui::Label>();
    }
    engine::ui::Button& Button(const std::string& name) const {
        return *root->Find(name)->GetComponent<engine::ui::Button>();
    }
    // A click as the event system delivers it (the pointer path itself is tested on the shipped window).
    void Click(const std::string& name) const {
        engine::ui::PointerEventData click;
        Button(name).OnPointerClick(click);
    }
    engine::scene::SceneObject& Child(const std::string& name) const { return *root->Find(name); }
    const engine::scene::SceneObject* root;
};

class ConsentEnv {
public:
    explicit ConsentEnv(const std::string& name) {
        namespace fs = std::filesystem;
        // The process id and the name keep parallel test processes apart: process 812 with the
        // name "menu" uses consent_812_menu.
        root = fs::path(::testing::TempDir()) / ("consent_" + std::to_string(::getpid()) + "_" + name);
        fs::remove_all(root);
        fs::create_directories(root);
        // Read before SetRoot replaces it, so the destructor can put it back.
        previousRoot = engine::content::ContentPaths::Root();
        engine::content::ContentPaths::SetRoot(root.string());
        world = std::make_unique<engine::testing::World>();
        store = engine::platform::Preferences::UseMemory();
        device = std::make_shared<FakeDevice>();
        engine::platform::Device::Set(device);
    }
    ~ConsentEnv() {
        // The template and the world go first, while the device, preferences and content root are
        // still the test's own, so objects being torn down can still reach them. The folder is
        // deleted last, once the content root points elsewhere.
        windowTemplate.reset();
        world.reset();
        engine::platform::Device::Set(nullptr);
        engine::platform::Preferences::SetBackend(nullptr);
        engine::content::ContentPaths::SetRoot(previousRoot);
        std::filesystem::remove_all(root);
    }

    void WriteFile(const std::string& relative, const std::string& text) {
        const auto path = root / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so the file is written out and closed by the end of this
        // statement, before any code can load it.
        std::ofstream(path) << text;
    }
    // The settings asset with the given fields (the inside of a JSON object).
    void WriteSettings(const std::string& fields) {
        // The braces are added here and the text goes in as it is, so quotes and backslashes
        // inside values must already be escaped.
        WriteFile("UserConsentSettings.json", R"({"type": "UserConsentSettings", "fields": {)" + fields + "}}");
    }
    // The localization asset with the given entries (a JSON list).
    void WriteLocalization(const std::string& entries) {
        // Unlike WriteSettings, this adds no brackets: the caller passes the whole list, square
        // brackets included, with commas between the results of Entry.
        WriteFile("UserConsentLocalization.json",
                  R"({"type": "UserConsentLocalization", "fields": {"localizations": )" + entries + "}}");
    }
    // The description and accept texts have a space at each end, so a test can see whether the
    // spaces reach the labels.
    static std::string Entry(const std::string& iso, const std::string& header = "Header",
                             const std::string& terms = "Terms") {
        return R"({"languageIso": ")" + iso + R"(", "GDPRHeader": ")" + header +
               R"(", "GDPRDescription": " Description ", "GDPRAcceptButton": " Accept ", "GDPRTermsButton": ")" +
               terms + R"(", "GDPRPrivacyButton": "Privacy"})";
    }

    // A window template: five labels, three buttons, the Hindi block and the controller on the root.
    std::shared_ptr<engine::scene::SceneObject> MakeWindowTemplate(bool withController = true) {
        std::shared_ptr<engine::scene::SceneObject> window = engine::scene::SceneObject::CreateDetached("GDPRWindow");
        // The child names are the keys for WindowParts lookups, so a renamed child breaks tests at
        // run time, not at compile time.
        auto label = [&](const char* name) {
            return engine::Ref<engine::ui::Label>(window->CreateChild(name).AddComponent<engine::ui::Label>());
        };
        auto button = [&](const char* name) {
            return engine::Ref<engine::ui::Button>(window->CreateChild(name).AddComponent<engine::ui::Button>());
        };
        auto header = label("Header"), description = label("Description"), terms = label("Terms"),
             privacy = label("Privacy"), accept = label("Accept");
        auto acceptButton = button("AcceptButton"), termsButton = button("TermsButton"),
             privacyButton = button("PrivacyButton");
        auto& hindi = window->CreateChild("HindiBlock");
        // Starts hidden, so finding it active later proves that the window code switched it on.
        hindi.SetActive(false);
        if (withController) {
            auto& c = window->AddComponent<GDPRWindowController>();
            c._headerTextRuna = header;
            c._gdprTextRuna = description;
            c._termsTextRuna = terms;
            c._privacyTextRuna = privacy;
            c._acceptTextRuna = accept;
            c.hindiBlock = engine::Ref<engine::scene::SceneObject>(hindi);
            c._acceptButton = acceptButton;
            c._termsButton = termsButton;
            c._privacyButton = privacyButton;
            // Three different font names, so a test can tell which one was chosen.
            c.thaiFont = "Thai";
            c.hindiFontChankaya = "Chankaya";
            c.defaultFont = "Default";
        }
        // Kept here as well as returned. A later call replaces this copy, but not a blueprint that
        // the manager's settings already hold.
        windowTemplate = window;
        return window;
    }

    // The manager (created on first use) with the window template in its settings.
    UserConsentManager& Manager(bool withTemplate = true) {
        UserConsentManager& manager = UserConsentManager::Instance();
        // A blueprint already in the settings wins over the template. Without settings the manager
        // is returned as it is, so tests of missing assets can use this call too.
        if (withTemplate && manager.Settings() && !manager.Settings()->popupBlueprint)
            manager.Settings()->popupBlueprint = windowTemplate ? windowTemplate : MakeWindowTemplate();
        return manager;
    }

    GDPRWindowController* Window() const { return engine::scene::FindObjectOfType<GDPRWindowController>(); }

    // Frames without engine time until `done` holds, bounded in real time (replies from the loopback
    // server arrive in real time).
    bool StepUntil(const std::function<bool()>& done, double realSeconds = 5.0) {
        // The limit uses the steady clock, so a change of the system time cannot shorten or
        // stretch the wait.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
        // The condition is tested before the first frame, so one that already holds runs none.
        // Running out of time returns false, which the caller has to check.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            // Frames of zero length let replies be handled while engine time stands still, so
            // waiting does not use up delays counted in engine time.
            world->Step(1, 0.f);
        }
        return true;
    }

    std::string LogText() {
        std::string text;
        for (const auto& e : log.Sink().Entries()) text += e.message + "\n";
        return text;
    }

    // Declared first, so it is built before the constructor body runs and destroyed after the
    // other members.
    engine::CaptureLog log;
    std::filesystem::path root;
    std::string previousRoot;
    std::unique_ptr<engine::testing::World> world;
    std::shared_ptr<engine::platform::MemoryPreferencesBackend> store;
    std::shared_ptr<FakeDevice> device;
    std::shared_ptr<engine::scene::SceneObject> windowTemplate;
};

}  // namespace consenttest
