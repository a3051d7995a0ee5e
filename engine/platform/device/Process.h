#pragma once
// Starting helper programs without a shell: the program and its arguments go to the kernel as
// an argument vector, so nothing in an argument can run as a command.
#include <optional>
#include <string>
#include <vector>

namespace engine::platform {

class Process {
public:
    // Starts argv[0] (looked up on PATH) with the given arguments; the process id, or empty
    // (with an error log) when it cannot start.
    static std::optional<int> Spawn(const std::vector<std::string>& argv);
    // Waits for a spawned process; its exit status, or -1 when it did not exit normally.
    static int Wait(int pid);
    // Starts and forgets: the child is reaped in the background. False when it cannot start.
    static bool SpawnDetached(const std::vector<std::string>& argv);
};

}  // namespace engine::platform
