#pragma once
// A JSON file store under the persistent data folder, one file per configured type (authored in
// the scene; nothing in the game places one yet). Files that are missing or unreadable give an
// empty content with a logged warning or error.
#include <map>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "util/Quindle/StaticBehaviour.h"

namespace Quindle {

struct FileSettings {
    std::string path;
    FileType type = FileType::None;
    std::string text;
    std::string fullPath;
    ObjectMap dictionary;

    // Reads <basePath>/<path> into `text` and `dictionary`.
    void Load(const std::string& basePath);
    // Writes the dictionary (replaced by `map` when given) to <basePath>/<path>.
    void Save(const std::string& basePath);
    void Save(const std::string& basePath, const ObjectMap& map);
};

class Files : public engine::content::SerializedComponent<Files, StaticBehaviour>, public IFiles {
public:
    std::vector<FileSettings> settings;
    bool debug = false;
    std::string phSec;
    std::string subFolder = "/Saves/";

    Quindle::StaticType StaticType() const override { return Quindle::StaticType::Files; }

    void PutIntoFile(FileType type, const ObjectMap& map) override;
    bool Exists(FileType type) override;
    const ObjectMap* GetFromFile(FileType type) override;
    std::any FromJSON(const std::string& text) override;
    std::string ToJSON(const std::any& value) override;

    // The persistent data folder + subFolder, created when missing.
    std::string BasePath() const;

protected:
    void OnFirstFrame() override { BasePath(); }

private:
    FileSettings* Find(FileType type, bool logMissing);
    std::map<FileType, size_t> allFiles;
    bool hasAllFiles = false;
};

ENGINE_DECLARE_TYPE(FileSettings);
ENGINE_DECLARE_TYPE(Files);

}  // namespace Quindle
