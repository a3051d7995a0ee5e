/*
 * Turns a folder of resources into scene objects. The wake or first-frame hook, or a direct call,
 * runs Instantiate, which lists the folder, loads the assets and then copies each template. The
 * resources and Instantiated lists run in parallel, index by index. DestroyAll undoes the work and
 * ends the component.
 */
#include "util/Quindle/Instantiator.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/ContentManager.h"
#include "engine/content/ContentPaths.h"
#include "engine/core/base/Log.h"
#include "engine/scene/Scene.h"
#include "util/Assets/AssetLoading.h"

namespace Quindle {
namespace {

// Every resource path below the folder, in name order.
std::vector<std::string> ResourcePathsUnder(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> out;
    // An invalid folder gives an empty list, as does a missing one, because the error code ends
    // the loop instead of throwing.
    if (!engine::content::ContentPaths::IsValidResourcePath(folder)) return out;
    const fs::path root(engine::content::ContentPaths::Root());
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec))
            out.push_back(
                engine::content::ContentPaths::RemoveExtension(fs::relative(it->path(), root, ec).generic_string()));
    // Directory order is unspecified, so sorting fixes the order of creation. Paths have lost
    // their extensions, so "a.png" and "a.json" both become "a" and are kept once; unique needs
    // the sorted order for this.
    std::sort(out.begin(), out.end());
    out.erase(std::unique(out.begin(), out.end()), out.end());
    return out;
}

}  // namespace

ENGINE_REGISTER_TYPE(Instantiator) {
    r.Name("Quindle.Instantiator").Base<engine::scene::Component>().Interface<ISender>();
    r.Field("path", &Instantiator::path)
        .Field("setParent", &Instantiator::setParent)
        .Field("check", &Instantiator::check)
        .Field("method", &Instantiator::method);
}

// A method that is neither Awake nor Start leaves both hooks idle, and Instantiate has to be
// called directly.
void Instantiator::OnWake() {
    if (method == Quindle::Method::Awake) Instantiate();
}

void Instantiator::OnFirstFrame() {
    if (method == Quindle::Method::Start) Instantiate();
}

// Calling it again resets both lists but doesn't destroy the earlier copies, which DestroyAll then
// no longer reaches.
void Instantiator::Instantiate() {
    using Modules::General::HelperClasses::AssetLoading;
    resources.clear();
    for (const std::string& resourcePath : ResourcePathsUnder(path))
        if (engine::ObjectPtr asset = AssetLoading::LoadResource(resourcePath)) resources.push_back(asset);
    // Sized up front so that an asset that is no template, or is skipped by the check, leaves an
    // empty slot and the indexes still match.
    Instantiated.assign(resources.size(), {});
    auto& runtime = engine::scene::Runtime::Current();
    for (size_t i = 0; i < resources.size(); ++i) {
        auto original = AssetLoading::AsTemplate(resources[i]);
        if (!original) continue;
        // Looks for the plain name and the name with the clone suffix, so both an authored object
        // and an earlier copy count as present.
        if (check && (runtime.FindByName(original->Name()) ||
                      runtime.FindByName(original->Name() + engine::scene::kCloneSuffix)))
            continue;
        Instantiated[i] = &engine::scene::Instantiate(original.get(), setParent ? &GetTransform() : nullptr);
    }
}

// The lists are cleared before the unload so that this component's own references don't keep the
// assets in use.
void Instantiator::DestroyAll() {
    for (const auto& ref : Instantiated)
        if (engine::scene::SceneObject* object = ref.Get()) engine::scene::Destroy(object);
    Instantiated.clear();
    resources.clear();
    engine::content::ContentManager::UnloadUnusedAssets();
    engine::scene::Destroy(this);
}

Instantiator& Instantiator::Create(engine::scene::SceneObject& object, const std::string& folder) {
    // The default method, Start, matters here: waking instantiates nothing, so path and setParent
    // are set before the first frame uses them.
    Instantiator& created = object.AddComponent<Instantiator>();
    created.path = folder;
    created.setParent = true;
    return created;
}

void Instantiator::ReportMissing(const std::string& name, const std::string& type) {
    engine::Log::Error("Instantiated object '" + name + "' has not component '" + type + "'");
}

}  // namespace Quindle
