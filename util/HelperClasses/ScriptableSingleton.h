#pragma once
// Base of settings data assets that exist once per type (class UiSoundSettings : public
// ScriptableSingleton<UiSoundSettings>). Instance is the asset at the resource path equal to T's
// simple name (top level, no folder), or, when there is none of type T, a default-constructed
// one made in memory and never saved. Either stays cached for the rest of the run.
#include <memory>
#include <string>

#include "engine/content/ContentManager.h"
#include "engine/core/base/FrameHooks.h"
#include "util/Debug/CustomDebug.h"
#include "util/HelperClasses/TypeNames.h"

namespace Modules::General::HelperClasses {

template <class T>
class ScriptableSingleton {
public:
    virtual ~ScriptableSingleton() = default;

    static const std::string& FileName() { return SimpleTypeName<T>(); }

    // Never null.
    static std::shared_ptr<T> Instance() {
        std::shared_ptr<T>& cached = CachedInstance();
        LoadIfNotCached(cached);
        if (!cached) {
            CustomDebug::LogWarning("No instance of " + FileName() + " found, using default values");
            cached = std::make_shared<T>();
        }
        return cached;
    }

    // Loads the asset when not cached yet and tells whether there is one; never makes a default.
    static bool DoesInstanceExist() {
        std::shared_ptr<T>& cached = CachedInstance();
        LoadIfNotCached(cached);
        return cached != nullptr;
    }

private:
    struct Cache {
        std::shared_ptr<T> cachedInstance;
    };
    static std::shared_ptr<T>& CachedInstance() { return engine::Systems::Get<Cache>().cachedInstance; }
    // A resource of another type counts as missing (the loader answers null for it).
    static void LoadIfNotCached(std::shared_ptr<T>& cached) {
        if (!cached) cached = engine::content::ContentManager::Load<T>(FileName());
    }
};

}  // namespace Modules::General::HelperClasses
