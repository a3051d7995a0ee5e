// g++ 12 at -O1 (the sanitizer build) reports libstdc++'s own regex automaton states as maybe used
// uninitialized (GCC bug 105562, a false positive); the warning is given in the library's headers,
// so it is turned off for this file before any of them is read.
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include "tests/app/ContentCheckLookups.h"

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "audio/Sound/SoundManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/ContentCache.h"
#include "engine/render/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "level/Characters/Character.h"
#include "level/Characters/CharacterEnums.h"
#include "level/Characters/CharacterPlace.h"
#include "level/Lobby/ILobby.h"
#include "level/Paths/Paths.h"
#include "level/Pets/Pet.h"
#include "services/Assets/SkinAssetServices.h"
#include "services/Assets/VFXAssetService.h"
#include "services/Data/Characters/CharactersData.h"
#include "services/Data/Pets/PetsData.h"
#include "services/Data/Pipes/LiquidData.h"
#include "services/Data/Pipes/PipesData.h"
#include "services/Themes/ThemesData.h"

namespace app_tests {
namespace {

namespace fs = std::filesystem;
using Kind = ContentLookup::Kind;
using Sprocklet::Pipes::ConnectorEffectType;
using Sprocklet::Pipes::LiquidType;
using Vexo::Services::VFXAssetService;

// The game's folders, in their include order.
constexpr const char* kGameFolders[] = {"util", "foundation", "services", "audio", "net",     "puzzle",  "level",
                                        "ui",   "consent",    "ads",      "meta",  "builder", "screens", "app"};
// The table of the game's resource paths; a path there counts once the code uses its constant.
constexpr const char* kPathTable = "level/Paths/Paths.h";

// Lists the enum's registered values except the one equal to 0. A caller that needs a value left
// out has to add it, as LiquidEffects does with LiquidType::None. E has to be registered as an
// enum, since the result of Enum() is used without a test.
template <class E>
std::vector<E> NamedValues() {
    std::vector<E> values;
    for (const auto& entry : engine::TypeOf<E>().Info().Enum()->Entries())
        if (entry.value != 0) values.push_back(static_cast<E>(entry.value));
    return values;
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as empty
// text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A C++ string literal's text with its \uXXXX escapes as UTF-8 (sound keys carry one).
std::string Unescape(const std::string& literal) {
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i) {
        // Six characters are needed: the backslash, the u and four hex digits, the last of them at
        // i + 5. Other escapes are copied through as written.
        if (literal[i] == '\\' && i + 5 < literal.size() && literal[i + 1] == 'u') {
            const unsigned code = std::stoul(literal.substr(i + 2, 4), nullptr, 16);
            if (code < 0x80) {
                out += static_cast<char>(code);
            } else if (code < 0x800) {
                // Two bytes for codes from 0x80 to 0x7FF. Code 0x00E9 gives 0xC0 | 3 = 0xC3 and
                // 0x80 | 0x29 = 0xA9.
                out += static_cast<char>(0xC0 | (code >> 6));
                out += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                // Three bytes for the remaining four-digit codes. Code 0x2019 gives 0xE2, 0x80 and
                // 0x99.
                out += static_cast<char>(0xE0 | (code >> 12));
                out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                out += static_cast<char>(0x80 | (code & 0x3F));
            }
            // Skips five characters; the loop's own increment takes the sixth.
            i += 5;
        } else {
            out += literal[i];
        }
    }
    return out;
}

// Returns the text between the quotes for each string literal. A backslash takes the next
// character with it, so an escaped quote does not end the literal.
std::vector<std::string> Literals(const std::string& text) {
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    std::vector<std::string> found;
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it)
        found.push_back(Unescape((*it)[1]));
    return found;
}

struct SourceFile {
    std::string path;  // relative to the source root
    std::string text;
};

// Reads all .cpp and .h files below the game folders into memory. The order within a folder is
// whatever the file system gives, so when two files name the same path, either may end up in its
// label.
std::vector<SourceFile> GameSources(const fs::path& root) {
    std::vector<SourceFile> files;
    for (const char* folder : kGameFolders) {
        // A folder that does not exist is skipped, which lets a source tree with one or two
        // folders be read as well.
        if (!fs::exists(root / folder)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            const auto ext = entry.path().extension();
            if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // generic_string writes forward slashes on each platform. The comparisons with
            // kPathTable and the other fixed file names depend on it.
            files.push_back({fs::relative(entry.path(), root).generic_string(), ReadText(entry.path())});
        }
    }
    return files;
}

// Fills the ContentLookups it was given, which must outlive it, and drops duplicates on the way.
// The first label given to a path is the one that stays.
class Gatherer {
public:
    explicit Gatherer(ContentLookups& out) : out(out) {}

    void Add(Kind kind, std::string path, std::string what) {
        // insert copies the path into the set before it is moved into the lookup, and the move
        // happens only if the path was new.
        if (seen.insert(path).second) out.lookups.push_back({kind, std::move(path), std::move(what)});
    }
    // `ui` picks between the two effect folders. The same name may be gathered once for each,
    // because duplicates are judged by the full path.
    void Effect(const std::string& name, bool ui = false) {
        static const std::regex identifier("[A-Za-z0-9_]+");
        if (!std::regex_match(name, identifier)) return;  // a message, not an effect's name
        Add(Kind::Template, ui ? VFXAssetService::UiVFXEffectPath(name) : VFXAssetService::VFXEffectPath(name),
            "effect " + name);
    }
    // The set answers whether a key is new, and the vector keeps the order in which keys were
    // found.
    void Sound(const std::string& key) {
        if (soundSeen.insert(key).second) out.soundKeys.push_back(key);
    }

    // The effect templates the asset service derives from liquids and connector kinds.
    void LiquidEffects() {
        // NamedValues leaves out the value 0, so None is put in by hand to have its effects
        // checked too.
        std::vector<LiquidType> liquids{LiquidType::None};
        for (LiquidType liquid : NamedValues<LiquidType>()) liquids.push_back(liquid);
        for (LiquidType liquid : liquids) {
            const std::string name = Vexo::Services::EnumName(liquid);
            // Each liquid is tried with each connector kind. A pair for which the service gives no
            // path is skipped and not counted as missing.
            for (ConnectorEffectType kind : NamedValues<ConnectorEffectType>())
                if (auto path = VFXAssetService::WaterEffectPath(liquid, kind))
                    Add(Kind::Template, *path, "spout of " + name + " from " + Vexo::Services::EnumName(kind));
            if (auto path = VFXAssetService::FinalCharacterEffectPath(liquid))
                Add(Kind::Template, *path, "final effect of " + name);
            if (auto path = VFXAssetService::ConnectEffectPath(liquid))
                Add(Kind::Template, *path, "connect effect of " + name);
            if (auto path = VFXAssetService::LiquidIconPath(liquid)) Add(Kind::Template, *path, "icon of " + name);
            // Here the service gives an effect's name, not a path, so it goes through Effect and
            // is checked in the folder of the non-UI effects.
            for (int segment : {0, 1})
                if (auto emotion = VFXAssetService::SegmentScreenEffectType(liquid, segment)) Effect(*emotion);
        }
        Add(Kind::Template, VFXAssetService::LiquidContainerPath(), "the droplet container");
    }

    // The shop's and the result's icon of every skin, and the shop character of every plumber skin.
    template <class E>
    void SkinIcons(Vexo::Services::InventoryItemType item) {
        using Vexo::Services::ShopAssetService;
        // E has to be the skin enum that belongs to `item`. The compiler does not tie the two
        // together; the calls in FromCode do.
        for (E skin : NamedValues<E>()) {
            const std::string name = Vexo::Services::EnumName(skin);
            const std::string what = Vexo::Services::EnumName(item) + " skin " + name;
            Add(Kind::Sprite, ShopAssetService::SkinPath(item, name), "shop icon of the " + what);
            Add(Kind::Sprite, ShopAssetService::UnknownSkinPath(item, name), "unknown icon of the " + what);
            // Only plumber skins have a character template in the shop, so other items stop at the
            // two icons.
            if (item == Vexo::Services::InventoryItemType::Plumber)
                Add(Kind::Template,
                    std::string(Vexo::Services::AssetServiceBase::BlueprintsRoot)
                        .append(Vexo::Services::PlumberSkinAssetService::MetaCharacterPrefix)
                        .append(name),
                    "shop character of the " + what);
        }
    }

    // Names written in the sources: effects, sounds and resource paths.
    void Sources(const std::vector<SourceFile>& files) {
        // The arguments run to the first ");" and may cover several lines but no semicolon, so a
        // match cannot spill into the next statement.
        static const std::regex effectCall(R"re(\b(LoadVFXEffect|LoadUiVFXEffect|CreateEffect)\(([^;]*?)\);)re");
        static const std::regex effectVariable(R"re(\beffect = "([^"]+)")re");
        // Matches a function whose name ends in Effect and takes its body up to the first closing
        // brace at the start of a line. An indented definition would not end there.
        static const std::regex effectFunction(R"re(\w+Effect\([^)]*\)\s*(?:const\s*)?\{((?:.|\n)*?)\n\})re");
        static const std::regex returned(R"re(return "([^"]+)";)re");
        static const std::regex effectConstant(R"re(constexpr const char\* (\w*Effect) = "([^"]+)")re");
        // The key has to be a literal and the first argument; a key passed as a constant is left
        // to the next pattern.
        static const std::regex soundCall(R"re(\b(?:PlaySound|Play|PlayOneShot)\("((?:[^"\\]|\\.)+)")re");
        static const std::regex soundConstant(R"re(constexpr const char\* \w*Sound(?:Key)? = "((?:[^"\\]|\\.)+)")re");
        // The whole literal must consist of letters, digits, underscores and slashes after the
        // folder name, so a path with a space or a dot is not taken.
        static const std::regex resource(R"re("((?:Blueprints|Textures|Data)/[A-Za-z0-9_/]+)")re");

        // Joined before the main loop because a constant may be defined in one file and used in
        // another. The table is left out of the second text, so a mention inside the table does
        // not count as a use.
        std::string allSources, allButTable;
        for (const auto& file : files) {
            allSources += file.text;
            if (file.path != kPathTable) allButTable += file.text;
        }

        for (const auto& file : files) {
            const std::string& text = file.text;
            // The patterns for variables and returned strings are loose and would catch unrelated
            // text, so they run only on files that load effects.
            const bool loadsEffects = text.find("LoadVFXEffect(") != std::string::npos ||
                                      text.find("LoadUiVFXEffect(") != std::string::npos ||
                                      text.find("CreateEffect(") != std::string::npos;
            if (loadsEffects && file.path != "services/Assets/VFXAssetService.h") {
                // Takes each literal among the arguments, so `big ? "A" : "B"` gives both names.
                // The matched function name decides on the UI folder.
                for (std::sregex_iterator it(text.begin(), text.end(), effectCall), end; it != end; ++it)
                    for (const auto& name : Literals((*it)[2])) Effect(name, (*it)[1] == "LoadUiVFXEffect");
                for (std::sregex_iterator it(text.begin(), text.end(), effectVariable), end; it != end; ++it)
                    Effect((*it)[1]);
                for (std::sregex_iterator it(text.begin(), text.end(), effectFunction), end; it != end; ++it) {
                    // Has to be a named string: the inner iterator points into it and would be
                    // left dangling by a temporary.
                    const std::string body = (*it)[1];
                    for (std::sregex_iterator r(body.begin(), body.end(), returned), e; r != e; ++r) Effect((*r)[1]);
                }
            }
            // Constants are gathered from all files, since one that defines a name need not be the
            // one that loads it.
            for (std::sregex_iterator it(text.begin(), text.end(), effectConstant), end; it != end; ++it) {
                const std::string constant = (*it)[1];
                // The constant counts as a UI effect if some source passes it, without a
                // qualifier, directly after the opening bracket of LoadUiVFXEffect.
                const bool ui = allSources.find("LoadUiVFXEffect(" + constant) != std::string::npos;
                Effect((*it)[2], ui);
            }
            for (std::sregex_iterator it(text.begin(), text.end(), soundCall), end; it != end; ++it)
                Sound(Unescape((*it)[1]));
            for (std::sregex_iterator it(text.begin(), text.end(), soundConstant), end; it != end; ++it)
                Sound(Unescape((*it)[1]));

            // Worked out for the table alone. Paths written in other files count as used where
            // they stand.
            const std::set<std::string> unusedTableEntries =
                file.path == kPathTable ? UnusedTableEntries(text, allButTable) : std::set<std::string>{};
            for (std::sregex_iterator it(text.begin(), text.end(), resource), end; it != end; ++it) {
                const std::string path = (*it)[1];
                // A path ending in a slash or underscore is a prefix to be completed at run time,
                // so there is no asset of that name to look for.
                if (path.back() == '/' || path.back() == '_' || unusedTableEntries.count(path)) continue;
                const Kind kind = path.starts_with("Textures/") ? Kind::Sprite : Kind::Template;
                // Data assets share the Template kind; the checker tells them apart by the same
                // "Data/" prefix.
                if (path.starts_with("Data/"))
                    Add(Kind::Template, path, "data asset named in " + file.path);
                else
                    Add(kind, path, "named in " + file.path);
            }
        }
    }

    // The table's paths whose constant no other file names as <struct>::<constant>.
    static std::set<std::string> UnusedTableEntries(const std::string& table, const std::string& others) {
        // Three kinds of match drive the walk: the opening of a struct, a constant with its path,
        // and a closing "};" on a line of its own.
        static const std::regex line(R"re(struct (\w+) \{|constexpr const char\* (\w+) = "([^"]+)"|\n\s*\};)re");
        // A stack of the open structs, so after a nested one closes, the constants that follow
        // belong to the outer one again.
        std::vector<std::string> structs;
        std::set<std::string> unused;
        for (std::sregex_iterator it(table.begin(), table.end(), line), end; it != end; ++it) {
            if ((*it)[1].matched) {
                structs.push_back((*it)[1]);
            } else if ((*it)[2].matched) {
                // Only the innermost struct is used. UsedPath in Tutorial is searched as
                // "Tutorial::UsedPath", which also finds longer forms such as
                // Sprocklet::Paths::Tutorial::UsedPath.
                const std::string use =
                    (structs.empty() ? std::string() : structs.back()) + "::" + std::string((*it)[2]);
                if (others.find(use) == std::string::npos) unused.insert((*it)[3]);
            } else if (!structs.empty()) {
                structs.pop_back();
            }
        }
        return unused;
    }

    // The sound keys of the audio key table and the characters' voices.
    void SoundTables(const std::vector<SourceFile>& files) {
        // Accepts a constant of any name, so it is applied to the audio key table only; elsewhere
        // it would pick up strings that are no sound keys.
        static const std::regex key(R"re(static constexpr const char\* \w+ = "((?:[^"\\]|\\.)*)";)re");
        for (const auto& file : files)
            if (file.path == "audio/Sounds/AudioKeys.h")
                for (std::sregex_iterator it(file.text.begin(), file.text.end(), key), end; it != end; ++it)
                    Sound(Unescape((*it)[1]));
        // For the voices the name of the enum value is itself the sound key.
        for (auto voice : NamedValues<Sprocklet::Characters::StateSoundKeys>()) Sound(Vexo::Services::EnumName(voice));
    }

private:
    ContentLookups& out;
    // Paths and sound keys are tracked apart, so one can never hide the other.
    std::set<std::string> seen, soundSeen;
};

// Separates the assets that are only looked for on disk from the templates that are loaded as
// scene objects.
bool IsDataAsset(const std::string& path) {
    return path.starts_with("Data/");
}

// Goes through the content and collects problems instead of stopping at the first. The methods do
// not depend on each other; they share the cache and the list.
class Checker {
public:
    // Inside the brackets `root` means the parameter, so the cache gets the argument and not the
    // member, which is initialised after it.
    explicit Checker(const std::string& root) : cache(root), root(root) {}

    void Lookup(const ContentLookup& lookup) {
        switch (lookup.kind) {
            case Kind::Template:
                // A data asset may be of any class and the lookup does not say which, so it is
                // enough that its .json file exists. Other templates have to load.
                if (IsDataAsset(lookup.path) ? !fs::exists(fs::path(root) / (lookup.path + ".json"))
                                             : !cache.Load<engine::scene::SceneObject>(lookup.path))
                    Miss("no template " + lookup.path, lookup.what);
                break;
            case Kind::Sprite:
                if (!cache.Load<engine::render::Sprite>(lookup.path)) Miss("no sprite " + lookup.path, lookup.what);
                break;
            default:
                break;
        }
    }

    // A template whose root must carry a component of type T.
    template <class T>
    void TemplateWith(const std::string& path, const std::string& component) {
        // One problem per template: if it does not load, the missing component is not reported on
        // top.
        auto object = cache.Load<engine::scene::SceneObject>(path);
        if (!object)
            Miss("no template " + path, component);
        else if (!object->GetComponentInChildren<T>(true))
            Miss("template " + path + " has no " + component, component);
    }

    void Characters() {
        using Sprocklet::Data::CharactersData;
        const std::string path = "Data/Characters/Data_Characters";
        auto data = cache.Load<CharactersData>(path);
        // Without the data each skin and room would fail for the same reason, so one line is
        // reported and the rest is skipped.
        if (!data) return Miss("no characters data " + path, "the characters");
        for (auto skin : NamedValues<Sprocklet::Upgrade::PlumberSkinType>()) {
            // Declared inside the loop so that it is empty for each skin. The result of
            // TryGetValue can then be ignored, because Character reports an empty blueprint
            // itself.
            Sprocklet::Data::Blueprint blueprint;
            data->_plumberCharacters.TryGetValue(skin, blueprint);
            Character(blueprint, "PlumberSkinType " + Vexo::Services::EnumName(skin));
        }
        for (auto room : NamedValues<SpeciallRoomSkinType>()) {
            Sprocklet::Data::Blueprint blueprint;
            // This table is keyed by the name of the room, unlike the plumbers' table, which is
            // keyed by the enum value.
            data->_specialRoomCharacters.TryGetValue(Vexo::Services::EnumName(room), blueprint);
            Character(blueprint, "SpeciallRoomSkinType " + Vexo::Services::EnumName(room));
        }
        if (!data->GetGooBlueprint()) Miss("no goo template", "the goo of the shower result");
    }

    void Themes() {
        auto themes = cache.Load<Vexo::Services::ThemesData>("Data/Themes/Data_Themes");
        if (!themes) return Miss("no themes data Data/Themes/Data_Themes", "the themes");
        // No return is needed here: with an empty order the loop below does nothing.
        if (themes->themesUnlockOrder.empty()) Miss("the themes' unlock order is empty", "the current theme");
        std::set<Vexo::Services::ThemeType> ordered;
        for (auto theme : themes->themesUnlockOrder) {
            const std::string name = "theme " + Vexo::Services::EnumName(theme);
            // A repeated theme is reported, and its info and icon are still checked.
            if (!ordered.insert(theme).second) Miss("theme listed twice in the unlock order", name);
            std::shared_ptr<Vexo::Services::ThemeInfo> info;
            // An entry that exists but holds a null pointer counts as missing too.
            if (!themes->_themeInfos.TryGetValue(theme, info) || !info) Miss("no theme info", name);
            std::string icon;
            // Having an entry is not enough: the path stored in it must also load as a sprite.
            if (!themes->themeImages.TryGetValue(theme, icon) || !cache.Load<engine::render::Sprite>(icon))
                Miss("no theme icon", name);
        }
    }

    void Pets() {
        using Sprocklet::Data::PetsData;
        auto data = cache.Load<PetsData>("Data/Pets/Data_Pets");
        if (!data) return Miss("no pets data Data/Pets/Data_Pets", "the pets");
        for (auto pet : NamedValues<Sprocklet::Upgrade::PetType>()) {
            const std::string what = "PetType " + Vexo::Services::EnumName(pet);
            Sprocklet::Data::Blueprint blueprint;
            // Three cases in order: no entry, an entry with an empty template, and a template that
            // lacks the Pet component. At most one is reported per pet.
            if (!data->_pets.TryGetValue(pet, blueprint) || !blueprint)
                Miss("no pet template", what);
            else if (!blueprint->GetComponent<::Pet>())
                Miss("the template " + blueprint->Name() + " has no Pet", what);
        }
        // Each named place needs both an offset and a scale, and each gap gets its own line.
        for (auto place : NamedValues<PetsData::PetPlace>()) {
            const std::string what = "pet place " + Vexo::Services::EnumName(place);
            if (!data->offsetsFromCharacter.ContainsKey(place)) Miss("no offset from the character", what);
            if (!data->scaleInLocations.ContainsKey(place)) Miss("no scale", what);
        }
        if (!data->ShootVfx()) Miss("no bolt template", "the pet's coin reveal");
        // Zero is reported as well as negative speeds.
        if (data->FlightSpeed() <= 0.f) Miss("the flight speed is not positive", "the pet's coin collection");
    }

    void Connectors() {
        auto data = cache.Load<Sprocklet::Pipes::ConnectorsData>("Data/Connectors/Data_Connectors");
        if (!data) return Miss("no connectors data Data/Connectors/Data_Connectors", "the hose connector skins");
        for (auto skin : NamedValues<Sprocklet::Upgrade::ConnectorType>()) {
            const std::string what = "ConnectorType " + Vexo::Services::EnumName(skin);
            // Shared by both lookups below. A skin left over from the first cannot hide a gap in
            // the second, since the result of TryGetValue is tested before the blueprint.
            Sprocklet::Data::Blueprint blueprint;
            if (!data->ConnectorsMovable().TryGetValue(skin, blueprint) || !blueprint)
                Miss("no movable skin template", what);
            if (!data->ConnectorsStatic().TryGetValue(skin, blueprint) || !blueprint)
                Miss("no static skin template", what);
        }
    }

    // Every liquid's colours in a pipe and in its droplets (on sand levels too).
    void Liquids() {
        auto pipes = cache.Load<Sprocklet::Pipes::PipesData>("Data/Pipes/Data_Pipes");
        auto drops = cache.Load<Sprocklet::Pipes::LiquidData>("Data/Pipes/Data_Liquids");
        // Both assets are needed for the comparison, so one missing file ends this check with a
        // single line for the pair.
        if (!pipes || !drops) return Miss("no pipes or liquids data under Data/Pipes", "the liquids' colours");
        for (auto liquid : NamedValues<LiquidType>()) {
            const std::string what = "liquid " + Vexo::Services::EnumName(liquid);
            if (!pipes->liquidPipeColor.ContainsKey(liquid)) Miss("no colour in a pipe", what);
            if (!drops->liquidColors.ContainsKey(liquid)) Miss("no droplet colour", what);
            if (!drops->sandLiquidColors.ContainsKey(liquid)) Miss("no droplet colour on sand", what);
        }
    }

    // Every key needs a config, and the config needs a clip: either one it holds directly or, for
    // an addressable config, a path that loads as an AudioClip.
    void Sounds(const std::vector<std::string>& keys) {
        auto manager = cache.Load<Modules::Sound::SoundManager>("Blueprints/Sound/SoundManager");
        if (!manager) return Miss("no sound manager template Blueprints/Sound/SoundManager", "the sounds");
        for (const auto& key : keys) {
            std::shared_ptr<Modules::Sound::SoundConfig> config;
            // A key stored with a null config is treated like a key that is not there.
            if (!manager->soundConfigs.TryGetValue(key, config) || !config)
                Miss("no sound config", "sound key " + key);
            else if (!config->GetClip() &&
                     !(config->IsAddressableAsset() && cache.Load<engine::audio::AudioClip>(config->addressableClip)))
                Miss("no clip", "sound key " + key);
        }
    }

    // In the order the checks ran. Check returns a copy once all of them are done.
    std::vector<std::string> problems;

private:
    // Builds the line "what: problem". It returns nothing, which is why void methods can write
    // `return Miss(...)` to report and leave in one step.
    void Miss(const std::string& problem, const std::string& what) { problems.push_back(what + ": " + problem); }

    // Follows the chain from template to component to state data and stops at the first broken
    // link, as the later steps need the earlier ones. With the data present, each missing state
    // gets a line of its own.
    void Character(const Sprocklet::Data::Blueprint& blueprint, const std::string& what) {
        if (!blueprint) return Miss("no character template", what);
        auto* character = blueprint->GetComponent<Sprocklet::Characters::Character>();
        if (!character) return Miss("the template " + blueprint->Name() + " has no Character", what);
        const auto& states = character->StatesAnimData();
        if (!states) return Miss("the character has no state data", what);
        for (auto state : NamedValues<Sprocklet::Characters::CharactersState>())
            if (!states->Find(state))
                Miss("no entry for the state " + Vexo::Services::EnumName(state) + " in its state data", what);
    }

    // Shared by all checks of this object, so a template named by several of them is asked for in
    // one place.
    engine::content::ContentCache cache;
    // Kept beside the cache for the data assets, whose files are looked up on disk without it.
    std::string root;
};

}  // namespace

// The derived lookups are gathered before the sources are searched. As the first label stays, a
// path found both ways is reported with its descriptive name, such as "spout of Water from Pipe",
// and not with a file name.
ContentLookups ContentLookups::FromCode(const fs::path& sourceRoot) {
    ContentLookups lookups;
    Gatherer gather(lookups);
    // Read once and handed to both searches, since going through the source tree is the slow part.
    const auto files = GameSources(sourceRoot);
    gather.LiquidEffects();
    // The enum and the item type have to match in these three calls, because the item decides the
    // icon folder and the label.
    gather.SkinIcons<Sprocklet::Upgrade::PlumberSkinType>(Vexo::Services::InventoryItemType::Plumber);
    gather.SkinIcons<Sprocklet::Upgrade::ConnectorType>(Vexo::Services::InventoryItemType::Connector);
    gather.SkinIcons<Sprocklet::Upgrade::PetType>(Vexo::Services::InventoryItemType::Pet);
    gather.Sources(files);
    gather.SoundTables(files);
    return lookups;
}

// Checks the gathered lookups first and then a fixed list of assets that are needed whatever was
// gathered. A new Checker is made for each call, so problems from an earlier call do not carry
// over.
std::vector<std::string> ContentLookups::Check(const std::string& contentRoot) const {
    Checker check(contentRoot);
    for (const auto& lookup : lookups) check.Lookup(lookup);
    // For these two it is not enough that the template loads; it also has to contain the named
    // component.
    check.TemplateWith<engine::ui::Image>(Sprocklet::Paths::Tutorial::TutorialFingerPath, "the tutorial's hand image");
    check.TemplateWith<Sprocklet::Game::ILobby>(Sprocklet::Paths::Lobby::LobbyRoom, "the menu lobby");
    check.Characters();
    check.Pets();
    check.Connectors();
    check.Liquids();
    check.Themes();
    // The keys come from the gathered list, so with none given only the sound manager template
    // itself is checked.
    check.Sounds(soundKeys);
    return check.problems;
}

}  // namespace app_tests
