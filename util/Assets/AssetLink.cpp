/*
 * Resolves a link to its project path and loads what it names, as a resource or through a web
 * request. The other paths derive from FullPath, and the kind of a link is decided by which
 * derived path is not empty, with the resource path tested first. What was loaded sits in
 * loadedAsset or loadedWWW, and either one makes the link count as loaded. The blocking getters go
 * through Load and the callback getters through WhenLoaded and LoadAsync, which ties pending work
 * to the link's lifetime anchor.
 */
#include "util/Assets/AssetLink.h"

#include "engine/core/base/Log.h"
#include "engine/core/text/Format.h"
#include "engine/scene/SceneObject.h"
#include "util/Assets/GUIDMapper.h"
#include "util/Debug/CustomDebug.h"

namespace Modules::General::HelperClasses {

ENGINE_REGISTER_TYPE(AssetLink) {
    r.Name("Modules.General.HelperClasses.AssetLink");
    // Only the GUID is registered; the paths and the loaded objects are worked out at run time.
    r.Field("assetGUID", &AssetLink::assetGUID);
}

// A virtual call in a constructor stays in this class, so a derived SetAsset is not reached from
// here.
AssetLink::AssetLink(const engine::ObjectPtr& asset) : hasGUID(false) {
    SetAsset(asset);
}

// hasGUID stays true with an empty GUID, but a path that is not empty makes FullPath return before
// the table lookup.
AssetLink::AssetLink(std::string path) : fullPath(std::move(path)) {}

// The lifetime anchor is left out on purpose: the copy gets its own, so loads pending on the
// original end with the original. A new field has to be added here and in the assignment by hand.
AssetLink::AssetLink(const AssetLink& other)
    : Asset(other),
      assetGUID(other.assetGUID),
      hasGUID(other.hasGUID),
      fullPath(other.fullPath),
      resourcePath(other.resourcePath),
      name(other.name),
      streamingPaths(other.streamingPaths),
      loadedAsset(other.loadedAsset),
      loadedWWW(other.loadedWWW) {}

// The assigned link keeps its own anchor, so a load it had already started can still finish and
// store its result here.
AssetLink& AssetLink::operator=(const AssetLink& other) {
    if (this == &other) return *this;
    assetGUID = other.assetGUID;
    hasGUID = other.hasGUID;
    fullPath = other.fullPath;
    resourcePath = other.resourcePath;
    name = other.name;
    streamingPaths = other.streamingPaths;
    loadedAsset = other.loadedAsset;
    loadedWWW = other.loadedWWW;
    return *this;
}

void AssetLink::SetAsset(const engine::ObjectPtr&) {}

void AssetLink::SetAssetGUID(std::string guid) {
    assetGUID = std::move(guid);
    hasGUID = true;
}

const std::string& AssetLink::FullPath() {
    if (!fullPath.empty()) return fullPath;
    try {
        // nullopt tells the mapper that the link has no GUID at all, which differs from a GUID
        // that is empty.
        fullPath = GUIDMapper::GUIDToAssetPath(hasGUID ? std::optional<std::string>(assetGUID) : std::nullopt);
    } catch (const std::exception& e) {
        AssetLoading::LogFailure(e, "Catch at FULL PATH with exception ");
        throw;
    }
    return fullPath;
}

const std::string& AssetLink::Name() {
    if (name.empty()) name = AssetLoading::NameOf(FullPath());
    return name;
}

const std::string& AssetLink::ResourcePath() {
    if (!resourcePath.empty()) return resourcePath;
    try {
        const std::string& full = FullPath();
        // The index serves the log only, with -1 for no match; ResourcePathOf gets the whole path
        // and does its own search. Assets/Resources/Ui/Panel.prefab becomes Ui/Panel.
        const size_t at = full.find(RESOURCE_FOLDER);
        engine::Log::Info(engine::Format("Full path lenght - {0}", full.size()));
        engine::Log::Info("Full path - " + full);
        engine::Log::Info(engine::Format("Start index - {0}", at == std::string::npos ? -1 : static_cast<long>(at)));
        resourcePath = AssetLoading::ResourcePathOf(full);
    } catch (const std::exception& e) {
        AssetLoading::LogFailure(e, "Catch at RESOURCE PATH with exception ");
        throw;
    }
    return resourcePath;
}

const std::string& AssetLink::StreamingAssetPath() {
    return streamingPaths.Path(FullPath());
}

const std::string& AssetLink::CachedWWWStreamingAssetPath() {
    return streamingPaths.Url(FullPath());
}

void AssetLink::Load() {
    engine::Log::Info("Load?");
    try {
        // The web request is dropped first, so that after a load the link holds one kind of
        // result.
        loadedWWW.reset();
        loadedAsset = AssetLoading::LoadResource(ResourcePath());
    } catch (const std::exception& e) {
        // When the load throws, loadedAsset has not been assigned yet, so this logs the type of
        // the asset held before, or null.
        engine::Log::Error(loadedAsset ? loadedAsset.Type().FullName() : std::string("null"));
        AssetLoading::LogFailure(e, "Catch at Load() with message ");
        throw;
    }
}

void AssetLink::LoadAsync(std::function<void()> callback, const engine::Owner& owner) {
    // Already loaded, or nothing to load: the callback is not called.
    if (IsLoaded()) return;
    const engine::Owner self = lifetime.GetOwner();
    // Both owners are checked when the load ends, not when it starts. If the caller's owner is
    // gone but the link is alive, the asset is still stored and just the callback is left out.
    auto finish = [self, owner, callback = std::move(callback)] {
        if (self.IsAlive() && owner.IsAlive()) AssetLoading::RunCallback(callback, "AssetLink");
    };
    if (IsResource()) {
        loadedWWW.reset();
        AssetLoading::LoadResourceAsync(ResourcePath(), self, [this, finish](engine::ObjectPtr asset) {
            loadedAsset = std::move(asset);
            finish();
        });
    } else if (IsStreamingAsset()) {
        loadedAsset = {};
        // The completion needs the request that SendWww has yet to return, so it reads it from a
        // shared slot filled right after the call. A slot that is still empty makes OnWwwDone
        // return without doing anything.
        auto holder = std::make_shared<std::shared_ptr<engine::platform::WebRequest>>();
        loadedWWW = AssetLoading::SendWww(CachedWWWStreamingAssetPath(), self, [this, holder, finish] {
            OnWwwDone(*holder);
            finish();
        });
        *holder = loadedWWW;
    }
}

void AssetLink::OnWwwDone(const std::shared_ptr<engine::platform::WebRequest>& request) {
    // A request that succeeded stays in loadedWWW, where GetWWW finds it.
    if (!request || request->Error() == engine::platform::WebError::None) return;
    CustomDebug::LogError("AssetLink Error WWW :: " + request->ErrorMessage());
    request->Dispose();
    // The link may hold a newer request by now; comparing the two keeps that one from being
    // dropped for an older failure.
    if (loadedWWW == request) loadedWWW.reset();
}

bool AssetLink::Unload() {
    if (!IsLoaded()) return false;
    bool result = false;
    if (IsResource()) {
        result = AssetLoading::UnloadResource(loadedAsset);
    } else if (IsStreamingAsset()) {
        if (loadedWWW) loadedWWW->Dispose();
        result = true;
    } else {
        // Returning here skips the clearing below, so a link of neither kind keeps what it holds.
        return false;
    }
    loadedAsset = {};
    loadedWWW.reset();
    return result;
}

engine::ObjectPtr AssetLink::GetAsset() {
    if (!IsLoaded()) Load();
    // The second test covers a load that gave nothing without throwing. A link that holds a web
    // request counts as loaded too, and then the asset returned is empty.
    return IsLoaded() ? loadedAsset : engine::ObjectPtr();
}

std::shared_ptr<engine::scene::SceneObject> AssetLink::GetTemplate() {
    return AssetLoading::AsTemplate(GetAsset());
}

engine::scene::SceneObject* AssetLink::GetInstance() {
    if (!IsLoaded()) Load();
    return IsLoaded() ? AssetLoading::Instantiate(loadedAsset) : nullptr;
}

std::shared_ptr<engine::platform::WebRequest> AssetLink::GetWWW() {
    if (!IsLoaded()) Load();
    return IsLoaded() ? loadedWWW : nullptr;
}

// The template body can stay in this source file because the three getters below are its only
// users.
template <class F>
void AssetLink::WhenLoaded(F answer, const engine::Owner& owner) {
    // Loaded: the answer comes at once. Otherwise it comes with the load, so a link that names
    // nothing to load never answers.
    if (IsLoaded()) {
        if (owner.IsAlive()) AssetLoading::RunCallback(answer, "AssetLink");
        return;
    }
    LoadAsync(std::move(answer), owner);
}

void AssetLink::GetAssetAsync(AssetCallback callback, const engine::Owner& owner) {
    if (!callback) return;
    // The raw this is held only as long as it is valid: the answer runs at once inside this call,
    // or later behind the lifetime check in LoadAsync.
    WhenLoaded([this, callback] { callback(IsLoaded() ? loadedAsset : engine::ObjectPtr()); }, owner);
}

void AssetLink::GetInstanceAsync(InstanceCallback callback, const engine::Owner& owner) {
    if (!callback) return;
    WhenLoaded([this, callback] { callback(IsLoaded() ? AssetLoading::Instantiate(loadedAsset) : nullptr); }, owner);
}

void AssetLink::GetWWWAsync(WwwCallback callback, const engine::Owner& owner) {
    if (!callback) return;
    // IsLoaded is asked again when the answer runs, because a failed request has been cleared by
    // OnWwwDone just before, and the callback then gets null.
    WhenLoaded([this, callback] { callback(IsLoaded() ? loadedWWW : nullptr); }, owner);
}

}  // namespace Modules::General::HelperClasses
