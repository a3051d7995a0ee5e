#pragma once
// The level pack played as a player would: the level runtime on the game's own content (the levels
// data, the segment templates under Blueprints/Levels), started at a level of the pack and driven by
// a script of pointer events aimed at named scene objects through the game camera. The flow, the
// in-game screen and the ads are the level tests' recording stand-ins, so a test reads the segment
// outcome, the result hand-over and the player's progress.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/device/DesktopDevice.h"
#include "engine/render/backend/RenderBackend.h"
#include "tests/level/SegmentWorld.h"

namespace LevelPack {

// One step of a play script. Scripts are text, one step a line, '#' starts a comment:
//   tap <object>              press on the object (a valve, a pin)
//   drag <object> <object>    press on the first, move to the second in a few steps, release
//   wait <seconds>            let the game run
//   continue                  the segment outcome's continue (next segment or the result)
//   replay                    the segment outcome's replay (a lost segment: the level's restart)
//   restart                   the in-game restart of the running segment
//   start                     start the stored level, as the menu's play or the failure's restart
//   exit                      leave the level for the menu
//   shot <label>              a picture of the game camera's view, when pictures are asked for
struct ScriptStep {
    std::string verb;
    std::vector<std::string> args;
    int line = 0;
};

// Reads a script; a line it cannot read fails the test that asked for it.
std::vector<ScriptStep> ReadScript(const std::filesystem::path& file);

// The scripts' folder under the content.
std::filesystem::path ScriptsFolder();

// Where pictures go when a run asks for them (the environment's LEVELPACK_SHOTS), else empty.
std::filesystem::path ShotsFolder();

class LevelPackWorld : public LevelTest::SegmentWorld {
protected:
    void SetUp() override;
    void TearDown() override;

    // Draws every frame off-screen at the size (the device reports it as the screen); pictures are
    // taken from it. Without it frames are not drawn.
    void UseScreen(int width, int height);
    // Runs one frame, drawn when a screen is used, and records its time.
    void Frame();
    // The recorded frame times in milliseconds.
    const std::vector<double>& FrameTimes() const { return frameTimes; }
    // The picture label's prefix (the level id).
    std::string shotPrefix;

    // The global number of the pack's level with the id, or -1.
    int LevelNumber(const std::string& levelId) const;
    // Starts the level as the game does: the stored level is moved to it first.
    void StartPackLevel(const std::string& levelId);
    // Runs a script file of the scripts' folder; false with the failure recorded when a step cannot run.
    bool Play(const std::string& scriptName);
    bool Run(const std::vector<ScriptStep>& steps);

    // The active segment's object with the name (inactive ones too), or null.
    engine::scene::SceneObject* FindInSegment(const std::string& name);
    // The screen pixel of a world point through the game camera.
    engine::Vector2 ScreenOf(const engine::Vector3& world) const;

    // What the pack asks of a level's end, read after its script.
    int Balance();
    int Keys();
    int StoredLevel();

    // The segment outcomes shown so far (win or failure), in order.
    std::vector<bool> Outcomes() const;

private:
    bool Tap(const std::string& name);
    bool Drag(const std::string& from, const std::string& to);
    bool Answer(bool isClear);
    void Raise(Sprocklet::Input::IInputService::PointerEvent& event, engine::Vector2 position, engine::Vector2 press);
    void Wait(double seconds);
    void Shot(const std::string& label);

    size_t answered = 0;
    std::vector<double> frameTimes;
    std::shared_ptr<engine::platform::DesktopDevice> device;
    std::shared_ptr<engine::platform::IDevice> previousDevice;
    std::unique_ptr<engine::render::backend::RenderBackend> backend;
};

}  // namespace LevelPack
