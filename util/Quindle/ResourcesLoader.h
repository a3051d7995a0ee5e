#pragma once
// A cache of loaded resources by path in front of the content loader (a scene service; nothing in
// the game places one yet). Null loads are not cached.
#include <map>
#include <memory>
#include <string>

#include "engine/content/ContentManager.h"
#include "engine/content/SerializedComponent.h"
#include "util/Quindle/StaticBehaviour.h"

namespace Quindle {

class ResourcesLoader : public engine::content::SerializedComponent<ResourcesLoader, StaticBehaviour>,
                        public IResourcesLoader {
public:
    Quindle::StaticType StaticType() const override { return Quindle::StaticType::ResourcesLoader; }

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        if (auto it = dictionary.find(path); it != dictionary.end()) return it->second.template As<T>();
        auto loaded = engine::content::ContentManager::Load<T>(path);
        if (loaded) dictionary[path] = engine::ObjectPtr::From(loaded);
        return loaded;
    }
    // Forgets the cached object (the content cache keeps it).
    void Unload(const std::string& path) override { dictionary.erase(path); }
    // Forgets everything and drops the assets nothing else holds.
    void UnloadAll() override;
    size_t CachedCount() const { return dictionary.size(); }

private:
    std::map<std::string, engine::ObjectPtr> dictionary;
};

ENGINE_DECLARE_TYPE(ResourcesLoader);

}  // namespace Quindle
