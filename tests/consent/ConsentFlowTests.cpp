// The consent flow: its decisions, the bound on start-up whatever the geolocation server does, the
// window's accept and link buttons, and the paths that go on without a usable window.
#include "ConsentFixture.h"
#include "RouteServer.h"

#include <thread>

namespace consenttest {
namespace {

using engine::platform::Preferences;

// Returns the members of a JSON object without its outer braces. `extra` is one or more complete
// members such as "ignoreCountry": true, and the comma is added only when it is not empty, so no
// trailing comma appears. `url` is pasted in unescaped and must hold no quote or backslash.
std::string SettingsFor(const std::string& url, const std::string& extra = "") {
    return R"("termsLink": "https://example.com/terms", "privacyLink": "https://example.com/privacy",
              "countryCodesForShowing": ["DE", "FR"], "countryRequestUrl": ")" +
           url + "\"" + (extra.empty() ? "" : ", " + extra);
}

// Each row gets its own server and environment, so neither stored consent nor request counts carry
// over to the next. The listed countries are DE and FR. XX stands for a readable but unlisted
// answer, and "de" shows that the comparison is case-sensitive.
TEST(ConsentFlow, DecidesByStoredConsentCountryAndSwitches) {
    struct Case {
        const char* name;
        Route reply;
        // "cons" is set to 1 before the flow starts.
        bool storedConsent;
        // More settings members, handed to SettingsFor.
        const char* extra;
        bool window;       // the window is shown
        bool confirmed;    // onConfirmed ran without a press
        bool storedAfter;  // "cons" is 1 afterwards
        bool asked;        // the server saw the country request
    } cases[] = {
        {"consented_listed", Route::Json(R"({"country_code": "DE"})"), true, "", false, true, true, true},
        {"ignore_country", Route::Json(R"({"country_code": "DE"})"), false, R"("ignoreCountry": true)", true, false,
         false, false},
        {"unlisted_set_anyway", Route::Json(R"({"country_code": "XX"})"), false, R"("setConsentEvenIfNotShown": true)",
         false, true, true, true},
        {"unlisted", Route::Json(R"({"country_code": "XX"})"), false, "", false, true, false, true},
        {"exact_compare", Route::Json(R"({"country_code": "de"})"), false, "", false, true, false, true},
        {"listed_no_consent", Route::Json(R"({"country_code": "FR"})"), false, "", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RouteServer server;
        server.Set("/country", c.reply);
        ConsentEnv env(c.name);
        env.WriteSettings(SettingsFor(server.Url("/country"), c.extra));
        env.WriteLocalization("[" + ConsentEnv::Entry("en-US") + "]");
        if (c.storedConsent) Preferences::SetInt("cons", 1);
        // Taken after the stored consent is seeded, so a flush caused by the seeding cannot pass
        // for one made by the flow.
        const int flushes = env.store->FlushCount();
        int confirmed = 0;
        env.Manager().HandleGdpr([&] { ++confirmed; });
        // With a request under way, onConfirmed must not run inside HandleGdpr itself. The row
        // that ignores the country has nothing to wait for, and its outcome is checked further
        // down.
        if (c.asked) {
            EXPECT_EQ(confirmed, 0) << "the flow waits for the country";
        }
        // A failed ASSERT leaves the whole test, so the remaining rows do not run.
        ASSERT_TRUE(env.StepUntil([&] { return env.Manager().PendingCountryRequests() == 0; }));
        // One more frame after the last request has ended, so that whatever the flow does with the
        // answer has happened before the checks.
        env.world->Step(1);

        EXPECT_EQ(env.Window() != nullptr, c.window) << env.LogText();
        EXPECT_EQ(confirmed, c.confirmed ? 1 : 0);
        EXPECT_EQ(Preferences::GetInt("cons") == 1, c.storedAfter);
        // Only rows where the flow itself had to write the consent must show a new flush. With
        // consent stored beforehand there is nothing new to save.
        if (c.storedAfter && !c.storedConsent) {
            EXPECT_GT(env.store->FlushCount(), flushes) << "consent is saved";
        }
        // The exact count also catches a repeated request, and for "ignore_country" a request that
        // should not be sent at all.
        EXPECT_EQ(server.Requests().size(), c.asked ? 1u : 0u);
    }
}

// The settings asking `url` for the country, and English texts.
void WriteAssets(ConsentEnv& env, const std::string& url) {
    env.WriteSettings(SettingsFor(url));
    env.WriteLocalization("[" + ConsentEnv::Entry("en-US") + "]");
}

// Frames of `dt` engine seconds until `done` holds or `realSeconds` of wall-clock time pass; the
// wall-clock seconds it took, or a negative value when `done` never held.
double RealSecondsUntil(ConsentEnv& env, const std::function<bool()>& done, float dt, double realSeconds) {
    // The steady clock never jumps back, so an adjustment of the system time cannot distort the
    // measurement.
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // `done` is tested before the first frame, so a condition that already holds returns almost
    // zero without stepping. The limit is looked at only between frames, which means that one long
    // Step can overrun it.
    while (!done()) {
        if (elapsed() > realSeconds) return -1.0;
        env.world->Step(1, dt);
    }
    return elapsed();
}

// Replies that take real time, and a reply without end.
class HostileServer {
public:
    std::string Url(const std::string& path) const { return server_.Url(path); }

private:
    // "/slow" gets a proper reply after a delay, and every other target gets the endless one. The
    // handler holds its connection for as long as it runs.
    test_support::LoopbackHttpServer server_{[](const test_support::HttpRequest& req, test_support::HttpConnection& c) {
        if (req.target == "/slow") {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the network's latency
            c.Send(test_support::HttpResponse(200, "OK", R"({"country_code": "XX"})"));
            return;
        }
        // No Content-Length is given and the JSON string is never closed. The client can tell
        // neither from the headers nor from the content that the body is complete, so it has to
        // stop by its own limit.
        c.Send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n{\"a\": \"");
        // 16 << 10 is 16384 bytes per send. The loop below ends only when the connection does, so
        // this tests a fast flood, where Trickle tests a slow drip.
        const std::string chunk(16 << 10, 'x');
        while (c.Alive()) c.Send(chunk);
    }};
};

TEST(ConsentFlow, TheTimeoutIsASecondOfRealTimeWhateverTheEngineClockDoes) {
    RouteServer server;
    server.Set("/country", Route::Stall());
    ConsentEnv env("stall_window");
    WriteAssets(env, server.Url("/country"));
    env.Manager().HandleGdpr([] {});
    // Thirty engine seconds go by in far less real time. If the timeout were counted in engine
    // time, the window would be open by now.
    env.world->Advance(30.0);
    EXPECT_EQ(env.Window(), nullptr) << "engine seconds are not the network's";
    // The measurement starts after Advance, while the request has been running since HandleGdpr.
    // The lower bound is therefore 0.8 and not a full second. A result of -1, for a window that
    // never came, fails the same check.
    const double took = RealSecondsUntil(
        env, [&] { return env.Window() != nullptr; }, 1.f / 60.f, 5.0);
    EXPECT_GE(took, 0.8) << "no country: consent is required, after the second";

    // A reply that takes a tenth of a real second is in time, however fast frames count engine time.
    HostileServer hostile;
    // At half an engine second per frame, two frames already make up a whole engine second. A
    // timeout on the engine clock would run out long before the 100 ms reply arrives.
    ConsentEnv slow("slow_reply");
    WriteAssets(slow, hostile.Url("/slow"));
    bool confirmed = false;
    slow.Manager().HandleGdpr([&] { confirmed = true; });
    EXPECT_GE(RealSecondsUntil(
                  slow, [&] { return confirmed; }, 0.5f, 5.0),
              0.0);
    // A request that timed out would have opened the window, as in the first half, because no
    // consent is stored here. Its absence shows that the answer was really used.
    EXPECT_EQ(slow.Window(), nullptr) << "the country was read: not listed, no window\n" << slow.LogText();
}

// Ten endpoints that give no usable country, each failing differently: no connection, silence, a
// drip, an error status, the wrong content, no end, or a URL that is not HTTP.
TEST(ConsentFlow, StartUpGoesOnWithinTheBoundWhateverTheServerDoes) {
    RouteServer server;
    HostileServer hostile;
    server.Set("/stall", Route::Stall());
    server.Set("/trickle", Route::Trickle());
    server.Set("/error", Route::Json(R"({"country_code": "DE"})", 500));
    server.Set("/html", Route::Html("<html><body>hello</body></html>"));
    server.Set("/nofield", Route::Json(R"({"country": "DE"})"));
    server.Set("/garbage", Route::Garbage());
    // Nothing listens on this port, so the connection is refused rather than left hanging.
    const std::string refused = "http://127.0.0.1:" + std::to_string(UnusedLoopbackPort()) + "/country";
    for (const std::string& url :
         {refused, server.Url("/stall"), server.Url("/trickle"), server.Url("/error"), server.Url("/html"),
          server.Url("/nofield"), server.Url("/garbage"), hostile.Url("/endless"),
          std::string("ftp://127.0.0.1/country"), std::string("not a url")}) {
        SCOPED_TRACE(url);
        ConsentEnv env("bound");
        env.WriteSettings(SettingsFor(url));
        env.WriteLocalization("[" + ConsentEnv::Entry("en-US") + "]");
        // With consent stored, an unknown country leads to onConfirmed and not to the window. The
        // callback therefore marks the moment when the flow stops waiting.
        Preferences::SetInt("cons", 1);
        bool confirmed = false;
        env.Manager().HandleGdpr([&] { confirmed = true; });
        double slowestFrame = 0;
        const auto start = std::chrono::steady_clock::now();
        const auto since = [](auto t) {
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
        };
        // The loop's limit of 2.5 seconds is the request's one second plus room for a slow
        // machine. It also keeps a flow that never confirms from hanging the test.
        while (!confirmed && since(start) < 2.5) {
            const auto frame = std::chrono::steady_clock::now();
            env.world->Step(1, 1.f / 60.f);
            // The longest single frame is kept, not the average, since one blocking call among
            // many quick frames would vanish in an average.
            slowestFrame = std::max(slowestFrame, since(frame));
        }
        // The value -1 marks a flow that never confirmed, which makes the check below fail.
        const double took = confirmed ? since(start) : -1.0;
        EXPECT_GE(took, 0.0) << "onConfirmed within the request's second and a little";
        EXPECT_LT(slowestFrame, 0.05) << "no frame blocks on the request";
        EXPECT_EQ(env.Window(), nullptr);
    }
}

// StartCountryRequest may run well before HandleGdpr. The flow then takes over that request
// together with its running time. The first half covers a request that has already timed out, the
// second one that is still open.
TEST(ConsentFlow, ARequestStartedEarlyIsTheOneTheFlowWaitsFor) {
    RouteServer server;
    server.Set("/country", Route::Stall());
    ConsentEnv env("early");
    WriteAssets(env, server.Url("/country"));
    // The loop below runs for 1100 ms, just past the request's second. Its frames have a dt of 0,
    // so engine time cannot be what ends the request.
    const auto started = std::chrono::steady_clock::now();
    env.Manager().StartCountryRequest();
    // The rest of the start-up takes its time: the request's second runs meanwhile.
    while (std::chrono::steady_clock::now() - started < std::chrono::milliseconds(1100)) env.world->Step(1, 0.f);
    env.Manager().HandleGdpr([] {});
    // Checked straight after HandleGdpr without a frame between: the time was already up, so the
    // window opens within the call.
    EXPECT_NE(env.Window(), nullptr) << "the second counted from the early start, and is over";
    EXPECT_EQ(server.Requests().size(), 1u);

    // Asked early and answered while the flow waits: the answer decides, and no second request goes.
    server.Set("/listed", Route::Json(R"({"country_code": "XX"})"));
    ConsentEnv answered("early_answer");
    WriteAssets(answered, server.Url("/listed"));
    answered.Manager().StartCountryRequest();
    bool confirmed = false;
    answered.Manager().HandleGdpr([&] { confirmed = true; });
    // XX is not among the listed countries, so this answer leads to onConfirmed. Engine time
    // stands still here too, and only the real reply can move the flow on.
    EXPECT_GE(RealSecondsUntil(
                  answered, [&] { return confirmed; }, 0.f, 5.0),
              0.0)
        << answered.LogText();
    EXPECT_EQ(answered.Window(), nullptr) << "not listed: no window";
    // The server counts over both halves: one request for "/country" and one for "/listed". A
    // second request from HandleGdpr would make it three.
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST(ConsentFlow, AnEmptyEndpointFailsAtOnce) {
    ConsentEnv env("no_endpoint");
    env.WriteSettings(SettingsFor(""));
    env.WriteLocalization("[" + ConsentEnv::Entry("en-US") + "]");
    Preferences::SetInt("cons", 1);
    bool confirmed = false;
    env.Manager().HandleGdpr([&] { confirmed = true; });
    // No frame has run yet: without an endpoint there is nothing to wait for, and the decision
    // falls inside HandleGdpr.
    EXPECT_TRUE(confirmed) << "the country is unknown, consent was stored";
    // The shipped setting: consent is asked everywhere, said once as information, not as an error.
    env.Manager().HandleGdpr([] {});
    EXPECT_EQ(env.log->Count(engine::LogLevel::Error), 0u) << env.LogText();
    // Counts over both HandleGdpr calls above, so a message repeated on each call would give 2.
    int told = 0;
    for (const std::string& line : env.log->Messages(engine::LogLevel::Info))
        if (line.find("consent is asked everywhere") != std::string::npos) ++told;
    EXPECT_EQ(told, 1);
}

TEST(ConsentFlow, AcceptStoresConsentThenConfirmsAndTheLinksKeepTheWindow) {
    ConsentEnv env("accept");
    // Ignoring the country opens the window inside HandleGdpr, so this test needs neither a server
    // nor any waiting.
    env.WriteSettings(SettingsFor("", R"("ignoreCountry": true)"));
    env.WriteLocalization("[" + ConsentEnv::Entry("en-US") + "]");
    const int flushes = env.store->FlushCount();
    int confirmed = 0;
    env.Manager().HandleGdpr([&] {
        // The checks sit inside the callback because the order matters: by the time the game goes
        // on, the consent must already be stored and flushed. Checks after the click could not
        // tell which came first.
        ++confirmed;
        EXPECT_EQ(Preferences::GetInt("cons"), 1) << "stored before the game goes on";
        EXPECT_GT(env.store->FlushCount(), flushes) << "and saved";
    });
    GDPRWindowController* window = env.Window();
    ASSERT_NE(window, nullptr);
    // The parts come from the window's own scene object, so every click has to come before the
    // frame that removes the window.
    const WindowParts parts(window->GetSceneObject());

    parts.Click("TermsButton");
    parts.Click("PrivacyButton");
    env.world->Step(1);
    EXPECT_EQ(env.device->opened,
              (std::vector<std::string>{"https://example.com/terms", "https://example.com/privacy"}));
    EXPECT_NE(env.Window(), nullptr) << "the links leave the window open";
    EXPECT_EQ(confirmed, 0);

    parts.Click("AcceptButton");
    // The callback runs within the click itself, before the next frame.
    EXPECT_EQ(confirmed, 1);
    EXPECT_TRUE(env.Manager().HasUserConsent());
    env.world->Step(1);
    // Looked up again through the environment, since the `window` pointer must not be used once
    // the window is gone.
    EXPECT_EQ(env.Window(), nullptr) << "gone at the end of the frame";
}

// Each row takes away one thing the window needs: the settings, the texts, the template, or the
// controller on the template. The flow must still confirm exactly once, so that a broken
// installation does not lock the player out.
TEST(ConsentFlow, WithoutAUsableWindowTheGameGoesOnWithoutConsent) {
    struct Case {
        const char* name;
        bool settings, localization, withTemplate, withController;
    } cases[] = {
        {"no_settings", false, true, true, true},
        {"no_texts", true, false, true, true},
        {"no_template", true, true, false, true},
        {"no_controller", true, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ConsentEnv env(c.name);
        if (c.settings) env.WriteSettings(SettingsFor("", R"("ignoreCountry": true)"));
        if (c.localization) env.WriteLocalization("[" + ConsentEnv::Entry("en-US") + "]");
        if (c.withTemplate) env.MakeWindowTemplate(c.withController);
        int confirmed = 0;
        env.Manager(c.withTemplate).HandleGdpr([&] { ++confirmed; });
        env.world->Step(1);
        EXPECT_EQ(confirmed, 1);
        // Tests for the key and not its value, as a stored 0 would also be a recorded answer.
        EXPECT_FALSE(Preferences::HasKey("cons")) << "asked again at the next start";
        EXPECT_EQ(env.Window(), nullptr);
        EXPECT_GE(env.log->Count(engine::LogLevel::Error), 1u);
        // Nothing is checked afterwards: the call passes if it returns with the empty callback.
        env.Manager(false).HandleGdpr({});  // a missing onConfirmed is tolerated
    }
}

TEST(ConsentFlow, TheWindowWithoutConsentStoresNothing) {
    ConsentEnv env("without_consent");
    env.WriteSettings(SettingsFor(""));
    env.WriteLocalization("[" + ConsentEnv::Entry("en-US") + "," + ConsentEnv::Entry("de-DE", "Kopf") + "]");
    // The code is written in the opposite case to the entry "de-DE". The header "Kopf" below,
    // which only that entry has, proves that the match ignores case.
    env.Manager().ShowGdprWithoutConsentWithLanguage("DE-de");
    GDPRWindowController* window = env.Window();
    ASSERT_NE(window, nullptr);
    const WindowParts parts(window->GetSceneObject());
    EXPECT_EQ(parts.Label("Header").Text(), "Kopf");
    parts.Click("AcceptButton");
    env.world->Step(1);
    // The same button stores consent when the window comes from HandleGdpr. Here it only closes
    // the window.
    EXPECT_FALSE(Preferences::HasKey("cons"));
    EXPECT_EQ(env.Window(), nullptr);
}

TEST(ConsentFlow, TheManagerLogsItsVersion) {
    ConsentEnv env("version");
    env.WriteSettings(SettingsFor(""));
    env.WriteLocalization("[]");
    env.Manager();
    // The expected text includes the version number, so a change of version in the manager needs
    // this line changed as well.
    EXPECT_TRUE(env.log->Contains("[Korvane User Consent Manager] 2.7 version initialized!"));
}

TEST(ConsentWindow, LabelsFontsAndBlocksFollowTheLanguage) {
    ConsentEnv env("window_setup");
    env.MakeWindowTemplate();
    auto& window = engine::scene::Instantiate(env.windowTemplate.get());
    auto& controller = *window.GetComponent<GDPRWindowController>();
    const WindowParts parts(window);

    // The last three arguments choose the treatment by script: the first is for Hindi, the second
    // lets the description overflow, and the third is for Thai. One flag is set per instance here.
    controller.Initialize({}, "हिंदी", "विवरण", "शर्तें", "गोपनीयता", "t", "p", "स्वीकार", true, false, false);
    EXPECT_EQ(parts.Label("Header").FontName(), "Chankaya");
    EXPECT_EQ(parts.Label("Header").Text(), UnicodeToKruti::Convert("हिंदी"));
    EXPECT_EQ(parts.Label("Accept").Text(), UnicodeToKruti::Convert("स्वीकार"));
    EXPECT_EQ(parts.Label("Description").Text(), "विवरण") << "set, unconverted";
    // In Hindi the plain description is hidden and HindiBlock is shown in its place, which is why
    // the description can stay unconverted.
    EXPECT_FALSE(parts.Child("Description").ActiveSelf());
    EXPECT_TRUE(parts.Child("HindiBlock").ActiveSelf());

    // A fresh instance for each script, because Initialize changes fonts, sizes and visibility,
    // and leftovers from the Hindi run could hide a missing setting.
    auto& thai = engine::scene::Instantiate(env.windowTemplate.get());
    const WindowParts thaiParts(thai);
    thai.GetComponent<GDPRWindowController>()->Initialize({}, "h", "d", "t", "p", "", "", "a", false, false, true);
    EXPECT_EQ(thaiParts.Label("Description").FontName(), "Thai");
    EXPECT_EQ(thaiParts.Label("Header").ResizeTextMaxSize(), 80);
    EXPECT_EQ(thaiParts.Label("Description").ResizeTextMaxSize(), 120);
    // The terms label is checked by its fixed font size, whereas the two labels above are checked
    // by the upper limit of their automatic sizing.
    EXPECT_EQ(thaiParts.Label("Terms").FontSize(), 80);

    auto& arabic = engine::scene::Instantiate(env.windowTemplate.get());
    const WindowParts arabicParts(arabic);
    arabic.GetComponent<GDPRWindowController>()->Initialize({}, "h", "d", "t", "p", "", "", "a", false, true, false);
    EXPECT_EQ(arabicParts.Label("Accept").FontName(), "Default");
    EXPECT_EQ(arabicParts.Label("Description").HorizontalOverflow(), engine::ui::HorizontalWrapMode::Overflow);
    // Only the description may run past its width. The header goes on wrapping even with the same
    // flag set.
    EXPECT_EQ(arabicParts.Label("Header").HorizontalOverflow(), engine::ui::HorizontalWrapMode::Wrap);
}

}  // namespace
}  // namespace consenttest
