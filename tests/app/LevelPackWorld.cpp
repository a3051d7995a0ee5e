/*
 * Loads the pack's real data into the level tests' world and plays levels by turning script steps
 * into pointer events, service calls and frames. SetUp must come first. StartPackLevel then picks
 * a level, and Play or Run carries out the steps one after another, with at least one frame after
 * each step that succeeds. Steps find objects by name in the active segment and aim at them
 * through the game camera. The off-screen backend exists only after UseScreen, and drawing and
 * pictures depend on it.
 */
#include "LevelPackWorld.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/content/ContentManager.h"
#include "engine/particlephysics/PhysicsParticleQueries.h"
#include "services/Currency/ICurrencyService.h"
#include "services/Data/Characters/CharactersData.h"

// The level tests' stand-ins are registered by their own sources: this binary links them here.
#include "tests/level/LevelWorld.cpp"
#include "tests/level/SegmentWorld.cpp"

namespace LevelPack {

namespace fs = std::filesystem;

namespace {

fs::path ContentRoot() {
    return fs::path(GAME_SOURCE_DIR) / "content";
}

// A drag moves the finger in this many steps, one frame each, as a hand would.
constexpr int DragSteps = 12;

}  // namespace

// An unset variable gives an empty path, which doubles as the off switch: SetUp then sets up no
// screen and Shot returns at once.
fs::path ShotsFolder() {
    const char* dir = std::getenv("LEVELPACK_SHOTS");
    return dir ? fs::path(dir) : fs::path();
}

fs::path ScriptsFolder() {
    return ContentRoot() / "Tests" / "LevelPack";
}

// A missing file records a failure and gives an empty list. Run accepts an empty list as success,
// so it is the recorded failure that fails the test.
std::vector<ScriptStep> ReadScript(const fs::path& file) {
    std::vector<ScriptStep> steps;
    std::ifstream in(file);
    if (!in) {
        ADD_FAILURE() << "no script at " << file;
        return steps;
    }
    std::string text;
    // The count advances in the loop header, so skipped blank and comment lines still count and a
    // reported number matches the file.
    for (int line = 1; std::getline(in, text); ++line) {
        // The cut comes before the split into words: "tap Valve # open it" becomes the verb "tap"
        // with the one argument "Valve", and a line that is all comment becomes empty.
        if (const size_t hash = text.find('#'); hash != std::string::npos) text.resize(hash);
        std::istringstream words(text);
        ScriptStep step;
        step.line = line;
        if (!(words >> step.verb)) continue;
        for (std::string word; words >> word;) step.args.push_back(word);
        steps.push_back(std::move(step));
    }
    return steps;
}

namespace {
// The main scene's GameManager switch; a scene that cannot be read leaves the mud off, as the game's default.
bool MainSceneTurnsMudOn() {
    std::ifstream in(ContentRoot() / "Blueprints/Main/Main.json");
    // With exceptions turned off, a missing or malformed file gives a discarded value, which the
    // next check turns into false.
    const auto scene = nlohmann::json::parse(in, nullptr, false);
    if (scene.is_discarded() || !scene.contains("components")) return false;
    for (const auto& component : scene["components"])
        if (component.value("type", "") == "Sprocklet.Game.GameManager")
            return component.value("/fields/gameplaySettings/isMudTurnedOn"_json_pointer, false);
    return false;
}
}  // namespace

void LevelPackWorld::SetUp() {
    // The pack's own levels data, kept before the level world puts its defaults in the shared asset.
    const auto packLevels = Sprocklet::Data::DataHub::Instance()->Levels();
    ASSERT_NE(packLevels, nullptr);
    // Copied by value: a kept pointer would show the level world's defaults once the base SetUp
    // has overwritten the shared asset.
    const Sprocklet::Data::LevelsData pack = *packLevels;
    // The game's characters too: loaded here from the game's content, they stand in for the level
    // world's bare plumber (its content root holds no character templates).
    const auto packCharacters = Sprocklet::Data::DataHub::Instance()->Characters();
    ASSERT_NE(packCharacters, nullptr);
    const Sprocklet::Data::CharactersData characters = *packCharacters;
    // Has to run between the copies above and the writes below: it replaces the shared data, and
    // the camera and game objects used further down belong to the base world.
    LevelTest::SegmentWorld::SetUp();
    *levels = pack;
    *packCharacters = characters;
    engine::content::ContentPaths::SetRoot(ContentRoot().string());
    // Far enough back that what comes forward (a collected coin on its way to the HUD) stays in front.
    camera->GetTransform().SetPosition({0.f, 0.f, -30.f});
    // A phone's portrait screen, so the segments' framing is the one a player sees.
    if (!ShotsFolder().empty()) UseScreen(540, 960);
    // As the runner does: particle triggers and collisions (coins into carts) ask the physics.
    engine::particlephysics::PhysicsParticleQueries::Install();
    // The game root's mud switch as the game's main scene sets it, so mud segments keep their clods.
    game->gameplaySettings.isMudTurnedOn = MainSceneTurnsMudOn();
    // Initialized last, when the pack's levels, the characters, the content root and the mud
    // switch are already in place.
    Service().Initialize();
}

// Undoes the set-up in reverse: the backend goes before the device it was created under, and the
// base world last. The device is null when UseScreen never ran, and then there is no previous one
// to put back.
void LevelPackWorld::TearDown() {
    backend.reset();
    if (device) engine::platform::Device::Set(previousDevice);
    LevelTest::SegmentWorld::TearDown();
}

// Call it at most once per test: a second call would save the first replacement as previousDevice,
// and TearDown would restore that one.
void LevelPackWorld::UseScreen(int width, int height) {
    previousDevice = engine::platform::Device::CurrentShared();
    device = std::make_shared<engine::platform::DesktopDevice>();
    device->SetScreenSize(width, height);
    engine::platform::Device::Set(device);
    std::string error;
    backend = engine::render::backend::RenderBackend::CreateOffscreen(width, height, &error);
    ASSERT_NE(backend, nullptr) << error;
}

// The recorded time covers the game step and, with a backend, the drawing too, so times with and
// without a screen are not comparable.
void LevelPackWorld::Frame() {
    const auto start = std::chrono::steady_clock::now();
    Step();
    if (backend) backend->DrawFrame();
    frameTimes.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
}

void LevelPackWorld::Wait(double seconds) {
    // The small tolerance absorbs rounding in the summed frame times. A wait of 0.5 begun at 2.0
    // ends at 2.499999999, so a clock at 2.4999999995 counts as arrived instead of costing one
    // more frame.
    const double end = engine::Time::UnscaledElapsed() + seconds - 1e-9;
    while (engine::Time::UnscaledElapsed() < end) Frame();
}

// The picture holds the last drawn frame; nothing is drawn here. With the prefix "Bathroom_01" and
// the label "end" the file is Bathroom_01_end.png.
void LevelPackWorld::Shot(const std::string& label) {
    const fs::path dir = ShotsFolder();
    if (dir.empty() || !backend) return;
    fs::create_directories(dir);
    const fs::path file = dir / (shotPrefix + "_" + label + ".png");
    std::string why;
    EXPECT_TRUE(backend->ReadPixels().SavePng(file.string(), &why)) << file << ": " << why;
}

// Numbers run on across the groups from zero: with groups of three and two levels, the first level
// of the second group is 3. If an id occurs twice, the first one wins.
int LevelPackWorld::LevelNumber(const std::string& levelId) const {
    int number = 0;
    for (const auto& group : levels->LevelsGroups())
        for (const auto& level : group.Levels()) {
            if (level.Id() == levelId) return number;
            ++number;
        }
    return -1;
}

void LevelPackWorld::StartPackLevel(const std::string& levelId) {
    const int number = LevelNumber(levelId);
    ASSERT_GE(number, 0) << "the pack has no level " << levelId;
    // The later "start" step reads this stored number, so it has to agree with the level started
    // here.
    Service().SetCurrentGlobalLevelNumber(number);
    shotPrefix = levelId;
    Service().StartLevel(number);
    ASSERT_NE(Running(), nullptr) << levelId << " did not start";
}

bool LevelPackWorld::Play(const std::string& scriptName) {
    return Run(ReadScript(ScriptsFolder() / (scriptName + ".txt")));
}

// Stops at the first step that fails. A verb matches only with its exact number of arguments, so
// "tap" without an object ends in the last branch as a failure.
bool LevelPackWorld::Run(const std::vector<ScriptStep>& steps) {
    for (const ScriptStep& step : steps) {
        SCOPED_TRACE("script line " + std::to_string(step.line) + ": " + step.verb);
        bool ok = false;
        if (step.verb == "tap" && step.args.size() == 1) {
            ok = Tap(step.args[0]);
        } else if (step.verb == "drag" && step.args.size() == 2) {
            ok = Drag(step.args[0], step.args[1]);
        } else if (step.verb == "wait" && step.args.size() == 1) {
            Wait(std::stod(step.args[0]));
            ok = true;
        } else if (step.verb == "shot" && step.args.size() == 1) {
            Shot(step.args[0]);
            ok = true;
        } else if (step.verb == "continue" && step.args.empty()) {
            ok = Answer(true);
        } else if (step.verb == "replay" && step.args.empty()) {
            ok = Answer(false);
        } else if (step.verb == "restart" && step.args.empty()) {
            Service().RestartSegment();
            ok = true;
        } else if (step.verb == "start" && step.args.empty()) {
            Service().StartLevel(Service().CurrentGlobalLevelNumber());
            ok = Running() != nullptr;
            if (!ok) ADD_FAILURE() << "the stored level did not start";
        } else if (step.verb == "exit" && step.args.empty()) {
            Service().ExitLevel();
            ok = true;
        } else {
            ADD_FAILURE() << "a step the player cannot take: " << step.verb;
        }
        if (!ok) return false;
        // Lets the game react before the next step; even "wait 0", which runs no frame itself,
        // advances the game by one here.
        Frame();
    }
    return true;
}

// Walks the tree depth first with its own stack, starting with the segment's root. The last child
// is taken first, so of two siblings sharing a name the later one is returned. Activity is not
// checked, which lets tests find hidden objects.
engine::scene::SceneObject* LevelPackWorld::FindInSegment(const std::string& name) {
    Sprocklet::Game::Level* level = Service().ActiveLevel().Get();
    LevelSegmentBase* segment = level ? level->ActiveSegment() : nullptr;
    if (!segment) return nullptr;
    std::vector<engine::scene::SceneObject*> open{&segment->GetSceneObject()};
    while (!open.empty()) {
        engine::scene::SceneObject* object = open.back();
        open.pop_back();
        if (object->Name() == name) return object;
        for (engine::scene::SceneObject* child : object->Children()) open.push_back(child);
    }
    return nullptr;
}

engine::Vector2 LevelPackWorld::ScreenOf(const engine::Vector3& world) const {
    const engine::Vector3 p = camera->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void LevelPackWorld::Raise(Sprocklet::Input::IInputService::PointerEvent& event, engine::Vector2 position,
                           engine::Vector2 press) {
    event.Raise(Sprocklet::Input::PointerEventData{position, press});
}

// The position is read once, so press and release land on the same pixel even if the object moves
// in the frame between them.
bool LevelPackWorld::Tap(const std::string& name) {
    engine::scene::SceneObject* target = FindInSegment(name);
    if (!target) {
        ADD_FAILURE() << "the segment has no object '" << name << "' to tap";
        return false;
    }
    auto input = Hub().Input();
    const engine::Vector2 at = ScreenOf(target->GetTransform().Position());
    Raise(input->OnPointerDown(), at, at);
    Frame();
    Raise(input->OnPointerUp(), at, at);
    return true;
}

bool LevelPackWorld::Drag(const std::string& from, const std::string& to) {
    engine::scene::SceneObject* start = FindInSegment(from);
    engine::scene::SceneObject* end = FindInSegment(to);
    if (!start || !end) {
        // Names the missing object; if both are missing, it names the first.
        ADD_FAILURE() << "the segment has no '" << (start ? to : from) << "' to drag with";
        return false;
    }
    auto input = Hub().Input();
    const engine::Vector2 press = ScreenOf(start->GetTransform().Position());
    Raise(input->OnPointerDown(), press, press);
    Raise(input->OnDragBegin(), press, press);
    for (int i = 1; i <= DragSteps; ++i) {
        Frame();
        // The target is read each step: a socket may move while the finger travels.
        const engine::Vector2 goal = ScreenOf(end->GetTransform().Position());
        // Runs from 1/12 to exactly 1, so the last move lands on the target. From x 100 to a still
        // target at 220, the first step is at 110 and the twelfth at 220.
        const float t = static_cast<float>(i) / DragSteps;
        const engine::Vector2 at{press.x + (goal.x - press.x) * t, press.y + (goal.y - press.y) * t};
        Raise(input->OnDrag(), at, press);
    }
    // The finger stays down without moving for these frames. The target may move meanwhile, so its
    // position is read again for the release.
    for (int i = 0; i < 10; ++i) Frame();
    const engine::Vector2 goal = ScreenOf(end->GetTransform().Position());
    Raise(input->OnDragEnd(), goal, press);
    Raise(input->OnPointerUp(), goal, press);
    return true;
}

// Each outcome can be answered once: "answered" holds how many were shown at the last answer. With
// one shown and none answered it passes; a second "continue" before another outcome appears finds
// 1 <= 1 and fails.
bool LevelPackWorld::Answer(bool isClear) {
    if (Screen().turns.size() <= answered) {
        ADD_FAILURE() << "no segment outcome is shown to answer";
        return false;
    }
    // Answers the newest outcome; a callback may show the next one.
    auto callback = Screen().turns.back().callback;
    // Set before the callback runs. If the callback shows a second outcome, counting afterwards
    // would give 2 and mark that one as answered, and the next "continue" would fail.
    answered = Screen().turns.size();
    callback(isClear);
    return true;
}

// Includes outcomes that have been shown but not yet answered.
std::vector<bool> LevelPackWorld::Outcomes() const {
    std::vector<bool> wins;
    for (const auto& turn : ui->screen->turns) wins.push_back(turn.isWin);
    return wins;
}

int LevelPackWorld::Balance() {
    return Vexo::Services::ServicesHub::Instance().CurrencyService()->GetMoney();
}

int LevelPackWorld::Keys() {
    return Vexo::Services::ServicesHub::Instance().CurrencyService()->GetKeys();
}

// Read from the player's data and not from the running level, so it also works after the level has
// been left.
int LevelPackWorld::StoredLevel() {
    return Vexo::Services::ServicesHub::Instance().PlayerDataService()->CurrentLevel();
}

}  // namespace LevelPack
