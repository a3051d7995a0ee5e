// Every name the game's code looks up in its content resolves: a missing effect, template, character,
// theme, sprite or sound key is reported with the name the code used, before a run meets it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/core/base/Log.h"
#include "tests/app/ContentCheckLookups.h"
#include "tests/support/World.h"

namespace {

namespace fs = std::filesystem;
using app_tests::ContentLookups;

// Compares the label, not the path. The gatherer keeps one lookup per path, with the label it was
// first added under, so a name counts as found only if its label won.
bool Names(const ContentLookups& lookups, const std::string& what) {
    return std::any_of(lookups.lookups.begin(), lookups.lookups.end(), [&](const auto& l) { return l.what == what; });
}

// Used for failure messages: one problem per line, so a single failing run shows them all.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    return text;
}

// Looks for the complete line as the checker writes it, "what: problem", so a change in the
// wording of either half fails the tests.
bool Reports(const std::vector<std::string>& problems, const std::string& line) {
    return std::find(problems.begin(), problems.end(), line) != problems.end();
}

// Gathers from the real sources and checks against the real content folder, first making sure that
// the gathering found something.
TEST(GameContent, EveryLookupTheCodeNamesResolves) {
    engine::testing::World world;
    engine::CaptureLog log;
    const auto lookups = ContentLookups::FromCode(GAME_SOURCE_DIR);
    // The gathering reaches the code's own names (so a clean check is not an empty one).
    for (const char* what : {"effect Valve_Connection", "effect Pin_Release", "effect Finish_Flame_BBQ",
                             "effect SkinChange_00", "effect Ui_Hammers", "spout of Water from Pipe",
                             "final effect of None", "connect effect of Money", "icon of Acid"})
        EXPECT_TRUE(Names(lookups, what)) << what;
    // Sound keys are kept in a list of their own and carry no label, so they are searched
    // directly.
    for (const char* key : {"red_valve", "pin_open", "pet_icon_respawn", "girl_in_shower01"})
        EXPECT_NE(std::find(lookups.soundKeys.begin(), lookups.soundKeys.end(), key), lookups.soundKeys.end()) << key;

    const auto problems = lookups.Check((fs::path(GAME_SOURCE_DIR) / "content").string());
    // An empty list is the pass condition. Otherwise the message names each problem found, not
    // just the first.
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// A small source tree and content folder: what each names, what the check reports.
class ContentLookupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder. A
        // folder left behind under the same id is cleared before use.
        dir = fs::temp_directory_path() / ("game_content_lookups_" + std::to_string(::getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Takes a path relative to `dir` and makes the folders on the way. The stream is a temporary
    // that closes at the end of the statement, so the text is on disk before anything reads it.
    void Write(const fs::path& file, const std::string& text) {
        fs::create_directories((dir / file).parent_path());
        std::ofstream(dir / file) << text;
    }

    fs::path dir;
};

// Works on a tree of three source files. The result also holds lookups derived from the enums,
// whatever the sources say, so single entries are checked and not the whole list.
TEST_F(ContentLookupFixture, NamesWrittenInTheSourcesAreGatheredAndUnusedPathTableEntriesSkipped) {
    // Covers a call through a service, a sound, and a choice between two names in one call, where
    // both literals have to be gathered.
    Write("src/puzzle/Thing.cpp", R"(void Thing::Go() {
    assets->VFXService().LoadVFXEffect("Thing_Sparkle");
    CreateEffect(big ? "Thing_Big" : "Thing_Small", marker);
    PlaySound("thing_ding");
})");
    // The location matters: the path table is recognised by being level/Paths/Paths.h below the
    // source root.
    Write("src/level/Paths/Paths.h", R"(struct Tutorial {
    static constexpr const char* UsedPath = "Blueprints/Gui/Thing/Used";
    static constexpr const char* UnusedPath = "Blueprints/Gui/Thing/Unused";
};)");
    // Only UsedPath is named here in the form struct::constant, which is what counts as a use.
    Write("src/level/Other.cpp", R"(auto t = Load(Sprocklet::Paths::Tutorial::UsedPath);)");
    const auto lookups = ContentLookups::FromCode(dir / "src");
    EXPECT_TRUE(Names(lookups, "effect Thing_Sparkle"));
    EXPECT_TRUE(Names(lookups, "effect Thing_Big"));
    EXPECT_TRUE(Names(lookups, "effect Thing_Small"));
    EXPECT_NE(std::find(lookups.soundKeys.begin(), lookups.soundKeys.end(), "thing_ding"), lookups.soundKeys.end());
    // The label names the file where the path literal stands, not the file that uses the constant.
    EXPECT_TRUE(Names(lookups, "named in level/Paths/Paths.h"));
    // Compared by path, because both table entries would carry the same label.
    for (const auto& lookup : lookups.lookups) EXPECT_NE(lookup.path, "Blueprints/Gui/Thing/Unused");
}

// Gives the checker a content folder with a few assets and many gaps, then compares the reported
// lines.
TEST_F(ContentLookupFixture, MissingAssetsAreReportedByTheNameTheCodeUsed) {
    engine::testing::World world;
    engine::CaptureLog log;
    const std::string effect = R"({"name": "E", "components": [{"type": "engine.render.ParticleSystem"}]})";
    Write("content/Blueprints/VFX/InGame/Other/VFX_Present.json", effect);
    // A plumber whose state data lacks every state but the start, and a sound manager with one key.
    Write("content/Blueprints/Plumber.json", R"({"name": "Plumber", "components": [
        {"type": "Sprocklet.Characters.Character", "fields": {"statesAnimData": {"asset": "States"}}}]})");
    // Just LevelStart has an entry, so the character's other named states have to be reported.
    Write("content/States.json", R"({"type": "Sprocklet.Characters.CharacterAnimationData",
        "fields": {"stateDatas": [["LevelStart", {}]]}})");
    // Maps Plumber alone, so the other skins, Mario among them, have no template. Special rooms
    // and the goo are left out altogether.
    Write("content/Data/Characters/Data_Characters.json", R"({"type": "Sprocklet.Data.CharactersData",
        "fields": {"_plumberCharacters": [["Plumber", {"asset": "Blueprints/Plumber"}]]}})");
    Write("content/Data/Themes/Data_Themes.json", R"({"type": "Vexo.Services.ThemesData", "fields": {}})");
    // The manager loads but has no sound configs, so the key "ding" fails at its config and not at
    // a missing manager.
    Write("content/Blueprints/Sound/SoundManager.json", R"({"name": "SoundManager", "components": [
        {"type": "Modules.Sound.SoundManager", "fields": {}}]})");

    // Filled by hand and not through FromCode, so the listed lookups are exactly these three and
    // one sound key.
    ContentLookups lookups;
    lookups.lookups = {
        {app_tests::ContentLookup::Kind::Template, "Blueprints/VFX/InGame/Other/VFX_Present", "effect Present"},
        {app_tests::ContentLookup::Kind::Template, "Blueprints/VFX/InGame/Other/VFX_Gone", "effect Gone"},
        {app_tests::ContentLookup::Kind::Sprite, "Textures/Gone", "named in ui/Thing.cpp"}};
    lookups.soundKeys = {"ding"};
    // Besides the listed lookups, Check goes through its fixed list of characters, pets, themes
    // and the lobby. The later expectations rest on that part.
    const auto problems = lookups.Check((dir / "content").string());
    const std::string all = Joined(problems);

    EXPECT_TRUE(Reports(problems, "effect Gone: no template Blueprints/VFX/InGame/Other/VFX_Gone")) << all;
    // Searches the joined text for the bare label, so any complaint about the present effect would
    // show, whatever its wording.
    EXPECT_EQ(all.find("effect Present"), std::string::npos) << all;
    EXPECT_TRUE(Reports(problems, "named in ui/Thing.cpp: no sprite Textures/Gone")) << all;
    EXPECT_TRUE(Reports(problems, "PlumberSkinType Plumber: no entry for the state Disgust in its state data")) << all;
    // The counterpart of the line above: a state that has an entry must not be reported.
    EXPECT_EQ(all.find("PlumberSkinType Plumber: no entry for the state LevelStart"), std::string::npos) << all;
    EXPECT_TRUE(Reports(problems, "PlumberSkinType Mario: no character template")) << all;
    EXPECT_TRUE(Reports(problems, "SpeciallRoomSkinType Brunette: no character template")) << all;
    EXPECT_TRUE(Reports(problems, "the goo of the shower result: no goo template")) << all;
    EXPECT_TRUE(Reports(problems, "the current theme: the themes' unlock order is empty")) << all;
    EXPECT_TRUE(Reports(problems, "sound key ding: no sound config")) << all;
    // This path comes from the lobby constant in the path table, not from the lookups given here.
    EXPECT_TRUE(Reports(problems, "the menu lobby: no template Blueprints/Lobby/MenuLobby")) << all;
}

}  // namespace
