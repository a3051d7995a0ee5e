/*
 * Starts helper programs with the parent's environment and collects their exit status; a detached
 * start hands the waiting to a thread of its own.
 */
#include "engine/platform/device/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <thread>

#include "engine/core/base/Log.h"

extern char** environ;

namespace engine::platform {

std::optional<int> Process::Spawn(const std::vector<std::string>& argv) {
    if (argv.empty() || argv[0].empty()) {
        Log::Error("Process: no program to start");
        return std::nullopt;
    }
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    // The argument vector must end in a null pointer; the others borrow from argv's strings.
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (rc != 0) {
        // posix_spawnp returns its error code, so rc is read rather than errno.
        Log::Error("Process: cannot start '" + argv[0] + "': " + std::strerror(rc));
        return std::nullopt;
    }
    return static_cast<int>(pid);
}

int Process::Wait(int pid) {
    int status = 0;
    // A signal can interrupt the wait, so EINTR retries.
    while (waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Process::SpawnDetached(const std::vector<std::string>& argv) {
    const auto pid = Spawn(argv);
    if (!pid) return false;
    // Without this wait the ended child would remain a zombie.
    std::thread([pid = *pid] { Wait(pid); }).detach();
    return true;
}

}  // namespace engine::platform
