#pragma once
// The game runner's command line.
#include <optional>
#include <string>
#include <vector>

namespace app {

struct RunnerOptions {
    bool headless = false;
    int width = 540;  // a phone's aspect
    int height = 960;
    std::optional<long> frames;
    std::optional<double> seconds;
    double dt = 1.0 / 60.0;  // headless frame time
    std::string script;
    std::vector<double> screenshotAt;  // ascending seconds
    std::string screenshotDir = ".";
    std::string dataDir;  // empty: the platform's per-user data folder
    std::optional<int> seed;
    std::string scene;  // a template's resource path; empty: the first scene content names
    std::string trace;  // the run's trace file; empty: none
    std::string play;   // a play script driving the run by object names; empty: none
    // A level of the pack to start at: its 1-based place in the pack's order or its id; empty: the
    // stored progress as it is.
    std::string startLevel;
    bool help = false;
};

struct ParsedArguments {
    std::optional<RunnerOptions> options;  // empty on a bad argument
    std::string error;
};

ParsedArguments ParseRunnerArguments(const std::vector<std::string>& args);
std::string RunnerUsage();

}  // namespace app
