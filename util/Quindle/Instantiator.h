#pragma once
// Instantiates every template found under a resource folder, when it wakes or on its first frame,
// skipping those that already have an active object of their name unless told not to check.
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "util/Quindle/Interfaces.h"
#include "util/Quindle/SubscriberList.h"

namespace Quindle {

class Instantiator : public engine::content::SerializedComponent<Instantiator>, public ISender {
public:
    std::string path = "SystemInstantiator";
    bool setParent = false;
    bool check = true;
    Quindle::Method method = Quindle::Method::Start;
    // One slot per loaded resource; empty for a skipped one.
    std::vector<engine::scene::Ref<engine::scene::SceneObject>> Instantiated;

    Instantiator() = default;
    Instantiator(const Instantiator&) = delete;  // cloned from its registered fields
    Instantiator& operator=(const Instantiator&) = delete;

    void Instantiate();
    // The T component of each instance (null for empty slots), reporting instances without one.
    template <class T>
    std::vector<T*> InstantiateAll() {
        Instantiate();
        std::vector<T*> out;
        for (const auto& ref : Instantiated) {
            engine::scene::SceneObject* object = ref.Get();
            T* component = object ? object->GetComponent<T>() : nullptr;
            if (object && !component) ReportMissing(object->Name(), engine::TypeOf<T>().DisplayName());
            out.push_back(component);
        }
        return out;
    }
    // Destroys every instance, drops unused assets and then this component.
    void DestroyAll();
    // Adds an instantiator for the folder, parenting the copies under the object.
    static Instantiator& Create(engine::scene::SceneObject& object, const std::string& path);

    std::string Description() const override { return "[Instantiator] " + Name(); }
    void SetDescription(std::string description) override { GetSceneObject().SetName(std::move(description)); }
    std::vector<ISubscriber*> Subscribers() const override { return subscribers.Live(); }
    void AddSubscriber(ISubscriber* subscriber) override { subscribers.AddUnchecked(subscriber); }
    void RemoveSubscriber(ISubscriber* subscriber) override { subscribers.Remove(subscriber); }
    void Event(Message message, const Parameters& parameters) override { subscribers.Raise(message, parameters); }

protected:
    void OnWake() override;
    void OnFirstFrame() override;

private:
    static void ReportMissing(const std::string& name, const std::string& type);
    std::vector<engine::ObjectPtr> resources;
    SubscriberList subscribers;
};

ENGINE_DECLARE_TYPE(Instantiator);

}  // namespace Quindle
