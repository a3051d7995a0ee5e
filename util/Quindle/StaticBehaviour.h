#pragma once
// A scene service of the static-service framework: on waking it registers itself in the static
// container under its kind (keeping its hierarchy across scene loads when dontDestroy is set);
// when destroyed it tells its subscribers DestroyStatic [kind] and leaves the container unless
// another service has taken its kind since. Subclasses call the base first on waking.
#include <string>
#include <vector>

#include "util/Quindle/SceneletBase.h"
#include "util/Quindle/SubscriberList.h"

namespace Quindle {

class StaticBehaviour : public SceneletBase, public IStatic {
public:
    bool dontDestroy = true;

    StaticBehaviour() = default;
    // A copy keeps the authored flag; its subscribers start empty.
    // Kept: the services built on it copy their own members whole and come through here for this part.
    StaticBehaviour(const StaticBehaviour& other);

    bool IsEmpty() const override { return IsDestroying(); }
    Quindle::StaticType StaticType() const override { return Quindle::StaticType::StaticPattern; }
    void SaveInstance() override;
    void DeleteInstance() override;

    // "[Kind] object name"; setting it renames the object.
    std::string Description() const override;
    void SetDescription(std::string description) override;
    std::vector<ISubscriber*> Subscribers() const override { return subscribers.Live(); }
    void AddSubscriber(ISubscriber* subscriber) override { subscribers.Add(subscriber, Description()); }
    void RemoveSubscriber(ISubscriber* subscriber) override { subscribers.Remove(subscriber); }
    void Event(Message message, const Parameters& parameters) override { subscribers.Raise(message, parameters); }
    void Reaction(Message, const Parameters&) override {}

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    SubscriberList subscribers;
};

ENGINE_DECLARE_TYPE(StaticBehaviour);

}  // namespace Quindle
