#pragma once
// String stores over the preferences store: one for devices, one for the editor, alike in behaviour.
// Saving does not flush; removing does (through CustomPlayerPrefs::DeleteKey).
#include "foundation/Storage/IStorage.h"

namespace Modules::General::Utilities::StorageUtility {

class PlayerPrefsStorage : public IStorage {
public:
    void Initialize() override {}
    std::string Load(const std::string& key) override;
    void Save(const std::string& key, const std::string& value) override;
    void Remove(const std::string& key) override;
};

class AndroidPlayerPrefsStorage final : public PlayerPrefsStorage {};
class EditorStorage final : public PlayerPrefsStorage {};

}  // namespace Modules::General::Utilities::StorageUtility
