/*
 * Checks how a key becomes text on screen: the device and its platform flags decide the language,
 * the service looks the key up among its items, and localizer components write the result into
 * labels. Most tests install a device first, then wake a filled service, then translate through
 * the static helper or step the world so that the labels are filled. The device is global state,
 * so the fixture clears it after each test. The closing tests cover a single item's serialization
 * and the content files that these tests load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "engine/content/ContentManager.h"
#include "engine/core/base/Exceptions.h"
#include "engine/core/base/Log.h"
#include "engine/platform/device/DesktopDevice.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Label.h"
#include "engine/ui/RichLabel.h"
#include "tests/support/World.h"
#include "util/Localization/ExtensionLocalization.h"
#include "util/Localization/Localization.h"
#include "util/Localization/LocalizationAdapter.h"
#include "util/Localization/Localizator.h"

using namespace Quindle;
using engine::platform::SystemLanguage;
using engine::scene::SceneObject;
using Quindle::Localizer::ExtensionLocalization;
using L = SystemLanguage;

namespace {

// Adds just the languages listed, in the order given and with duplicates kept. A test leaves a
// language out to reach a fallback.
LocalizedItem Item(std::string key, std::vector<std::pair<L, std::string>> texts) {
    LocalizedItem item;
    item.key = std::move(key);
    for (auto& [language, text] : texts) item.values.emplace_back(language, text);
    return item;
}

struct LocalizationFixture : ::testing::Test {
    // The device is set globally and would otherwise still be in place for the next test. This
    // body runs before the world and log members are destroyed.
    ~LocalizationFixture() override { engine::platform::Device::Set(nullptr); }

    // A phone whose system language is `language` (a locale code).
    void UsePhone(const std::string& code, engine::platform::DesktopDevice::PlatformFlags flags = {false, false}) {
        // With the default flags, both false, the device counts as a phone, and the language then
        // comes from this locale.
        auto device = std::make_shared<engine::platform::DesktopDevice>();
        device->SetLocale(engine::platform::Locale{code, ""});
        device->SetPlatformFlags(flags);
        engine::platform::Device::Set(device);
    }

    // A localization service built inactive, filled, then woken.
    Localization& Make(std::vector<L> available, std::vector<LocalizedItem> items) {
        SceneObject& object = SceneObject::Create("Localization");
        // Must come before AddComponent: on an active object the service could wake before its
        // languages and items are filled in.
        object.SetActive(false);
        Localization& localization = object.AddComponent<Localization>();
        localization.availableLanguages = std::move(available);
        localization.items = std::move(items);
        object.SetActive(true);
        // The scene object owns the component, so the reference is good only while that object
        // exists.
        return localization;
    }

    engine::testing::World world;
    engine::CaptureLog log;
};

// Separates the language the service reports from the language of the text it returns. Three items
// cover the cases: one with a French text, one with English alone, and one with just a German
// text, which is not an available language in either row and so yields the key itself.
TEST_F(LocalizationFixture, TheDeviceLanguageWhenAvailableElseEnglish) {
    const std::vector<LocalizedItem> items = {
        Item("both", {{L::English, "Continue"}, {L::French, "Continuer"}, {L::German, "Weiter"}}),
        Item("english", {{L::English, "Day"}}),
        Item("neither", {{L::German, "Nur"}}),
    };
    struct Row {
        const char* locale;
        const char* both;
        const char* english;
        const char* neither;
        L language;
        const char* logged;
    } rows[] = {
        {"fr", "Continuer", "Day", "neither", L::French, "Localization inited: <color=magenta>French</color>"},
        // German is not available: the texts fall back to English, the language stays the device's.
        {"de", "Continue", "Day", "neither", L::German, "Localization inited: <color=magenta>German</color>"},
    };
    for (const Row& row : rows) {
        // Gives each row its own world, so the service made for one row does not answer for the
        // next. The log is shared by the rows, which is why each row looks for a message naming
        // its own language.
        engine::testing::World fresh;
        UsePhone(row.locale);
        Localization& localization = Make({L::English, L::French}, items);
        EXPECT_EQ(ExtensionLocalization::Translate("both"), row.both) << row.locale;
        EXPECT_EQ(ExtensionLocalization::Translate("english"), row.english);
        EXPECT_EQ(ExtensionLocalization::Translate("neither"), row.neither);
        EXPECT_EQ(localization.CurrentLanguage(), row.language);
        EXPECT_TRUE(log->Contains(row.logged)) << row.locale;
    }
}

// Walks the lookup from no service at all to an empty key. Having no service, or no item for the
// key, gives the key back, so a missing translation shows up on screen as its key.
TEST_F(LocalizationFixture, KeyFallbacks) {
    EXPECT_EQ(ExtensionLocalization::Translate("label_day"), "label_day");  // no service yet
    UsePhone("en");
    Localization& localization = Make({L::English}, {
                                                        Item("label_day.1", {{L::English, "Day"}}),
                                                        Item("twice", {{L::English, "first"}}),
                                                        Item("twice", {{L::English, "second"}}),
                                                    });
    // No item is named exactly label_day; the text comes from label_day.1, so a key without a
    // suffix also finds the item with .1 appended.
    EXPECT_EQ(ExtensionLocalization::Translate("label_day"), "Day");
    // Two items share this key and the later one wins.
    EXPECT_EQ(ExtensionLocalization::Translate("twice"), "second");
    EXPECT_EQ(ExtensionLocalization::Translate("missing"), "missing");
    EXPECT_EQ(ExtensionLocalization::Translate(""), "");
    std::string value;
    // The two calls differ on an empty key: Translate returns an empty string, while TryLocalize
    // returns false and still writes "none" into the output, so callers must look at the result
    // before using the value.
    EXPECT_FALSE(localization.TryLocalize("", value));
    EXPECT_EQ(value, "none");
}

// The locale is French in each row, so the flags alone explain the different results. The list of
// available languages is empty, which shows that it does not limit the current language.
TEST_F(LocalizationFixture, TheLanguageDependsOnThePlatform) {
    struct Row {
        engine::platform::DesktopDevice::PlatformFlags flags;
        L expected;
    } rows[] = {
        {{false, true}, L::English},  // desktop player
        {{true, true}, L::Russian},   // editor: the editor language
        {{false, false}, L::French},  // phone: the device's
    };
    for (const Row& row : rows) {
        engine::testing::World fresh;
        UsePhone("fr", row.flags);
        EXPECT_EQ(Make({}, {}).CurrentLanguage(), row.expected);
    }
}

TEST_F(LocalizationFixture, RichLabelsAreTranslatedAndTranslatedAgainOnRequest) {
    UsePhone("fr");
    Localization& localization =
        Make({L::English, L::French}, {Item("label_level", {{L::English, "Level"}, {L::French, "Niveau"}})});
    SceneObject& screen = SceneObject::Create("Screen");
    // Kept inactive until the label list is filled, so that the localizer wakes with its entries
    // in place.
    screen.SetActive(false);
    auto& text = screen.CreateChild("Title").AddComponent<engine::ui::RichLabel>();
    auto& localizer = screen.AddComponent<Localizer::LocalizatorGlyphex>();
    // One good entry, the same label a second time, and a null label. The last two are reported in
    // the log and do not stop the first from being translated.
    localizer.labels = {{"label_level", &text}, {"label_level", &text}, {"label_level", nullptr}};
    screen.SetActive(true);
    world.Step(1);
    EXPECT_EQ(text.Text(), "Niveau");
    EXPECT_TRUE(log->Contains("Label Title is already localized!!! on object Screen"));
    // A null label has no name to report, so the message carries the name of the object that holds
    // the localizer.
    EXPECT_TRUE(log->Contains("Label Screen is null!!!"));
    EXPECT_TRUE(log->Contains("Text field for key 'label_level' was not found!"));

    localization.SetSystemLanguage(L::English);
    // No step is needed here: changing the language reaches the subscribed localizer within the
    // call.
    EXPECT_EQ(text.Text(), "Level");
    // The label is a child of the screen and goes with it, so text must not be read from here on.
    // The check that follows uses the subscriber list instead.
    engine::scene::DestroyImmediate(&screen);
    localization.SetSystemLanguage(L::French);  // the destroyed localizer is not told
    EXPECT_TRUE(localization.Subscribers().empty());
}

// Unlike the rich label test, the screen is active from the start and the list is filled after the
// component is added. That works because the text is written during the first step, so entries
// assigned before that step are still picked up.
TEST_F(LocalizationFixture, PlainLabelsAreTranslatedOnTheFirstFrame) {
    UsePhone("en");
    Make({L::English}, {Item("label_continue", {{L::English, "Continue"}})});
    SceneObject& screen = SceneObject::Create("Screen");
    auto& text = screen.CreateChild("Button").AddComponent<engine::ui::Label>();
    screen.AddComponent<Localizer::Localizator>().labels = {{"label_continue", &text}};
    EXPECT_EQ(text.Text(), "");
    world.Step(1);
    EXPECT_EQ(text.Text(), "Continue");
}

// Runs the lookup on items that come from a content file instead of from code. The loaded object
// is a template, and the instance made from it is what serves the translations. On a French device
// one key gives French and the other gives an English word.
TEST_F(LocalizationFixture, AnAuthoredTableLoadsFromATemplate) {
    UsePhone("fr");
    auto authored = engine::content::ContentManager::Load<SceneObject>("Tests/Util/Localization");
    ASSERT_NE(authored, nullptr);
    engine::scene::Instantiate(authored.get());
    EXPECT_EQ(ExtensionLocalization::Translate("label_continue"), "Continuer");
    EXPECT_EQ(ExtensionLocalization::Translate("label_day"), "Day");
}

// The shape of the kit's shared localization manager.
class Manager {
public:
    // Declares the interface that the adapter below receives as its template argument, so the
    // adapter can be tested without the real manager.
    virtual ~Manager() = default;
    virtual std::string CurrentLocale() const = 0;
    virtual std::string DeviceLocale() const = 0;
    virtual bool HasLocale(const std::string& locale) const = 0;
    virtual bool TrySetLocale(const std::string& locale, bool isForce) = 0;
    virtual std::vector<std::string> GetAllLocales() const = 0;
    virtual std::string GetLocalizedText(const std::string& key) const = 0;
};

TEST_F(LocalizationFixture, TheAdapterTranslatesAndSupportsNoLocales) {
    UsePhone("en");
    Localization& localization = Make({L::English}, {Item("label_no_thanks", {{L::English, "No, thanks"}})});
    Assets::Scripts::Services::Localization::LocalizationAdapter<Manager> adapter(&localization);
    EXPECT_EQ(adapter.GetLocalizedText("label_no_thanks"), "No, thanks");
    // Locale calls throw instead of returning a default, so code holding the adapter can ask it
    // for texts but must not ask it about locales.
    EXPECT_THROW(adapter.CurrentLocale(), engine::NotImplementedException);
    EXPECT_THROW(adapter.TrySetLocale("fr", true), engine::NotImplementedException);
}

// Shows that one item can answer differently for the same language. With English entered as "one"
// and then "two", GetValue finds the first, while Serialize and LocalizedValues keep the last.
TEST(LocalizedItem, SerializesByShortCodeWithoutPlaceholders) {
    engine::CaptureLog log;
    LocalizedItem item("k", 0, {L::German});
    item.values.emplace_back(L::English, "one");
    item.values.emplace_back(L::English, "two");
    // German was passed to the constructor but is absent from the result, because a language
    // without a real text is left out. Serializing is also what meets the second English value and
    // logs the warning.
    EXPECT_EQ(item.Serialize(), (std::map<std::string, std::string>{{"EN", "two"}}));
    EXPECT_TRUE(log->Contains("Item k lang EN has double translation! check It!"));
    EXPECT_EQ(item.GetValue(L::English)->value, "one");
    EXPECT_EQ(item.LocalizedValues().at(L::English).value, "two");
    // Matches part of a value: "tw" is found in "two".
    EXPECT_TRUE(item.Contains("tw"));
    EXPECT_EQ(TranslatedValue(L::French).value, "TODO: French");
}

}  // namespace

namespace {

TEST(UtilContent, TheFixturesOfTheseTestsLoadClean) {
    engine::CaptureLog log;
    // The build must define GAME_SOURCE_DIR as a string literal, since the content is read from
    // the source tree.
    const std::string root = std::string(GAME_SOURCE_DIR) + "/content";
    for (const char* path : {"Tests/Util/Localization", "Tests/Util/Trophy"}) {
        const auto report = engine::content::ContentCheck::CheckFile(root, path);
        EXPECT_TRUE(report.IsClean()) << path << ":\n" << report.ToString();
    }
}

}  // namespace
