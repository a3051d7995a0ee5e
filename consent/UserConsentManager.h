#pragma once
// Settles data-processing consent before the rest of the game starts. From the stored flag "cons", the
// settings' country rule and the country an IP-geolocation service reports, HandleGdpr either confirms
// at once or shows the consent window, whose accept button stores consent and then confirms. The
// country request has a 1-second timeout in wall-clock time (also on the virtual clock of a headless
// run) and is checked once a frame, so start-up never blocks and always reaches its decision. The
// runner starts the request before it opens the window (StartCountryRequest), so the wait overlaps
// the rest of the start-up. One manager per run, created on first use.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "consent/UserConsentLocalization.h"
#include "consent/UserConsentSettings.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/meta/TypeRegistry.h"

namespace engine::platform {
class WebRequest;
}

class UserConsentManager {
public:
    using Callback = std::function<void()>;

    static constexpr int ManagerVersionMajor = 2;
    static constexpr int ManagerVersionMinor = 7;
    static constexpr int ManagerVersionBuild = 0;
    static constexpr bool release = true;
    static constexpr const char* PlayerPrefsConsentKey = "cons";
    static constexpr const char* GDPRSettingsFileName = "UserConsentSettings";
    static constexpr const char* GDPRLocalizationFileName = "UserConsentLocalization";
    // Wall-clock seconds the country request may take.
    static constexpr double CountryRequestTimeout = 1.0;
    // The reply is a small JSON object; anything longer is not one.
    static constexpr size_t CountryReplyMaxBytes = 64u << 10;

    // The reply of the geolocation request; a reply without the field leaves the code empty.
    struct IpApiData {
        std::string country_code;
        // Throws for text the JSON reader refuses.
        static IpApiData CreateFromJSON(const std::string& jsonString);
    };

    static UserConsentManager& Instance();

    // Loads the settings and the texts (which detects the device's language) and logs the version.
    UserConsentManager();
    ~UserConsentManager();
    UserConsentManager(const UserConsentManager&) = delete;
    UserConsentManager& operator=(const UserConsentManager&) = delete;

    // Runs the consent flow; returns once it waits for the country, or after the whole flow when nothing
    // is awaited. `onConfirmed` runs once consent is given or not needed; it may be empty. Without the
    // settings, the texts or a usable window, it runs without consent being stored (asked again next start).
    void HandleGdpr(Callback onConfirmed);
    // Sends the country request now (when the settings ask for one), for the next HandleGdpr to
    // use instead of a request of its own: its timeout then runs from here.
    void StartCountryRequest();
    bool HasUserConsent() const { return _hasUserConsent; }
    // Stores "cons" = 1 and saves the store.
    void SetConsent();
    // The window without a confirmation and without storing consent on accept.
    void ShowGdprWithoutConsent();
    void ShowGdprWithoutConsentWithLanguage(const std::string& languageIso);

    // Flows waiting for their country request.
    size_t PendingCountryRequests() const { return pending.size(); }
    const std::shared_ptr<UserConsentSettings>& Settings() const { return _userConsentSettings; }
    const std::shared_ptr<UserConsentLocalization>& Localization() const { return _userConsentLocalization; }

private:
    struct Pending {
        std::shared_ptr<engine::platform::WebRequest> request;
        Callback onConfirmed;
    };

    std::shared_ptr<engine::platform::WebRequest> SendCountryRequest(const std::string& url) const;
    void CheckCountryRequests();
    // Decides a flow whose country request is done.
    void Conclude(Pending flow);
    static std::optional<std::string> CountryOf(const engine::platform::WebRequest& request);
    void Decide(bool required, const Callback& onConfirmed);
    void ShowGdprScreen(const Callback& onConfirmed, bool ignoreConsent);
    static void Confirm(const Callback& onConfirmed);

    bool _hasUserConsent = false;
    bool toldNoCountryAddress = false;
    std::shared_ptr<UserConsentSettings> _userConsentSettings;
    std::shared_ptr<UserConsentLocalization> _userConsentLocalization;
    std::vector<Pending> pending;
    std::shared_ptr<engine::platform::WebRequest> early;  // sent by StartCountryRequest, not yet used
    engine::HookId hook = 0;
};
ENGINE_DECLARE_TYPE(UserConsentManager::IpApiData);
