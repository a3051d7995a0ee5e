/*
 * Turns a network's reports into events for listeners, adding the network and the module to each
 * one, so a listener attached to several networks can tell the senders apart. The module comes
 * from the virtual GetAdModule, which the derived implementor answers. Nothing is stored between
 * calls.
 */
#include "ads/Implementors/EventAdsImplementor.h"

namespace Modules::Advertising {

void EventAdsImplementor::Invoke_OnImpressionDataReceive(const std::string& impressionJsonData,
                                                         const std::string& adIdentifier, float revenue) {
    OnImpressionDataReceive.Raise(advertisingService, GetAdModule(), impressionJsonData, adIdentifier, revenue);
}

void EventAdsImplementor::Invoke_OnAdRequested(const std::string& adIdentifier) {
    OnAdRequested.Raise(advertisingService, GetAdModule(), adIdentifier);
}

// The delay comes before the result here, while OnAdShow and OnAdStarted take the result first; a
// new caller has to mind the order.
void EventAdsImplementor::Invoke_OnAdRespond(int delay, AdActionResultType responseResultType,
                                             const std::string& errorDescription, const std::string& adIdentifier) {
    OnAdRespond.Raise(advertisingService, GetAdModule(), delay, responseResultType, errorDescription, adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdShow(AdActionResultType responseResultType, int delay,
                                          const std::string& errorDescription, const std::string& adIdentifier) {
    OnAdShow.Raise(advertisingService, GetAdModule(), responseResultType, delay, errorDescription, adIdentifier);
}

// Carries no delay, but a second text, result, next to the error description.
void EventAdsImplementor::Invoke_OnAdHide(AdActionResultType responseResultType, const std::string& errorDescription,
                                          const std::string& adIdentifier, const std::string& result) {
    OnAdHide.Raise(advertisingService, GetAdModule(), responseResultType, errorDescription, adIdentifier, result);
}

void EventAdsImplementor::Invoke_OnAdClick(const std::string& adIdentifier) {
    OnAdClick.Raise(advertisingService, GetAdModule(), adIdentifier);
}

void EventAdsImplementor::Invoke_OnAdExpire(int delay, const std::string& adIdentifier) {
    OnAdExpire.Raise(advertisingService, GetAdModule(), delay, adIdentifier);
}

// Not an override, so code that holds just an IEventAds cannot raise it; a network calls it
// through EventAdsImplementor.
void EventAdsImplementor::Invoke_OnAdStarted(AdActionResultType responseResultType, int delay,
                                             const std::string& errorDescription, const std::string& adIdentifier) {
    OnAdStarted.Raise(advertisingService, GetAdModule(), responseResultType, delay, errorDescription, adIdentifier);
}

}  // namespace Modules::Advertising
