/*
 * Takes each consent request through one chain: read the stored flag, find out whether the country
 * needs consent, then confirm or show the window. HandleGdpr decides at once when no country has
 * to be asked for. Otherwise it parks the flow in `pending`, and the frame hook later passes it to
 * CheckCountryRequests, Conclude and Decide. A request sent ahead by StartCountryRequest waits in
 * `early` until the next HandleGdpr takes it over. Failures lean two ways: an unknown country
 * counts as needing consent, while a missing asset or window lets the game go on without storing
 * any.
 */
#include "consent/UserConsentManager.h"

#include <exception>

#include "consent/GDPRWindowController.h"
#include "engine/content/ContentManager.h"
#include "engine/core/base/Log.h"
#include "engine/core/text/Format.h"
#include "engine/platform/web/WebClient.h"
#include "engine/platform/web/WebRequest.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "foundation/Json/Json.h"
#include "foundation/Storage/CustomPlayerPrefs.h"

namespace {

using Modules::General::HelperClasses::CustomPlayerPrefs;

const char* const LogPrefix = "[Korvane User Consent Manager] ";

}  // namespace

UserConsentManager::IpApiData UserConsentManager::IpApiData::CreateFromJSON(const std::string& jsonString) {
    return Ondrel::Json::Deserialize<IpApiData>(std::optional<std::string_view>(jsonString));
}

UserConsentManager& UserConsentManager::Instance() {
    return engine::Systems::Get<UserConsentManager>();
}

UserConsentManager::UserConsentManager() {
    using engine::content::ContentManager;
    _userConsentSettings = ContentManager::Load<UserConsentSettings>(GDPRSettingsFileName);
    _userConsentLocalization = ContentManager::Load<UserConsentLocalization>(GDPRLocalizationFileName);
    if (!_userConsentSettings) engine::Log::Error(std::string(LogPrefix) + "no " + GDPRSettingsFileName + " asset");
    if (!_userConsentLocalization)
        engine::Log::Error(std::string(LogPrefix) + "no " + GDPRLocalizationFileName + " asset");
    // After the web client's progress in the same frame, so a reply is seen the frame it completes.
    hook = engine::FrameHooks::Add(engine::FramePhase::AfterMainQueue, 100, [this] { CheckCountryRequests(); });
    // With the constants 2, 7 and 0 this logs "2.7 version initialized!"; the other branch would
    // log "2.7rc0 version initialized!".
    if (release)
        engine::Log::Info(engine::Format(std::string(LogPrefix) + "{0}.{1} version initialized!", ManagerVersionMajor,
                                         ManagerVersionMinor));
    else
        engine::Log::Info(engine::Format(std::string(LogPrefix) + "{0}.{1}rc{2} version initialized!",
                                         ManagerVersionMajor, ManagerVersionMinor, ManagerVersionBuild));
}

UserConsentManager::~UserConsentManager() {
    // The hook's function holds `this`, so it has to be gone before the members are.
    engine::FrameHooks::Remove(hook);
    // The web client may be gone already (it aborts what is in flight when it goes).
    if (engine::Systems::TryGet<engine::platform::WebClient>()) {
        for (Pending& flow : pending) flow.request->Dispose();
        if (early) early->Dispose();
    }
}

void UserConsentManager::HandleGdpr(Callback onConfirmed) {
    // HasUserConsent answers false until this line or SetConsent has run, even when consent is
    // already stored.
    _hasUserConsent = CustomPlayerPrefs::GetInt(PlayerPrefsConsentKey) > 0;
    if (!_userConsentSettings || !_userConsentLocalization) {
        engine::Log::Error(std::string(LogPrefix) + "consent cannot be asked without its assets; going on without it");
        Confirm(onConfirmed);
        return;
    }
    if (_userConsentSettings->IgnoreCountry()) {
        Decide(true, onConfirmed);
        return;
    }
    const std::string& url = _userConsentSettings->CountryRequestUrl();
    if (url.empty()) {
        // An empty address is the shipped setting: no country is asked for, so consent is asked for
        // everywhere. Said once per run, as information.
        if (!toldNoCountryAddress) {
            toldNoCountryAddress = true;
            engine::Log::Info(std::string(LogPrefix) +
                              "no country request address is set (countryRequestUrl); consent is asked everywhere");
        }
        Decide(_userConsentSettings->IsRequiredToShowForCountryCode(std::string()), onConfirmed);
        return;
    }
    // The early request serves only if the address is still the same; one for another address is
    // dropped and a new request sent.
    const bool sentEarly = early && early->Url() == url;
    auto request = sentEarly ? std::move(early) : SendCountryRequest(url);
    early.reset();
    if (sentEarly) {
        // A start-up slower than the timeout finds the answer (or the timeout) already there:
        // decided now, not a frame later.
        engine::platform::WebClient::Current().Update();
        if (request->IsDone()) {
            // The request and the callback move into the flow, and the return keeps them from
            // being queued again below.
            Conclude(Pending{std::move(request), std::move(onConfirmed)});
            return;
        }
    }
    pending.push_back(Pending{std::move(request), std::move(onConfirmed)});
}

void UserConsentManager::StartCountryRequest() {
    // A second call while an early request is still unused changes nothing, so its timeout is not
    // restarted.
    if (early || !_userConsentSettings || !_userConsentLocalization || _userConsentSettings->IgnoreCountry()) return;
    const std::string& url = _userConsentSettings->CountryRequestUrl();
    if (url.empty()) return;
    early = SendCountryRequest(url);
    // Starts connecting now rather than at the first frame.
    engine::platform::WebClient::Current().Update();
}

// Both limits are set before Send. They are 1 second each, and a body may reach 64 << 10 = 65536
// bytes.
std::shared_ptr<engine::platform::WebRequest> UserConsentManager::SendCountryRequest(const std::string& url) const {
    auto request = engine::platform::WebRequest::Get(url);
    request->SetTimeout(CountryRequestTimeout);
    request->SetConnectTimeout(CountryRequestTimeout);
    request->SetMaxBodyBytes(CountryReplyMaxBytes);
    request->Send();
    return request;
}

// Flows are concluded in the order they were queued. A callback may call HandleGdpr, which appends
// to `pending` and would invalidate the iterator if flows were concluded inside the loop.
void UserConsentManager::CheckCountryRequests() {
    if (pending.empty()) return;
    // Decisions may start new flows (or show the window); take the finished ones out first.
    std::vector<Pending> finished;
    for (auto it = pending.begin(); it != pending.end();) {
        if (it->request->IsDone()) {
            finished.push_back(std::move(*it));
            it = pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& flow : finished) Conclude(std::move(flow));
}

// Takes the flow by value, so the request and the callback outlive any change to `pending`. The
// country is read before Dispose ends the request. Without settings the answer is that consent is
// required.
void UserConsentManager::Conclude(Pending flow) {
    const std::optional<std::string> country = CountryOf(*flow.request);
    flow.request->Dispose();
    Decide(!_userConsentSettings || _userConsentSettings->IsRequiredToShowForCountryCode(country), flow.onConfirmed);
}

// Turns every failure handled here into an empty code, which the settings treat as needing
// consent. A reply of {"country_code":"DE"} answers "DE".
std::optional<std::string> UserConsentManager::CountryOf(const engine::platform::WebRequest& request) {
    if (request.Error() != engine::platform::WebError::None) {
        engine::Log::Warning(std::string(LogPrefix) + "country request failed: " + request.ErrorMessage());
        return std::string();
    }
    try {
        return IpApiData::CreateFromJSON(request.Text()).country_code;
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string(LogPrefix) + "country reply is not readable: " + e.what());
        return std::string();
    }
}

// `required` is false only when the settings said so, which is why the lines after the first
// branch use them without a check. A player who already consented is confirmed without a window.
void UserConsentManager::Decide(bool required, const Callback& onConfirmed) {
    if (required) {
        if (_hasUserConsent)
            Confirm(onConfirmed);
        else
            ShowGdprScreen(onConfirmed, false);
        return;
    }
    if (_userConsentSettings->SetConsentEvenIfNotShown()) SetConsent();
    Confirm(onConfirmed);
}

// The store is saved right away instead of waiting for a later save. HandleGdpr counts any stored
// value above 0 as consent.
void UserConsentManager::SetConsent() {
    CustomPlayerPrefs::SetInt(PlayerPrefsConsentKey, 1);
    CustomPlayerPrefs::Save();
    _hasUserConsent = true;
}

void UserConsentManager::ShowGdprWithoutConsent() {
    ShowGdprScreen({}, true);
}

void UserConsentManager::ShowGdprWithoutConsentWithLanguage(const std::string& languageIso) {
    // The language stays set for later windows too, until SelectDeviceLanguage or another
    // SetLanguage replaces it.
    if (_userConsentLocalization) _userConsentLocalization->SetLanguage(languageIso);
    ShowGdprWithoutConsent();
}

// `ignoreConsent` makes accepting only close the window. The paths that fail still confirm, so the
// caller is not left waiting, but they leave the stored flag alone.
void UserConsentManager::ShowGdprScreen(const Callback& onConfirmed, bool ignoreConsent) {
    const auto blueprint = _userConsentSettings ? _userConsentSettings->PopupBlueprint() : nullptr;
    if (!blueprint || !_userConsentLocalization) {
        engine::Log::Error(std::string(LogPrefix) + "no consent window template; going on without consent");
        Confirm(onConfirmed);
        return;
    }
    engine::scene::SceneObject& window = engine::scene::Instantiate(blueprint.get());
    auto* controller = window.GetComponent<GDPRWindowController>();
    if (!controller) {
        engine::Log::Error(std::string(LogPrefix) +
                           "the consent window has no GDPRWindowController; going on without consent");
        // The window is already in the scene at this point and has no controller to close it.
        engine::scene::Destroy(&window);
        Confirm(onConfirmed);
        return;
    }
    const UserConsentLocalization& texts = *_userConsentLocalization;
    engine::Ref<engine::scene::SceneObject> windowRef(window);
    // Runs long after this method has returned, so it captures by value and asks windowRef whether
    // the window still exists before destroying it.
    auto onAccept = [ignoreConsent, windowRef] {
        if (!ignoreConsent) Instance().SetConsent();
        if (auto* live = windowRef.Get()) engine::scene::Destroy(live);
    };
    // The order of the arguments matters: several neighbours share a type, and the compiler would
    // not notice swapped texts or links, nor swapped Hindi, overflow and Thai flags.
    controller->Initialize(onAccept, texts.GetGDPRHeaderLocalized(), texts.GetGDPRDescriptionLocalized(),
                           texts.GetGDPRTermsButtonTextLocalized(), texts.GetGDPRPrivacyButtonTextLocalized(),
                           _userConsentSettings->TermsLink(), _userConsentSettings->PrivacyLink(),
                           texts.GetAcceptText(), texts.GetIsHindi(), texts.IsOverflowRequired(), texts.GetIsThai());
    // Attached apart from onAccept and after it, since consent is to be stored before the caller
    // goes on. An empty callback adds no listener.
    if (onConfirmed) controller->AddOnClickListener(onConfirmed);
    engine::Log::Info(std::string(LogPrefix) + "consent window shown");
}

void UserConsentManager::Confirm(const Callback& onConfirmed) {
    if (onConfirmed) onConfirmed();
}

ENGINE_REGISTER_TYPE(UserConsentManager::IpApiData) {
    r.Name("UserConsentManager+IpApiData").Field("country_code", &UserConsentManager::IpApiData::country_code);
}
