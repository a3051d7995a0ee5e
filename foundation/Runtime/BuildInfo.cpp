/*
 * Parses a text resource into a string map on the first request and answers later lookups from
 * that cached copy, which lives in a slot of engine::Systems.
 */
#include "foundation/Runtime/BuildInfo.h"

#include <optional>

#include "engine/content/ContentManager.h"
#include "engine/content/TextAsset.h"
#include "engine/core/base/FrameHooks.h"
#include "engine/core/base/Log.h"
#include "engine/platform/json/JsonBinder.h"

namespace Modules::General::HelperClasses {

namespace {
struct BuildInfoSlot {
    // Unset means not tried yet; an empty map means tried without a usable result. The difference
    // keeps a missing resource from being loaded again on every call.
    std::optional<std::map<std::string, std::string>> buildInfoDictionary;
};

std::map<std::string, std::string> Load() {
    auto asset =
        engine::content::ContentManager::Load<engine::content::TextAsset>(BuildInfo::BuildInfoFileResourcePath);
    if (!asset) return {};
    try {
        return engine::platform::JsonBinder::Deserialize<std::map<std::string, std::string>>(asset->Text());
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("BuildInfo: the build information is not a JSON object of strings: ") +
                           e.what());
        return {};
    }
}
}  // namespace

const std::map<std::string, std::string>& BuildInfo::BuildInfoDictionary() {
    auto& slot = engine::Systems::Get<BuildInfoSlot>().buildInfoDictionary;
    if (!slot) slot = Load();
    return *slot;
}

std::string BuildInfo::GetInfoByKey(const std::string& key) {
    const auto& map = BuildInfoDictionary();
    auto it = map.find(key);
    // An absent key and a key stored with an empty value both give an empty string; search the map
    // itself to tell them apart.
    return it == map.end() ? std::string() : it->second;
}

}  // namespace Modules::General::HelperClasses
