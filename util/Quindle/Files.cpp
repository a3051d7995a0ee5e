/*
 * Stores string-keyed maps as JSON files, one per configured type. Each request builds the base
 * folder path, creating the folder if needed, and asks Find for the type's entry in settings. That
 * entry then loads or saves itself and keeps the last content in its dictionary. Reads go to disk
 * on each call, so the dictionary isn't used as a cache.
 */
#include "util/Quindle/Files.h"

#include "engine/core/base/Log.h"
#include "engine/platform/files/Files.h"
#include "util/Quindle/ExtensionsBase.h"
#include "util/Quindle/JsonHelper.h"

namespace Quindle {

ENGINE_REGISTER_TYPE(FileSettings) {
    r.Name("Quindle.FileSettings");
    // Just the path and type are registered; text, fullPath and dictionary are filled at run time.
    r.Field("path", &FileSettings::path).Field("type", &FileSettings::type);
}

ENGINE_REGISTER_TYPE(Files) {
    r.Name("Quindle.Files").Base<StaticBehaviour>().Interface<IFiles>();
    r.Field("settings", &Files::settings)
        .Field("debug", &Files::debug)
        .Field("phSec", &Files::phSec)
        .Field("subFolder", &Files::subFolder);
}

// A missing file changes neither text nor dictionary, so content from an earlier load or save
// stays.
void FileSettings::Load(const std::string& basePath) {
    fullPath = basePath + "/" + path;
    auto content = engine::platform::Files::ReadAllText(fullPath);
    if (!content) {
        engine::Log::Warning("File '" + ExtensionsBase::Color(fullPath, "blue") + "' is not found!");
        return;
    }
    text = *content;
    std::string error;
    // Parsed into a local map so that a failed parse leaves the dictionary as it was, though text
    // already holds the new content.
    ObjectMap parsed;
    if (JsonHelper::TryParseObject(text, parsed, error))
        dictionary = std::move(parsed);
    else
        engine::Log::Error("File '" + fullPath + "' is not a JSON object: " + error);
}

void FileSettings::Save(const std::string& basePath) {
    fullPath = basePath + "/" + path;
    engine::platform::Files::WriteAllText(fullPath, JsonHelper::WriteObject(dictionary));
}

void FileSettings::Save(const std::string& basePath, const ObjectMap& map) {
    dictionary = map;
    Save(basePath);
}

std::string Files::BasePath() const {
    const std::string base = engine::platform::Files::PersistentDataPath() + subFolder;
    if (!engine::platform::Files::DirectoryExists(base)) engine::platform::Files::CreateDirectory(base);
    return base;
}

// Builds the type index once, on first use, so later edits to settings aren't indexed. With a type
// listed twice the last entry wins: A, B, A maps A to 2. The returned pointer is into settings and
// breaks if the vector reallocates.
FileSettings* Files::Find(FileType type, bool logMissing) {
    if (!hasAllFiles) {
        for (size_t i = 0; i < settings.size(); ++i) allFiles[settings[i].type] = i;
        hasAllFiles = true;
    }
    auto it = allFiles.find(type);
    // The size check catches an index left over from a longer settings list.
    if (it == allFiles.end() || it->second >= settings.size()) {
        if (logMissing) engine::Log::Error("File '" + ToString(type) + "' does not exist!");
        return nullptr;
    }
    return &settings[it->second];
}

const ObjectMap* Files::GetFromFile(FileType type) {
    const std::string base = BasePath();
    FileSettings* file = Find(type, true);
    if (!file) return nullptr;
    file->Load(base);
    // Points at the entry's own dictionary, which the next load or save of this type replaces.
    return &file->dictionary;
}

bool Files::Exists(FileType type) {
    const std::string base = BasePath();
    // An unconfigured type is an ordinary "no" here, so it is logged only in debug.
    FileSettings* file = Find(type, debug);
    return file && engine::platform::Files::FileExists(base + "/" + file->path);
}

void Files::PutIntoFile(FileType type, const ObjectMap& map) {
    const std::string base = BasePath();
    FileSettings* file = Find(type, true);
    if (!file) return;
    if (debug)
        engine::Log::Info("Save " + ExtensionsBase::FormatString(ToString(type), "color:cyan") + " tp " +
                          ExtensionsBase::FormatString(base + "/" + file->path, "color:yellow"));
    // Logged on each save, whatever debug says.
    engine::Log::Info(base + " - " + std::to_string(map.size()));
    file->Save(base, map);
}

std::any Files::FromJSON(const std::string& text) {
    return JsonHelper::FromJSON(text);
}
std::string Files::ToJSON(const std::any& value) {
    return JsonHelper::ToJSON(value);
}

}  // namespace Quindle
