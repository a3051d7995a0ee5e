/*
 * Collects the networks that can serve one kind of ad and relays their events with the current
 * placement added. Initialize puts each suitable network into a waiting list and subscribes to it;
 * a successful start moves it to the active list, which FindAvailable searches in order. Events
 * from a network pass through the handlers here, which update the showing flag, the stored ad
 * identifier and the pending hide callback before listeners are told. This class only clears the
 * flag and the callback; setting them, and the placement, is left to deriving classes.
 */
#pragma once
// Between the ad manager and the networks: one controller per ad module keeps the networks that offer
// the module and started successfully (in the order they finished starting), forwards a show to the
// first one with an ad, tracks whether its module is showing, and turns the networks' events into its
// own. Every subscription it makes is bound to the controller's lifetime.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdModuleNames.h"
#include "ads/Implementors/EventAdsImplementor.h"
#include "engine/core/base/Lifetime.h"
#include "engine/core/meta/Event.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::Advertising {

using General::ServicesInitialization::IInitializable;
using General::ServicesInitialization::InitializationStatus;

// One started network as a controller sees it.
template <class T>
struct AdvertisingServiceInfo {
    // Shared ownership keeps the network alive as long as the controller lists it.
    std::shared_ptr<IAdvertisingService> advertisingService;
    // The network's module for this kind of ad, as found by FirstElementOf; availability is asked
    // of it, not of the service.
    std::shared_ptr<T> controlledElement;
    // The ad identifier of the last successful load.
    std::string unitId;
};

// T is the module interface of one ad kind. It must be reachable by a dynamic cast from the
// entries of SupportedAdsModules and offer the events subscribed to in SubscribeOnServiceEvents.
template <class T>
class AdvertisingController {
public:
    using ResultCallback = std::function<void(AdActionResultType)>;
    using ServiceInfo = AdvertisingServiceInfo<T>;

    AdvertisingController() = default;
    // The subscribed handlers hold this object's address, so a copy would receive none of the
    // events. Declaring the copy operations as deleted also rules out moving.
    AdvertisingController(const AdvertisingController&) = delete;
    AdvertisingController& operator=(const AdvertisingController&) = delete;
    virtual ~AdvertisingController() = default;

    // The delay comes before the result here, while OnAdShow and OnAdStarted have the result
    // first; handlers cannot be swapped between them.
    engine::Event<AdModule, int /*delay*/, AdActionResultType, const std::string& /*errorDescription*/,
                  const std::string& /*adIdentifier*/>
        OnAdRespond;
    engine::Event<AdModule, AdActionResultType, int /*delay*/, const std::string& /*errorDescription*/,
                  const std::string& /*adIdentifier*/, const std::string& /*placement*/>
        OnAdShow;
    // The arguments have the same meaning and order as those of OnAdShow.
    engine::Event<AdModule, AdActionResultType, int, const std::string&, const std::string&, const std::string&>
        OnAdStarted;
    engine::Event<AdModule, AdActionResultType, const std::string& /*errorDescription*/,
                  const std::string& /*adIdentifier*/>
        OnAdHide;
    engine::Event<AdModule, const std::string& /*adIdentifier*/, const std::string& /*placement*/> OnAdClick;

    // Subscribes to every network that offers this module; a network joins the list once it reports
    // a successful start.
    void Initialize(const std::vector<std::shared_ptr<IAdvertisingService>>& advertisingServices) {
        for (const auto& service : advertisingServices) {
            if (!service) continue;
            auto element = FirstElementOf(*service);
            // A network without a module of this kind is neither queued nor listened to.
            if (!element) continue;
            // Queued before the subscription, because the start handler ignores a network it
            // cannot find in this list.
            pending_.push_back(service);
            service->OnServiceInitialized.Add(Owner(), {this, &AdvertisingController::Service_OnServiceInitialized});
            // Ad events are followed from now on, not from the successful start, so a network
            // still waiting is relayed to listeners too.
            SubscribeOnServiceEvents(*element);
        }
    }

    bool IsShowing() const { return isShowing; }
    const std::string& AdvertisingPlacement() const { return advertisingPlacement; }
    // A reference to the live list, which grows whenever another network finishes starting.
    const std::vector<ServiceInfo>& AdvertisingServiceInfos() const { return advertisingServiceInfos; }

protected:
    engine::Owner Owner() const { return anchor_.GetOwner(); }

    // Takes the first match in the network's own order; further modules of the same kind in one
    // network are ignored. Null means that the network does not offer this kind.
    static std::shared_ptr<T> FirstElementOf(const IAdvertisingService& service) {
        for (const auto& module : service.SupportedAdsModules())
            if (auto element = std::dynamic_pointer_cast<T>(module)) return element;
        return nullptr;
    }

    // Called once for each suitable network during Initialize. An override that still wants the
    // handlers below has to call this version as well.
    virtual void SubscribeOnServiceEvents(T& element) {
        const auto owner = Owner();
        element.OnAdClick.Add(owner, {this, &AdvertisingController::AdvertisingService_OnAdClick});
        // The handler is called virtually inside the lambda, so a deriving class's override
        // receives the event.
        element.OnAdShow.Add(
            owner, [this](IAdvertisingService& s, AdModule m, AdActionResultType r, int d, const std::string& e,
                          const std::string& id) { AdvertisingService_OnAdShow(s, m, r, d, e, id); });
        element.OnAdStarted.Add(
            owner, [this](IAdvertisingService& s, AdModule m, AdActionResultType r, int d, const std::string& e,
                          const std::string& id) { AdvertisingService_OnAdStarted(s, m, r, d, e, id); });
        element.OnAdHide.Add(owner, {this, &AdvertisingController::AdvertisingService_OnAdHide});
        element.OnAdExpire.Add(owner, {this, &AdvertisingController::AdvertisingService_OnAdExpire});
        element.OnAdRequested.Add(owner, {this, &AdvertisingController::AdvertisingService_OnAdRequested});
        element.OnAdRespond.Add(owner, {this, &AdvertisingController::AdvertisingService_OnAdRespond});
        element.OnImpressionDataReceive.Add(owner,
                                            {this, &AdvertisingController::AdvertisingService_OnImpressionDataReceive});
    }

    virtual void AdvertisingService_OnAdShow(IAdvertisingService& service, AdModule module, AdActionResultType result,
                                             int delay, const std::string& errorDescription,
                                             const std::string& adIdentifier) {
        // Only a failure ends the showing state here; after a successful show the flag stays until
        // the hide arrives. The callback hears of the failure before the OnAdShow listeners do.
        if (result == AdActionResultType::Error) {
            isShowing = false;
            // Kept: the hide that may follow still answers the request with its result.
            if (advertisingHideCallback) advertisingHideCallback(AdActionResultType::Error);
        }
        CustomDebug::Log("On " + service.ServiceName() + " AdShow: AdType = " + AdModuleName(module) + "; ",
                         adIdentifier, errorDescription, delay);
        OnAdShow.Raise(module, result, delay, errorDescription, adIdentifier, advertisingPlacement);
    }

    // Passes the event on with the placement added; the showing flag and the callback are left
    // alone.
    virtual void AdvertisingService_OnAdStarted(IAdvertisingService&, AdModule module, AdActionResultType result,
                                                int delay, const std::string& errorDescription,
                                                const std::string& adIdentifier) {
        OnAdStarted.Raise(module, result, delay, errorDescription, adIdentifier, advertisingPlacement);
    }

    // Ends a show in a fixed order: the flag is cleared first, so listeners and the callback
    // already see IsShowing as false, then OnAdHide is raised, and the request is answered last.
    // The callback is taken out of its member before it runs, so a new one that it stores is not
    // wiped afterwards. The last argument from the network is ignored.
    void AdvertisingService_OnAdHide(IAdvertisingService& service, AdModule module, AdActionResultType result,
                                     const std::string& errorDescription, const std::string& adIdentifier,
                                     const std::string&) {
        isShowing = false;
        CustomDebug::Log("On " + service.ServiceName() + " AdHide: AdType = " + AdModuleName(module) + "; ",
                         adIdentifier, errorDescription);
        OnAdHide.Raise(module, result, errorDescription, adIdentifier);
        // The request is finished: a stray later event must not answer (or pay) it again.
        if (auto callback = std::exchange(advertisingHideCallback, nullptr)) callback(result);
    }

    void AdvertisingService_OnAdClick(IAdvertisingService& service, AdModule module, const std::string& adIdentifier) {
        CustomDebug::Log("On " + service.ServiceName() + " AdClick: AdType = " + AdModuleName(module) +
                         "; AdId = " + adIdentifier + ";");
        // The network reports no placement with a click, so the controller's current one is added.
        OnAdClick.Raise(module, adIdentifier, advertisingPlacement);
    }

    // Only logged: the stored unitId stays, and whether an ad is ready is asked of the module
    // itself in FindAvailable.
    void AdvertisingService_OnAdExpire(IAdvertisingService& service, AdModule module, int delay,
                                       const std::string& adIdentifier) {
        CustomDebug::Log("On " + service.ServiceName() + " AdExpire: AdType = " + AdModuleName(module) +
                         "; AdId = " + adIdentifier + "; Delay = " + std::to_string(delay));
    }

    void AdvertisingService_OnAdRequested(IAdvertisingService& service, AdModule module,
                                          const std::string& adIdentifier) {
        CustomDebug::Log("On " + service.ServiceName() + " AdRequested: AdType = " + AdModuleName(module) +
                         "; AdId = " + adIdentifier);
    }

    void AdvertisingService_OnAdRespond(IAdvertisingService& service, AdModule module, int delay,
                                        AdActionResultType result, const std::string& errorDescription,
                                        const std::string& adIdentifier) {
        // The identifier is stored with the entry whose service is the same object as the sender.
        // A failed load keeps the previous identifier, and a network not yet in the active list
        // has no entry to store it in; listeners are told in each case.
        if (result == AdActionResultType::Success) {
            for (auto& info : advertisingServiceInfos)
                if (info.advertisingService.get() == &service) info.unitId = adIdentifier;
        }
        CustomDebug::Log("On " + service.ServiceName() + " AdRespond: AdType = " + AdModuleName(module) + "; ",
                         adIdentifier, errorDescription, delay);
        OnAdRespond.Raise(module, delay, result, errorDescription, adIdentifier);
    }

    // Only the identifier is logged; the data string and the number are not passed on.
    void AdvertisingService_OnImpressionDataReceive(IAdvertisingService& service, AdModule module, const std::string&,
                                                    const std::string& adIdentifier, float) {
        CustomDebug::Log("On " + service.ServiceName() + " ImpressionDataReceive: AdType = " + AdModuleName(module) +
                         "; AdId = " + adIdentifier + ";");
    }

    void Service_OnServiceInitialized(IInitializable& initializable, InitializationStatus status) {
        // A failed start leaves both the subscription and the waiting entry in place, so a later
        // success is still accepted.
        if (status != InitializationStatus::Success) return;
        // Unsubscribed after the first success, so that one network is not handled twice.
        initializable.OnServiceInitialized.Remove({this, &AdvertisingController::Service_OnServiceInitialized});
        // The waiting list holds IAdvertisingService pointers while the event gives the
        // IInitializable part of the object. The two addresses can differ within one object, so
        // the stored pointer is converted before the comparison.
        auto it = std::find_if(pending_.begin(), pending_.end(),
                               [&](const auto& s) { return static_cast<IInitializable*>(s.get()) == &initializable; });
        if (it == pending_.end()) return;
        // Copied before the erase, which destroys the list's own pointer and invalidates the
        // iterator.
        auto service = *it;
        pending_.erase(it);
        // Appending here sets the priority: if A and B were given in this order but B starts
        // first, the list is B, A and B is asked first.
        if (auto element = FirstElementOf(*service))
            advertisingServiceInfos.push_back(ServiceInfo{service, std::move(element), std::string()});
    }

    // The first network (in list order) whose ad is ready, or null. `lastIfNone` gives the last network
    // asked when none has one.
    template <class Available>
    ServiceInfo* FindAvailable(Available available, bool lastIfNone) {
        // The result points into the vector, so it must not be kept across a later network start,
        // which may move the entries. With two networks and no ad ready, lastIfNone gives the
        // second one; with an empty list the result is null in both modes.
        ServiceInfo* last = nullptr;
        for (auto& info : advertisingServiceInfos) {
            if (available(*info.controlledElement)) return &info;
            last = &info;
        }
        return lastIfNone ? last : nullptr;
    }

    std::vector<ServiceInfo> advertisingServiceInfos;
    // Sent with show, start and click events until a deriving class stores a real placement.
    std::string advertisingPlacement = "EMPTY_PLACEMENT";
    // Answers the current request. A failed show calls it and keeps it; a hide calls it and
    // empties it, and an empty one is skipped.
    ResultCallback advertisingHideCallback;
    bool isShowing = false;

private:
    // Networks that offer the module and have not reported a successful start yet.
    std::vector<std::shared_ptr<IAdvertisingService>> pending_;
    // Declared last and therefore destroyed first among these members, so the subscriptions tied
    // to it end before the lists and the callback that the handlers use are gone.
    engine::LifetimeAnchor anchor_;
};

}  // namespace Modules::Advertising
