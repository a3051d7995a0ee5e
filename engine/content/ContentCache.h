#pragma once
// The cache of loaded assets behind ContentManager (one per run), and a standalone instance for the
// content check. Assets are shared: repeated loads of a path return the same object. Templates are
// detached object trees, kept here and never woken; Instantiate copies them into the scene.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/meta/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace engine::content {

class ContentCache {
public:
    // Resolves paths under ContentPaths::Root() as it is at each load.
    ContentCache();
    // Resolves paths under a fixed root.
    explicit ContentCache(std::string root);
    ~ContentCache();
    ContentCache(const ContentCache&) = delete;
    ContentCache& operator=(const ContentCache&) = delete;

    // The asset at a resource path as it is stored (a template is a SceneObject), read by the first
    // loader fitting `wanted` whose file exists. Null for a missing or unreadable asset (logged once).
    ObjectPtr LoadAsset(std::string_view path, TypeId wanted);

    // Typed: a template (SceneObject), the first T component on a template's root, a data asset, a
    // text asset or anything a registered loader gives. Null for a missing asset or a wrong type.
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        ObjectPtr asset = LoadAsset(path, TypeOf<T>());
        if (!asset) return nullptr;
        if constexpr (std::is_same_v<T, scene::SceneObject>) {
            if (asset.Type() == TemplateType()) return std::static_pointer_cast<scene::SceneObject>(asset.Shared());
        } else {
            if (asset.Type() != TemplateType())
                if (auto typed = asset.As<T>()) return typed;
            if constexpr (std::is_polymorphic_v<T>) {
                if (asset.Type() == TemplateType()) {
                    auto root = std::static_pointer_cast<scene::SceneObject>(asset.Shared());
                    if (T* c = root->GetComponent<T>()) return std::shared_ptr<T>(root, c);
                }
            }
        }
        ReportWrongType(path, asset.Type(), TypeOf<T>());
        return nullptr;
    }

    // Drops the asset from the cache (the next load reads it again). Refuses templates and their
    // components: false, as for an asset this cache does not hold.
    bool Unload(const std::shared_ptr<const void>& asset);
    // Drops every asset nothing outside the cache holds, and remembered failures. Templates stay.
    size_t UnloadUnusedAssets();
    bool IsTemplate(const std::shared_ptr<const void>& asset) const;
    size_t CachedCount() const { return entries_.size(); }

    // Where problems found while reading go; by default each is logged as an error.
    void SetProblemSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    // The value an {"asset": path} field of type `wanted` gets; false with the reason.
    bool LoadForField(const std::string& path, TypeId wanted, std::any& out, std::string& why);

    static TypeId TemplateType();

private:
    struct Entry {
        ObjectPtr asset;  // null: the file exists but could not be read
        bool isTemplate = false;
    };
    struct Candidate {
        std::string extension;
        int loader;  // 0: the JSON template / data-asset reader
    };

    std::string RootNow() const;
    std::vector<Candidate> CandidatesFor(TypeId wanted) const;
    ObjectPtr Find(std::string_view path, TypeId wanted, std::string* why);
    Entry Read(const std::string& path, const std::string& file, const Candidate& candidate);
    Entry ReadJson(const std::string& path, const std::string& file);
    void Problem(const std::string& message);
    void ReportOnce(const std::string& key, const std::string& message);
    void ReportWrongType(std::string_view path, TypeId found, TypeId wanted);
    const Entry* EntryOf(const std::shared_ptr<const void>& asset) const;

    std::optional<std::string> root_;
    std::map<std::string, Entry> entries_;  // "<path>#<loader>"
    std::set<std::string> loading_;
    std::set<std::string> reported_;
    std::function<void(const std::string&)> sink_;
};

}  // namespace engine::content
