#pragma once
// Loading content by resource path: synchronous and typed, null for a missing asset or a wrong
// type (never a throw), asynchronous loads that always complete in the frame loop, loads by type
// name, unload rules. One cache per run (a fresh test world starts an empty one).
//   auto screen = ContentManager::Load<SceneObject>("Blueprints/Gui/Screens/Gui_Screens_Main");
//   auto levels = ContentManager::Load<LevelsData>("Data/Levels/Data_Levels");
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/AsyncOperation.h"
#include "engine/content/ContentCache.h"
#include "engine/content/Loaders.h"

namespace engine::content {

class ContentManager {
public:
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return Cache().Load<T>(path);
    }
    // Completes in the next frame's main-queue phase, with null on failure.
    template <class T>
    static std::shared_ptr<LoadOperation<T>> LoadAsync(std::string_view path) {
        auto op = std::make_shared<LoadOperation<T>>();
        Post([op, p = std::string(path)] { op->Complete(Load<T>(p)); }, [op] { op->Abandon(); });
        return op;
    }
    // The asset named after T's simple type name at the top level ("UiSoundSettings").
    template <class T>
    static std::shared_ptr<T> LoadByTypeName() {
        return Load<T>(TypeOf<T>().Name());
    }
    template <class T>
    static bool Unload(const std::shared_ptr<T>& asset) {
        return Cache().Unload(std::shared_ptr<const void>(asset));
    }
    template <class T>
    static bool IsTemplate(const std::shared_ptr<T>& asset) {
        return Cache().IsTemplate(std::shared_ptr<const void>(asset));
    }
    static size_t UnloadUnusedAssets() { return Cache().UnloadUnusedAssets(); }

    static void RegisterLoader(std::string extension, TypeId type, LoaderFunction load) {
        Loaders::RegisterLoader(std::move(extension), type, std::move(load));
    }

    // This run's cache.
    static ContentCache& Cache();
    // Runs `job` in the next frame's main-queue phase; `abandon` instead if the run ends first.
    static void Post(std::function<void()> job, std::function<void()> abandon = {});
    static size_t PendingCount();
};

}  // namespace engine::content
