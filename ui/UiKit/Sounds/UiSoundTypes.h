#pragma once
// The fixed table of UI sound categories and the sound keys offered for each when presets and players
// are authored.
#include <map>
#include <string>
#include <vector>

namespace Modules::UiKit {

class UiSoundTypes {
public:
    static const std::map<std::string, std::vector<std::string>>& SoundTypes();
    static std::vector<std::string> GetSoundTypes();
    // Empty for a category not in the table.
    static std::vector<std::string> GetSoundsList(const std::string& soundType);
};

}  // namespace Modules::UiKit
