/*
 * Covers the message and no-internet popups, the loader screen and the creation of the UI root by
 * the start-up queue. Popup tests build a template, show it through the manager, click its button
 * and check the callback against the state of the hide. Loader tests use a splash source and fade
 * times chosen by the test, and read alpha, size and the hide event. The last test uses no
 * fixture: it loads the root's real template and checks what the queue registers from it.
 */
#include <gtest/gtest.h>

#include "UiRootFixture.h"
#include "engine/content/ContentManager.h"
#include "foundation/Abstraction/Contracts.h"
#include "foundation/Initialization/InitializationQueue.h"
#include "showcase/ui/ShowcaseSplash.h"
#include "ui/UiKit/Money/MoneyWidget.h"
#include "ui/UiKit/Popups/NoInternetPopupBase.h"
#include "ui/UiKit/Popups/PopupMessageSettings.h"
#include "ui/UiKit/Popups/UiPopupMessage.h"
#include "ui/UiKit/Screens/LoaderScreen.h"

using namespace uitest;
using namespace Modules::UiKit;

namespace {

// Translates by prefixing "tr:".
class FakeLocalization : public Modules::General::Abstraction::ILocalizationManager {
public:
    std::string CurrentLocale() const override { return "en"; }
    std::string DeviceLocale() const override { return "en"; }
    bool HasLocale(const std::string&) const override { return true; }
    bool TrySetLocale(const std::string&, bool) override { return true; }
    std::vector<std::string> GetAllLocales() const override { return {"en"}; }
    // The prefix makes a translated text differ from its key, so a test can tell whether the popup
    // asked for a translation.
    std::string GetLocalizedText(const std::string& key) const override { return "tr:" + key; }
};
// Names the interface for the type system, because the popup looks for the service by interface
// and not by this class.
ENGINE_REGISTER_TYPE_INLINE(FakeLocalization) {
    r.Name("UiTest.FakeLocalization").Interface<Modules::General::Abstraction::ILocalizationManager>();
}

// A message popup template with a continue button, shown through the fixture's root.
template <class Popup>
void AddPopupWithButton(UiRootFixture& f, const std::string& id) {
    std::shared_ptr<SceneObject> blueprint = SceneObject::CreateDetached(id);
    blueprint->SetActive(false);
    blueprint->UseTransform<engine::ui::RectTransform>();
    auto& canvas = blueprint->AddComponent<engine::ui::Canvas>();
    blueprint->AddComponent<engine::ui::CanvasGroup>();
    // The hide lasts until the test ends it, which lets the message test look at the popup while
    // it is hiding.
    blueprint->AddComponent<ManualTransition>();
    auto& popup = blueprint->AddComponent<Popup>();
    // Must be the same id as the key used for the blueprint below.
    popup.itemType = UiPopupType::PopupDefinition(id);
    popup.canvas = engine::Ref<engine::ui::Canvas>(&canvas);
    SceneObject* button = &blueprint->CreateChild("Button");
    auto& b = button->AddComponent<engine::ui::Button>();
    // The two classes have different fields, and the branch not taken is not compiled for the
    // given type. Any type other than UiPopupMessage therefore needs a retryButton.
    if constexpr (std::is_same_v<Popup, UiPopupMessage>) {
        popup.continueButton = engine::Ref<engine::ui::Button>(&b);
        popup.messageLabel = engine::Ref<engine::ui::RichLabel>(&button->AddComponent<engine::ui::RichLabel>());
    } else {
        popup.retryButton = engine::Ref<engine::ui::Button>(&b);
    }
    // The fixture's list becomes an owner of the template. The move leaves blueprint null, so the
    // next line takes it from the list.
    f.templates.push_back(std::move(blueprint));
    f.popups->itemsBlueprints.Set(UiPopupType::PopupDefinition(id), f.templates.back());
}

}  // namespace

TEST(UiPopupMessage, ShowsTheTranslatedMessageAndCallsBackBeforeTheHideEnds) {
    UiRootFixture f;
    AddPopupWithButton<UiPopupMessage>(f, UiPopupType::Message);
    struct Case {
        std::optional<std::string> message;
        bool localization;
        const char* shown;
    };
    // A message that is not set falls back to the default text, which is translated as well when a
    // service exists. An empty message counts as set, so it gives "tr:" and not the default.
    const std::vector<Case> cases = {
        {std::nullopt, false, "Something went wrong!"},
        {std::nullopt, true, "tr:Something went wrong!"},
        {std::string("label_cannot_receive_terms"), true, "tr:label_cannot_receive_terms"},
        {std::string(""), true, "tr:"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        std::shared_ptr<FakeLocalization> localization;
        // Kept so that this round can take out exactly the service it registered.
        std::optional<Modules::General::Services::Descriptor<FakeLocalization>> registered;
        if (c.localization) {
            localization = std::make_shared<FakeLocalization>();
            registered = Modules::General::Services::CreateService<Modules::General::Abstraction::ILocalizationManager,
                                                                   FakeLocalization>(localization);
            registered->AsSingleton();
        }
        int called = 0;
        auto settings = std::make_shared<PopupMessageSettings>();
        settings->SetMessage(c.message);
        // Set on the settings before Show, since the popup receives them there.
        settings->SetHideCallback([&] { ++called; });
        auto* popup = f.popups->Show<UiPopupMessage>(UiPopupType::Message, "privacy_receive_failed", settings);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->messageLabel->Text(), c.shown);
        // Ends the show first, so the click arrives at a popup that is fully open.
        TransitionOf(popup)->EndShow();
        popup->continueButton->onClick.Invoke();
        EXPECT_EQ(called, 1);
        EXPECT_TRUE(TransitionOf(popup)->hiding) << "the callback does not wait for the hide animation";
        // A hiding popup no longer counts as shown, even though its animation is still running.
        EXPECT_FALSE(f.popups->IsAnyItemsShown());
        // Finishes the hide, because the next case shows the same id again.
        TransitionOf(popup)->EndHide();
        // The container outlives the round. Without this, the next case would find a service left
        // over from this one.
        if (registered) Modules::General::Services::Container().RemoveService(*registered);
    }
}

TEST(NoInternetPopupBase, RetryClosesThePopupAndCallsBack) {
    UiRootFixture f;
    EventLog events;
    AddPopupWithButton<NoInternetPopupBase>(f, UiPopupType::NoInternet);
    auto* popup = f.popups->Show<NoInternetPopupBase>(UiPopupType::NoInternet, "rewarded_ad");
    ASSERT_NE(popup, nullptr);
    int retries = 0;
    // The retry callback is handed over after Show, on the popup that Show returned, and not
    // through the settings.
    popup->Initialize([&] { ++retries; });
    popup->retryButton->onClick.Invoke();
    EXPECT_EQ(retries, 1);
    // The popup closes itself with the reason "close"; the callback does not have to hide it.
    EXPECT_EQ(events.lines, (std::vector<std::string>{"show popup NoInternet rewarded_ad",
                                                      "hide popup NoInternet rewarded_ad close"}));
}

namespace {
struct LoaderFixture {
    engine::testing::World world;
    LoaderScreen* loader = nullptr;
    std::shared_ptr<Dev::ShowcaseSplash> splash = std::make_shared<Dev::ShowcaseSplash>();
    int hidden = 0;

    explicit LoaderFixture(float fadeIn, float fadeOut) {
        auto& object = SceneObject::Create("Loader");
        // Parts start inactive, so a part found active after Show was switched on by the loader.
        auto part = [&](const char* name) -> SceneObject& {
            auto& child = SceneObject::Create(name);
            child.UseTransform<engine::ui::RectTransform>();
            child.GetTransform().SetParent(&object.GetTransform(), false);
            child.SetActive(false);
            return child;
        };
        auto& picture = part("Picture");
        auto& back = part("Back");
        auto& spinner = part("Spinner");
        loader = &object.AddComponent<LoaderScreen>();
        loader->loaderImage = engine::Ref<engine::ui::RawImage>(&picture.AddComponent<engine::ui::RawImage>());
        auto& pictureLayout = picture.AddComponent<engine::ui::LayoutElement>();
        // The authored size of 100 by 50 differs from the splash width of 320, so the tests can
        // tell which of the two was applied.
        pictureLayout.SetPreferredWidth(100.f);
        pictureLayout.SetPreferredHeight(50.f);
        loader->loaderLayoutElement = engine::Ref<engine::ui::LayoutElement>(&pictureLayout);
        loader->backImage = engine::Ref<engine::ui::RawImage>(&back.AddComponent<engine::ui::RawImage>());
        loader->backLayoutElement =
            engine::Ref<engine::ui::LayoutElement>(&back.AddComponent<engine::ui::LayoutElement>());
        loader->spinner = engine::Ref<engine::ui::Image>(&spinner.AddComponent<engine::ui::Image>());
        // Set before any Show. A duration of 0 means no fade, and the change is then complete
        // within the call.
        loader->fadeInDuration = fadeIn;
        loader->fadeOutDuration = fadeOut;
        loader->SetSplashHelper(splash);
        loader->OnLoaderHide.Add(engine::Owner::Global(), engine::Delegate<void()>([this] { ++hidden; }));
    }
};

// A splash source without a picture.
struct NoSplash : Modules::General::ISplashHelper {
    // An unlikely size, returned even though there is no picture: a loader that took the size
    // without checking the picture would show 999.
    engine::Vector2 SplashSize() const override { return {999.f, 999.f}; }
    std::shared_ptr<engine::render::Texture2D> LoadSplash() override { return nullptr; }
    void UnloadSplash(const std::shared_ptr<engine::render::Texture2D>&) override {}
};
}  // namespace

TEST(LoaderScreen, WithoutFadesItShowsOpaqueAndHidesInTheSameCall) {
    LoaderFixture f(0.f, 0.f);
    f.loader->Show();
    EXPECT_TRUE(f.loader->loaderImage->GetSceneObject().ActiveSelf());
    EXPECT_FLOAT_EQ(f.loader->loaderImage->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(f.loader->spinner->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(f.loader->loaderLayoutElement->PreferredWidth(), 320.f) << "sized to the splash";
    f.loader->Hide();
    // No time is advanced in this test, so the event must have been raised inside Hide itself.
    EXPECT_EQ(f.hidden, 1);
    EXPECT_FALSE(f.loader->loaderImage->GetSceneObject().ActiveSelf());
    EXPECT_FALSE(f.loader->backImage->GetSceneObject().ActiveSelf());
}

TEST(LoaderScreen, AMissingSplashKeepsTheAuthoredSize) {
    LoaderFixture f(0.f, 0.f);
    // Replaces the fixture's source before Show, which is when the picture is loaded and the size
    // applied.
    f.loader->SetSplashHelper(std::make_shared<NoSplash>());
    f.loader->Show();
    EXPECT_FLOAT_EQ(f.loader->loaderLayoutElement->PreferredWidth(), 100.f);
    EXPECT_FLOAT_EQ(f.loader->loaderLayoutElement->PreferredHeight(), 50.f);
}

TEST(LoaderScreen, FadesInAndOutAndHandsThePictureBackWhenDestroyed) {
    LoaderFixture f(0.4f, 0.3f);
    f.loader->Show();
    // Show returns with the picture still transparent. The fade takes 0.4 s, so after 0.5 s it has
    // ended.
    EXPECT_FLOAT_EQ(f.loader->loaderImage->Alpha(), 0.f);
    f.world.Advance(0.5);
    EXPECT_FLOAT_EQ(f.loader->loaderImage->Alpha(), 1.f);
    EXPECT_FLOAT_EQ(f.loader->spinner->Alpha(), 1.f);
    f.loader->Hide();
    // With a fade the event waits for its end, 0.3 s later, so a caller must not take the return
    // of Hide for the end.
    EXPECT_EQ(f.hidden, 0);
    f.world.Advance(0.4);
    EXPECT_EQ(f.hidden, 1);
    EXPECT_FLOAT_EQ(f.loader->backImage->Alpha(), 0.f);
    // The loader pointer dangles from here on, so the check below reads the splash, which the
    // fixture owns too.
    engine::scene::DestroyImmediate(&f.loader->GetSceneObject());
    // The picture goes back once over the loader's whole life, counting the hide and the
    // destruction together.
    EXPECT_EQ(f.splash->unloads, 1);
}

TEST(UiManager, TheStartUpQueueMakesTheRootFromItsTemplate) {
    engine::testing::World world;
    engine::CaptureLog log;
    auto blueprint = engine::content::ContentManager::Load<SceneObject>("Blueprints/Gui/UiRoot");
    ASSERT_NE(blueprint, nullptr);
    Modules::General::InitializationQueue::InitializationQueue queue;
    bool completed = false;
    // The completion callback is attached before Apply, because the queue finishes inside that
    // call.
    queue.AddService<UiManager>(blueprint).SetOnComplete([&] { completed = true; }).Apply();
    EXPECT_TRUE(completed) << "no initialization step: it completes at once";
    auto root = Modules::General::Services::GetService<IUiManager>();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root.get(), static_cast<IUiManager*>(UiManager::Instance()));
    // These two must stop the test on failure, because the managers are dereferenced below.
    ASSERT_NE(root->ScreenManager(), nullptr);
    ASSERT_NE(root->PopupManager(), nullptr);
    EXPECT_NE(root->UiCamera(), nullptr);
    // The popup manager gets its camera from the root, so both must give the same one.
    EXPECT_EQ(root->PopupManager()->UiCamera(), root->UiCamera());
    // The template must bring the popups that other code shows by these built-in ids.
    EXPECT_TRUE(root->PopupManager()->ContainsItem(UiPopupType::Message));
    EXPECT_TRUE(root->PopupManager()->ContainsItem(UiPopupType::NoInternet));
    ASSERT_NE(root->MoneyWidget(), nullptr);
    root->MoneyWidget()->GetSceneObject().SetActive(false);
    EXPECT_EQ(root->MoneyWidget(), nullptr) << "only an active widget counts";
    const auto* declaration = engine::TypeOf<UiManager>().Info().StartUp();
    ASSERT_NE(declaration, nullptr);
    // Pins the place in the start-up order that the type declares; a change there has to be made
    // here too.
    EXPECT_EQ(declaration->order, 23);
    // Checked last, so it covers the loading, the queue and the lookups above.
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0u);
}
