#pragma once
// Trophy levels: per kind, the earned level ("trophy_" + type) and the level the shelf shows
// ("trophy_" + type + "_in_lobby"), both 0 until written. A kind is due for presentation while the two
// differ. Levels never go past the kind's number of level templates in BuilderData.
#include <memory>
#include <string>

namespace engine::scene {
class SceneObject;
}

namespace Modules::UiKit::Builder {

class TrophiesService {
public:
    static std::string GetKey(const std::string& type);
    static std::string GetTrophyInLobbyKey(const std::string& type);

    int GetLevelTrophy(const std::string& type) const;
    int GetLevelTrophyInLobby(const std::string& type) const;
    // The kind's number of level templates; 0 for a kind without data.
    int GetMaxLevel(const std::string& type) const;
    // One level up, unless the kind is at its maximum.
    void IncrementLevelTrophy(const std::string& type);
    bool IsMaxLevelInLobby(const std::string& type) const;
    // The shelf shows the earned level from now on.
    void EqualizeLevelTrophy(const std::string& type);
    // The template of that 1-based level when the link gives a scene object; null otherwise.
    std::shared_ptr<engine::scene::SceneObject> GetBlueprintTrophy(const std::string& type, int level) const;
};

}  // namespace Modules::UiKit::Builder
