#pragma once
// The contracts of the static-service framework: senders broadcast numbered messages with a
// parameter array to their subscribers; a static service is both and registers by its kind.
#include <any>
#include <map>
#include <string>
#include <vector>

#include "util/Quindle/StaticType.h"

namespace Quindle {

using Parameters = std::vector<std::any>;
using ObjectMap = std::map<std::string, std::any>;

class ISubscriber {
public:
    virtual ~ISubscriber() = default;
    virtual std::string Description() const = 0;
    virtual void SetDescription(std::string description) = 0;
    virtual void Reaction(Message message, const Parameters& parameters) = 0;
};

class ISender {
public:
    virtual ~ISender() = default;
    virtual std::string Description() const = 0;
    virtual void SetDescription(std::string description) = 0;
    // The live subscribers, in order.
    virtual std::vector<ISubscriber*> Subscribers() const = 0;
    virtual void AddSubscriber(ISubscriber* subscriber) = 0;
    virtual void RemoveSubscriber(ISubscriber* subscriber) = 0;
    virtual void Event(Message message, const Parameters& parameters) = 0;
};

class IStatic : public ISender, public ISubscriber {
public:
    // True once the service has been destroyed.
    virtual bool IsEmpty() const = 0;
    virtual Quindle::StaticType StaticType() const = 0;
    virtual void SaveInstance() = 0;
    virtual void DeleteInstance() = 0;
};

// The game root's service contract.
class IGameManager : public IStatic {};

class IFiles {
public:
    virtual ~IFiles() = default;
    virtual void PutIntoFile(FileType type, const ObjectMap& map) = 0;
    virtual bool Exists(FileType type) = 0;
    // The file's content, or null when the type is not configured.
    virtual const ObjectMap* GetFromFile(FileType type) = 0;
    virtual std::any FromJSON(const std::string& text) = 0;
    virtual std::string ToJSON(const std::any& value) = 0;
};

class IResourcesLoader {
public:
    virtual ~IResourcesLoader() = default;
    virtual void Unload(const std::string& path) = 0;
    virtual void UnloadAll() = 0;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SendEvent(const std::string& eventName, const ObjectMap& parameters) = 0;
    virtual void SendADS(const std::string& eventName, const ObjectMap& parameters) = 0;
    virtual void SendBuffer() = 0;
};

}  // namespace Quindle
