#pragma once
// The localization service: a scene component of the static-service framework registered under
// the kind Localization. Its table of keys and translations is authored in the scene. When it
// wakes it picks the language once (English on the desktop player, the editor language in the
// editor, else the device's) and builds the flat key -> text table: each item in that language
// when the language is available and the item has it, else in English, else left out.
#include <map>
#include <string>
#include <vector>

#include "engine/content/SerializedComponent.h"
#include "util/Localization/ILocalization.h"
#include "util/Localization/LocalizedItem.h"
#include "util/Quindle/StaticBehaviour.h"

namespace Quindle {

class Localization : public engine::content::SerializedComponent<Localization, StaticBehaviour>, public ILocalization {
public:
    using SystemLanguage = engine::platform::SystemLanguage;

    SystemLanguage language = SystemLanguage::English;
    SystemLanguage editorLanguage = SystemLanguage::Russian;
    std::vector<LocalizedItem> items;
    std::vector<SystemLanguage> displayLanguages;
    std::vector<SystemLanguage> availableLanguages;
    int width = 128;
    int countOnPage = 32;

    Localization() = default;
    // A copy takes the authored fields; its lookup tables are built when it wakes.
    Localization(const Localization&) = delete;  // cloned from its registered fields
    Localization& operator=(const Localization&) = delete;

    Quindle::StaticType StaticType() const override { return Quindle::StaticType::Localization; }

    bool TryLocalize(const std::string& key, std::string& value) override;
    const std::vector<SystemLanguage>& GetAvailableLanguages() const override { return availableLanguages; }
    const std::vector<SystemLanguage>& AvailableLanguages() const { return availableLanguages; }
    const std::vector<SystemLanguage>& DisplayLanguages() const { return displayLanguages; }
    std::vector<LocalizedItem>& Items() { return items; }
    SystemLanguage CurrentLanguage() const override { return language; }
    int Width() const { return width; }
    int CountOnPage() const { return countOnPage; }
    // Switches the language, rebuilds the table and tells the subscribers TranslateAll.
    void SetSystemLanguage(SystemLanguage newLanguage) override;

    // Key -> item, built on first use (a later item of a key wins).
    std::map<std::string, LocalizedItem*>& LocalizedItems();
    // Rebuilds the lookup table for the language.
    void Init(SystemLanguage tableLanguage);
    // The language a run starts with on this device.
    SystemLanguage ChooseLanguage() const;

    // Authoring: key -> (short code -> text), placeholders left out, repeated keys reported.
    std::map<std::string, std::map<std::string, std::string>> Serialize() const;
    // Authoring: merges such a map back (texts of existing translations replaced, new ones added).
    void Deserealize(const std::map<std::string, std::map<std::string, std::string>>& map);

protected:
    void OnWake() override;

private:
    std::map<std::string, LocalizedItem*> localizedItems;
    bool hasLocalizedItems = false;
    std::map<std::string, std::string> localizedKeys;
};

ENGINE_DECLARE_TYPE(Localization);

}  // namespace Quindle
