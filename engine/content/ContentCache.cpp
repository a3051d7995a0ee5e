/*
 * Turns a resource path and a wanted type into a shared object. Public loads and the asset
 * references inside JSON files go through one lookup, which asks the cache first, then the disk,
 * and stores the outcome under path and loader, failures included. A JSON file that names other
 * assets comes back into that lookup while its own read is still running, so a set of keys in
 * progress stops circular references. Problems go to the sink if one is set, else to the log.
 */
#include "engine/content/ContentCache.h"

#include "engine/content/ContentPaths.h"
#include "engine/content/Loaders.h"
#include "engine/content/TextAsset.h"
#include "engine/content/detail/AssetReader.h"
#include "engine/content/detail/ValueReader.h"
#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"

namespace engine::content {
namespace {

constexpr int kJsonReader = 0;

std::string FileName(std::string_view path) {
    const size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Compares owners, not addresses: a component handle made from a template shares the template's
// control block, so it finds the template's entry although it points elsewhere.
bool SameObject(const std::shared_ptr<const void>& a, const std::shared_ptr<const void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

ContentCache::ContentCache() = default;
ContentCache::ContentCache(std::string root) : root_(std::move(root)) {}
ContentCache::~ContentCache() = default;

TypeId ContentCache::TemplateType() {
    return TypeOf<scene::SceneObject>();
}

std::string ContentCache::RootNow() const {
    return root_ ? *root_ : ContentPaths::Root();
}

// The order is the priority. A type with registered loaders is looked up by their extensions
// alone, an untyped or Any request tries json first, and a type no loader serves falls back to
// json, which is how a plain data asset type is found.
std::vector<ContentCache::Candidate> ContentCache::CandidatesFor(TypeId wanted) const {
    std::vector<Candidate> out;
    const bool anything = !wanted || wanted == TypeOf<Any>();
    if (anything) out.push_back({"json", kJsonReader});
    for (const LoaderEntry& loader : Loaders::For(wanted)) out.push_back({loader.extension, loader.id});
    if (out.empty()) out.push_back({"json", kJsonReader});
    return out;
}

ObjectPtr ContentCache::LoadAsset(std::string_view path, TypeId wanted) {
    return Find(path, wanted, nullptr);
}

// A non-null `why` receives the reason for a bad path, a missing file or a cycle in place of a
// report, so a nested reference does not log it here as well.
ObjectPtr ContentCache::Find(std::string_view path, TypeId wanted, std::string* why) {
    const std::string p(path);
    if (!ContentPaths::IsValidResourcePath(p)) {
        const std::string message = "'" + p + "' is not a resource path (relative, '/'-separated, no '..')";
        if (why)
            *why = message;
        else
            ReportOnce("bad:" + p, "Content: " + message);
        return nullptr;
    }
    const std::vector<Candidate> candidates = CandidatesFor(wanted);
    // A cached failure counts as a hit: it returns null without reading the file or reporting its
    // problem again.
    for (const Candidate& c : candidates) {
        auto it = entries_.find(p + "#" + std::to_string(c.loader));
        if (it != entries_.end()) return it->second.asset;
    }
    const std::string root = RootNow();
    for (const Candidate& c : candidates) {
        const std::string file = ContentPaths::FilePath(root, p, c.extension);
        // The first candidate whose file exists decides the result; if that file turns out broken,
        // later candidates are not tried.
        if (!platform::Files::FileExists(file)) continue;
        const std::string key = p + "#" + std::to_string(c.loader);
        // Example: A names B and B names A. Reading A puts "A#0" in the set, B's reference asks
        // for A again, no entry exists yet, and the key in the set ends the recursion here.
        if (loading_.count(key)) {
            const std::string message = "'" + p + "' refers to itself through its asset references";
            if (why)
                *why = message;
            else
                Problem("Content: " + message);
            return nullptr;
        }
        loading_.insert(key);
        Entry entry;
        try {
            entry = Read(p, file, c);
        } catch (const std::exception& e) {
            // Loads never throw: whatever a reader missed is a problem of that file.
            Problem("Content: " + p + "." + c.extension + ": " + e.what());
            entry = {};
        }
        // Reached after a caught exception as well; a key left behind would make the next load of
        // this path look like a cycle.
        loading_.erase(key);
        entries_[key] = entry;
        if (!entry.asset && why) *why = "'" + p + "' could not be read";
        return entry.asset;
    }
    std::string tried;
    for (const Candidate& c : candidates) tried += (tried.empty() ? "" : ", ") + FileName(p) + "." + c.extension;
    const std::string message = "no asset at '" + p + "' (looked for " + tried + ")";
    if (why)
        *why = message;
    else
        ReportOnce("missing:" + p + "#" + wanted.FullName(), "Content: " + message);
    return nullptr;
}

ContentCache::Entry ContentCache::Read(const std::string& path, const std::string& file, const Candidate& candidate) {
    if (candidate.loader == kJsonReader) return ReadJson(path, file);
    auto bytes = platform::Files::ReadAllBytes(file);
    if (!bytes) {
        Problem("Content: " + path + "." + candidate.extension + ": the file could not be read");
        return {};
    }
    for (const LoaderEntry& loader : Loaders::All()) {
        if (loader.id != candidate.loader) continue;
        try {
            ObjectPtr asset = loader.load(LoadSource{path, file, std::move(*bytes)});
            if (!asset) Problem("Content: " + path + "." + candidate.extension + ": the loader could not read it");
            return {asset, false};
        } catch (const std::exception& e) {
            Problem("Content: " + path + "." + candidate.extension + ": " + e.what());
            return {};
        }
    }
    return {};
}

ContentCache::Entry ContentCache::ReadJson(const std::string& path, const std::string& file) {
    detail::ReadContext ctx;
    ctx.file = path + ".json";
    ctx.report = [this](const std::string& message) { Problem("Content: " + message); };
    // References load through this same cache, so they are stored before the file that names them.
    ctx.loadAsset = [this](const std::string& p, TypeId wanted, Any& out, std::string& why) {
        return LoadForField(p, wanted, out, why);
    };
    auto text = platform::Files::ReadAllText(file);
    if (!text) {
        ctx.Problem("", "the file could not be read");
        return {};
    }
    detail::Json json;
    std::string error;
    if (!detail::ParseJson(*text, json, error)) {
        ctx.Problem("", error);
        return {};
    }
    switch (detail::AssetReader::KindOf(json)) {
        case detail::JsonAssetKind::Template: {
            std::shared_ptr<scene::SceneObject> root = detail::AssetReader::ReadTemplate(json, FileName(path), ctx);
            if (!root) return {};
            // The void pointer holds exactly the SceneObject address, since later casts go from
            // void straight back to SceneObject; the handle still shares ownership with `root`.
            return {ObjectPtr(std::shared_ptr<void>(root, root.get()), TemplateType()), true};
        }
        case detail::JsonAssetKind::DataAsset:
            return {detail::AssetReader::ReadDataAsset(json, ctx), false};
        case detail::JsonAssetKind::Unknown:
            break;
    }
    ctx.Problem("",
                "neither a template ({\"name\", \"components\", \"children\"}) nor a data asset ({\"type\", "
                "\"fields\"})");
    return {};
}

// What `out` holds depends on the request: a shared_ptr to SceneObject for a template, but an
// ObjectPtr for any other asset and for a component.
bool ContentCache::LoadForField(const std::string& path, TypeId wanted, std::any& out, std::string& why) {
    ObjectPtr asset = Find(path, wanted, &why);
    if (!asset) return false;
    const bool isTemplate = asset.Type() == TemplateType();
    if (wanted == TemplateType()) {
        if (isTemplate) {
            out = std::static_pointer_cast<scene::SceneObject>(asset.Shared());
            return true;
        }
    } else if (!isTemplate && (wanted == TypeOf<Any>() || TypeRegistry::IsAssignable(asset.Type(), wanted))) {
        out = asset;
        return true;
    } else if (isTemplate) {
        // A component type: the first fitting component on the template's root.
        auto root = std::static_pointer_cast<scene::SceneObject>(asset.Shared());
        for (scene::Component* c : root->Components()) {
            const TypeId type = TypeRegistry::FindByNative(typeid(*c));
            if (type && TypeRegistry::IsAssignable(type, wanted)) {
                // `type` is the component's dynamic type, so the pointer must be the start of the
                // complete object, which dynamic_cast to void gives. Sharing ownership with `root`
                // keeps the whole template alive while the field holds one component.
                out = ObjectPtr(std::shared_ptr<void>(root, dynamic_cast<void*>(c)), type);
                return true;
            }
        }
    }
    why = "the asset '" + path + "' is a " + (isTemplate ? std::string("template") : asset.Type().FullName()) +
          ", not a " + wanted.FullName();
    return false;
}

void ContentCache::Problem(const std::string& message) {
    if (sink_)
        sink_(message);
    else
        Log::Error(message);
}

void ContentCache::ReportOnce(const std::string& key, const std::string& message) {
    // The key decides what is a repeat, not the message: one missing path asked for as two types
    // is reported twice.
    if (reported_.insert(key).second) Problem(message);
}

void ContentCache::ReportWrongType(std::string_view path, TypeId found, TypeId wanted) {
    const std::string what = found == TemplateType() ? "a template without that component" : "a " + found.FullName();
    ReportOnce("type:" + std::string(path) + "#" + wanted.FullName(),
               "Content: '" + std::string(path) + "' is " + what + ", not a " + wanted.FullName());
}

const ContentCache::Entry* ContentCache::EntryOf(const std::shared_ptr<const void>& asset) const {
    if (!asset) return nullptr;
    for (const auto& [key, entry] : entries_)
        if (entry.asset && SameObject(entry.asset.Shared(), asset)) return &entry;
    return nullptr;
}

bool ContentCache::IsTemplate(const std::shared_ptr<const void>& asset) const {
    const Entry* e = EntryOf(asset);
    return e && e->isTemplate;
}

bool ContentCache::Unload(const std::shared_ptr<const void>& asset) {
    const Entry* e = EntryOf(asset);
    if (!e) return false;
    if (e->isTemplate) {
        Log::Warning("Content: templates are not unloaded");
        return false;
    }
    // The entry holds no key, so its address finds the iterator to erase. Callers still holding
    // the asset keep their object, and a later load creates a separate one.
    for (auto it = entries_.begin(); it != entries_.end(); ++it)
        if (&it->second == e) {
            entries_.erase(it);
            return true;
        }
    return false;
}

size_t ContentCache::UnloadUnusedAssets() {
    size_t dropped = 0;
    // Dropping one asset may release the last hold on another (a data asset naming a data asset).
    for (bool again = true; again;) {
        // Entries are visited in key order. If "z" alone names "a", the first pass keeps "a" and
        // drops "z", the second drops "a", and the third finds nothing and ends the loop.
        again = false;
        for (auto it = entries_.begin(); it != entries_.end();) {
            const Entry& e = it->second;
            // A count of one means the cache has the last hold. Failed entries go too, which lets
            // a repaired file be read again.
            if (!e.isTemplate && (!e.asset || e.asset.Shared().use_count() == 1)) {
                it = entries_.erase(it);
                ++dropped;
                again = true;
            } else {
                ++it;
            }
        }
    }
    // Lets a path that is still missing be reported once more.
    reported_.clear();
    return dropped;
}

}  // namespace engine::content
