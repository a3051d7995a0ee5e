#pragma once
// The game runner: the scene runtime in a window or headless on the virtual clock, fed by the
// mouse or a script, photographed at the asked times.
#include <string>
#include <vector>

#include "app/RunnerOptions.h"

namespace app {

// Exit codes.
constexpr int kExitOk = 0;
constexpr int kExitFailure = 1;        // the window, the drawing target or a screenshot failed
constexpr int kExitBadArguments = 2;   // a bad argument, an unreadable script, a scene that does not load
constexpr int kExitStartupFailed = 3;  // the game's start-up stopped (logged with its step)
constexpr int kExitPlayFailed = 4;     // a play script's wait timed out or its object was missing

int RunGame(const RunnerOptions& options);
// Parses, then runs; prints the reason and the usage for a bad argument.
int RunnerMain(const std::vector<std::string>& args);

// The file a screenshot at `seconds` is written to.
std::string ScreenshotPath(const std::string& dir, double seconds);
// The file a play script's screenshot `label` is written to.
std::string LabelledScreenshotPath(const std::string& dir, const std::string& label);

}  // namespace app
